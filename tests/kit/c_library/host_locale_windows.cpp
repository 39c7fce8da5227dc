// A Windows host's locale is that of its C runtime, one for the whole
// process: the Universal C Runtime's, or msvcrt.dll's for a host built on
// that. The host sets it through the runtime's own setlocale, which the
// plugin reaches here the way the host's functions are reached.
#include "host_locale.h"

#include "hostlink/loaded_module.h"

#include <locale.h>

namespace {

using SetLocale = char*(int category, const char* name);

bool setRuntimeLocale(const char* runtimeName, const char* name) {
    talvenorzv::LoadedModule* runtime = talvenorzv::findLoadedModule(runtimeName);
    if (runtime == nullptr) {
        return false;
    }
    auto* setLocale = reinterpret_cast<SetLocale*>(talvenorzv::findModuleFunction(runtime, "setlocale"));
    const bool set = setLocale != nullptr && setLocale(LC_ALL, name) != nullptr;
    talvenorzv::releaseLoadedModule(runtime);
    return set;
}

}  // namespace

bool setHostLocale() {
    const bool universal = setRuntimeLocale("ucrtbase.dll", "de-DE");
    const bool system = setRuntimeLocale("msvcrt.dll", "German");
    return universal && system;
}

void restoreHostLocale() {
    setRuntimeLocale("ucrtbase.dll", "C");
    setRuntimeLocale("msvcrt.dll", "C");
}
