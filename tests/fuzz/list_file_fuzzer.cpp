// Fuzzes the wizard's list files: any bytes, decoded as the host decodes a
// list file into text, and then the real GUI script run by the host
// simulator's script engine on them as its list. The plugin there is a stand-in that picks the
// list and cancels every target pick (the module's own part, the dialogs, has
// a fuzz target of its own), and every question is answered yes; so nothing
// is ever processed. The first broken promise aborts the run, so that
// libFuzzer keeps the input:
// - a decoded text is whole valid UTF-8, so the script never receives an
//   engine symbol, and holds no control character but tab, CR and LF;
// - the text, written out again as UTF-8 with and without a byte order mark
//   and as UTF-16 in both byte orders, decodes to the same text;
// - the session never ends in a script error: a refused file ends with the
//   one message that names it and says why.
#include "host/prompter.h"
#include "host/simulated_host.h"
#include "plugin/plugin_object.h"
#include "session/list_text.h"
#include "session/script_engine.h"
#include "temporary_folder.h"
#include "utf16_bytes.h"

#include <utf8.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace zvhost;

[[noreturn]] void broken(const std::string& promise, std::string_view detail) {
    std::fprintf(stderr, "broken promise: %s\n  %.*s\n", promise.c_str(), static_cast<int>(detail.size()),
                 detail.data());
    std::abort();
}

void checkText(const std::string& text) {
    if (!utf8::is_valid(text.begin(), text.end())) {
        broken("a text is valid UTF-8", text);
    }
    for (const char character : text) {
        const auto code = static_cast<unsigned char>(character);
        const bool allowed = character == '\t' || character == '\r' || character == '\n';
        if ((code < 0x20 && !allowed) || code == 0x7F) {
            broken("a text holds no control character but tab, CR and LF", text);
        }
    }
}

std::string utf16WithBom(const std::string& text, bool bigEndian) {
    std::u16string units;
    utf8::utf8to16(text.begin(), text.end(), std::back_inserter(units));
    return ::utf16WithBom(std::u16string_view(units), bigEndian);
}

// A text that starts with U+FEFF itself is written plainly as UTF-8 only
// with a byte order mark before it, or its first character would be taken
// for one.
void checkRoundTrip(const std::string& text) {
    constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
    const bool startsWithBom = text.compare(0, kUtf8Bom.size(), kUtf8Bom) == 0;
    const std::string encodings[] = {startsWithBom ? std::string(kUtf8Bom) + text : text, std::string(kUtf8Bom) + text,
                                     utf16WithBom(text, false), utf16WithBom(text, true)};
    for (const std::string& bytes : encodings) {
        const ListText again = decodeListText(bytes);
        if (!again.problem.empty() || again.text != text) {
            broken("the text, written out again, decodes to itself", again.problem.empty() ? text : again.problem);
        }
    }
}

class YesToAll : public Prompter {
public:
    std::optional<std::string> chooseFile(const std::string&, const std::string&) override { return std::nullopt; }
    bool answerYesNo(const std::string&) override { return true; }
};

// Serves the file commands as the module does, through the store: the list
// for "GetTextFileName", a cancelled dialog for any other.
class ListPicker : public TLZVPluginInterface {
public:
    ListPicker(SimulatedHost& host, std::string listPath) : host_(host), listPath_(std::move(listPath)) {}
    bool execute() override {
        ParameterStore& store = host_.parameters();
        const bool pickingTheList = store.strings["Command"] == "GetTextFileName";
        if (pickingTheList) {
            store.strings["Filename"] = listPath_;
        }
        store.integers["ErrorNr"] = pickingTheList ? 0 : -1;
        return true;
    }
    bool initPlugin() override { return true; }

private:
    SimulatedHost& host_;
    std::string listPath_;
};

void checkSession(std::string_view bytes, const ListText& list) {
    static const TemporaryFolder folder("list-file-fuzzer");
    const std::string listPath = (folder.path() / "list.txt").string();
    std::ofstream(listPath, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    YesToAll prompter;
    SimulatedHost host({2, 4, 1}, prompter, nullptr);
    OwnedPlugin plugin(new ListPicker(host, listPath));
    if (const auto failure = runScript(GUI_SCRIPT, host, plugin)) {
        broken("the wizard ends without a script error", failure->message);
    }
    if (!list.problem.empty()) {
        const std::string expected = "The text file " + listPath + " " + list.problem + "; the wizard ends.";
        if (host.messages() != std::vector<std::string>{expected}) {
            broken("a refused list file ends the wizard with its one message", expected);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ListText list = decodeListText(bytes);
    if (list.problem.empty()) {
        checkText(list.text);
        checkRoundTrip(list.text);
    } else if (!list.text.empty() || !list.encoding.empty()) {
        broken("a refused file gives no text", list.problem);
    }
    checkSession(bytes, list);
    return 0;
}
