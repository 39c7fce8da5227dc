// Fuzzes the answers file of zvhost run: any bytes, read as an answers file
// and asked for a dialog and a question in turn until an answer does not
// fit or the answers run out. The first broken promise aborts the run, so
// that libFuzzer keeps the input:
// - a dialog's answer is an existing file whose path fits the module's
//   256-byte path buffer, or a cancel;
// - an answer that does not fit, or none, ends the prompts with one line;
// - no other exception leaves the file's reader.
#include "host/simulated_host.h"
#include "session/prompters.h"
#include "temporary_folder.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace zvhost;
namespace fs = std::filesystem;

[[noreturn]] void broken(const std::string& promise, const std::string& detail) {
    std::fprintf(stderr, "broken promise: %s\n  %s\n", promise.c_str(), detail.c_str());
    std::abort();
}

// More prompts than any seed has answers; each takes one.
constexpr int kMostPrompts = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A file to choose beside the answers, as a session has its data.
    static const TemporaryFolder folder("answers-file-fuzzer");
    static const bool dataWritten = static_cast<bool>(std::ofstream(folder.path() / "data.fmr") << "data");
    if (!dataWritten) {
        broken("the fuzzer's data file is written", (folder.path() / "data.fmr").string());
    }
    const fs::path path = folder.path() / "fuzz.answers";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    AnswersFile answers(path.string());
    try {
        for (int prompt = 0; prompt < kMostPrompts; ++prompt) {
            if (prompt % 2 == 1) {
                answers.answerYesNo("Go on?");
                continue;
            }
            const auto chosen = answers.chooseFile("Pick", "Any (*.*)");
            if (chosen && (chosen->size() >= SimulatedHost::kPathBufferSize || !fs::is_regular_file(*chosen))) {
                broken("a chosen path names a file and fits the path buffer", *chosen);
            }
        }
    } catch (const UnansweredPrompt& unanswered) {
        const std::string line = unanswered.what();
        if (line.empty() || line.find('\n') != std::string::npos) {
            broken("an answer that does not fit is one line", line);
        }
    }
    answers.unusedAnswers();
    return 0;
}
