// A Windows host's locale is the Universal C Runtime's, one for the whole
// process; the host sets it through the runtime's own setlocale, which the
// plugin reaches here the way the host's functions are reached.
#include "host_locale.h"

#include "hostlink/loaded_module.h"

#include <locale.h>

namespace {

using SetLocale = char*(int category, const char* name);

bool setProcessLocale(const char* name) {
    talvenorzv::LoadedModule* runtime = talvenorzv::findLoadedModule("ucrtbase.dll");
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
    return setProcessLocale("de-DE");
}

void restoreHostLocale() {
    setProcessLocale("C");
}
