#include "plugin/plugin_module.h"

#include "system/utf8_paths.h"
#include "system/wide_text_windows.h"

#include <windows.h>

namespace zvhost {
namespace {

// The system's text for `error`. Some texts hold a placeholder "%1" for
// the file concerned; the system fills in none (a message with inserts that
// nobody gives would read past its arguments), so the path takes its place.
std::string systemMessage(DWORD error, const std::string& path) {
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string message = length > 0 ? utf8FromWide(text, length) : "";
    LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' ')) {
        message.pop_back();
    }
    for (std::size_t at = message.find("%1"); at != std::string::npos; at = message.find("%1", at + path.size())) {
        message.replace(at, 2, path);
    }
    return "error " + std::to_string(error) + (message.empty() ? "" : ": " + message);
}

}  // namespace

PluginModule::PluginModule(const std::string& path) {
    const std::wstring widePath = pathFromUtf8(path).wstring();
    if (GetFileAttributesW(widePath.c_str()) == INVALID_FILE_ATTRIBUTES) {
        throw ModuleError("module not found: " + path);
    }
    // The full path makes the loader take the file named rather than search
    // for its name, and find the module's own dependencies beside it.
    wchar_t fullPath[MAX_PATH];
    const DWORD length = GetFullPathNameW(widePath.c_str(), MAX_PATH, fullPath, nullptr);
    if (length == 0 || length >= MAX_PATH) {
        throw ModuleError("module not loadable: " + path + ": the full path is too long");
    }
    HMODULE module = LoadLibraryExW(fullPath, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (module == nullptr) {
        throw ModuleError("module not loadable: " + path + ": " + systemMessage(GetLastError(), path));
    }
    handle_ = module;
}

PluginModule::~PluginModule() {
    tellUnloading(false);
    FreeLibrary(static_cast<HMODULE>(handle_));
    tellUnloading(true);
}

void* PluginModule::findExport(const char* name) const {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

}  // namespace zvhost
