// The processing stand-in's publication on Windows, under Wine here: a
// process killed between the write and the publication leaves nothing in
// the folder, neither a result nor its temporary file, since the temporary
// is marked for deletion until its publication.
//   publication_windows.exe FOLDER
// runs the killed publication in a child of its own in the empty FOLDER,
// prints its verdict and ends with status 0 only when nothing is left.
#include "host/new_file.h"

#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr char kChildOption[] = "--killed-while-publishing";
constexpr UINT kKilled = 9;

// The child: killed by the system, as by the task manager, at the last
// moment before the publication.
int publishAndBeKilled(const fs::path& folder) {
    zvhost::publishNewFile((folder / "killed.fmr").string(), std::string(1 << 20, 'x'),
                           [] { TerminateProcess(GetCurrentProcess(), kKilled); });
    return 1;
}

DWORD runChild(const fs::path& folder) {
    wchar_t program[MAX_PATH];
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring commandLine =
        L"\"" + std::wstring(program) + L"\" \"" + folder.wstring() + L"\" " + fs::path(kChildOption).wstring();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION child{};
    if (CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child) ==
        FALSE) {
        return 0;
    }
    WaitForSingleObject(child.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(child.hProcess, &status);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[2]) == kChildOption) {
        return publishAndBeKilled(argv[1]);
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const fs::path folder = argv[1];
    fs::remove_all(folder);
    fs::create_directories(folder);
    const DWORD status = runChild(folder);
    bool nothingLeft = status == kKilled;
    if (!nothingLeft) {
        std::printf("  the child ended with status %lu, not killed\n", static_cast<unsigned long>(status));
    }
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::printf("  left: %s\n", entry.path().filename().string().c_str());
        nothingLeft = false;
    }
    std::printf("%s  a kill before the publication leaves nothing\n", nothingLeft ? "PASSED" : "FAILED");
    return nothingLeft ? 0 : 1;
}
