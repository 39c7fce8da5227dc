/*
 * Loads a module file with the Windows loader when a PluginModule is made, finds exports through
 * the handle it keeps, and frees the module with the object. A failed load throws ModuleError, so
 * no object is left and the destructor does not run.
 */
#include "plugin_module.h"

#include <windows.h>

namespace zvhost {
namespace {

std::string systemMessage(DWORD error) {
    char* text = nullptr;
    const DWORD length =
        FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string message = length > 0 ? std::string(text, length) : "";
    // FormatMessageA allocated the text, so it is copied above and freed here; had the call
    // failed, the pointer would still be null, which LocalFree accepts.
    LocalFree(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' ')) {
        message.pop_back();
    }
    // Without a system text the number stands alone, as in "error 126".
    return "error " + std::to_string(error) + (message.empty() ? "" : ": " + message);
}

}  // namespace

PluginModule::PluginModule(const std::string& path) {
    if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        throw ModuleError("module not found: " + path);
    }
    // The full path makes the loader take the file named rather than search
    // for its name, and find the module's own dependencies beside it.
    char fullPath[MAX_PATH];
    const DWORD length = GetFullPathNameA(path.c_str(), MAX_PATH, fullPath, nullptr);
    // When the buffer is too small the call returns the size it needs, which is MAX_PATH or more,
    // and `fullPath` must not be used.
    if (length == 0 || length >= MAX_PATH) {
        throw ModuleError("module not loadable: " + path + ": the full path is too long");
    }
    HMODULE module = LoadLibraryExA(fullPath, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (module == nullptr) {
        throw ModuleError("module not loadable: " + path + ": " + systemMessage(GetLastError()));
    }
    handle_ = module;
}

PluginModule::~PluginModule() {
    FreeLibrary(static_cast<HMODULE>(handle_));
}

void* PluginModule::findExport(const char* name) const {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

}  // namespace zvhost
