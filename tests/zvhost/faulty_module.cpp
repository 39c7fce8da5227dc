// A small plugin module with one fault, for the validator to find. The build
// makes one module per fault: FAULTY_MODULE_FAULT names the Fault, and
// FAULTY_MODULE_OMITS_AUTHOR (0 or 1) leaves getAuthor out. Apart from its
// fault it answers the host's expectations, just enough for the checks that
// the tests look at.
#include "sdk/tlzv_plugin_interface.h"

#include <dlfcn.h>

enum class Fault {
    None,
    WrongText,             // getAuthor answers another text
    UnknownCommandWrites,  // execute writes "ErrorNr" whatever the command
    CrashingExecute,       // execute stops the process
    NoPlugin,              // createPlugin answers null, as without memory
};

constexpr Fault kFault = Fault::FAULTY_MODULE_FAULT;

namespace {

// Found in the process the way the simulator exports them.
template <typename Function>
Function hostFunction(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

class FaultyPlugin : public TLZVPluginInterface {
public:
    bool execute() override {
        if constexpr (kFault == Fault::CrashingExecute) {
            __builtin_trap();
        }
        if constexpr (kFault == Fault::UnknownCommandWrites) {
            hostFunction<void (*)(const char*, int)>("zvSetIntParameter")("ErrorNr", -1);
        }
        return true;
    }
    bool initPlugin() override { return true; }
};

}  // namespace

extern "C" {

TLZV_PLUGIN_API const char* getPluginName() {
    return "lotsweepwizard (v1.4)";
}

TLZV_PLUGIN_API const char* getPluginVersion() {
    return "1.4";
}

#if !FAULTY_MODULE_OMITS_AUTHOR
TLZV_PLUGIN_API const char* getAuthor() {
    return kFault == Fault::WrongText ? "Jolen Marsk" : "<i>Jolen Marsk</i>, Orvane Works";
}
#endif

TLZV_PLUGIN_API const char* getPluginDescription() {
    return "Plugin to process multiple Talvenor files<br>";
}

TLZV_PLUGIN_API const char* getHelpFile() {
    return "";
}

TLZV_PLUGIN_API const char* getGUIScript() {
    return "lotsweepwizard_v14.js";
}

TLZV_PLUGIN_API TLZVPluginInterface* createPlugin() {
    if constexpr (kFault == Fault::NoPlugin) {
        return nullptr;
    }
    return new FaultyPlugin;
}

}  // extern "C"
