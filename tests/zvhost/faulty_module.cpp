// A small plugin module with one fault, for the validator to find. The build
// makes one module per fault: FAULTY_MODULE_FAULT names the Fault, and
// FAULTY_MODULE_OMITS_AUTHOR (0 or 1) leaves getAuthor out. Apart from its
// fault it starts, ends and names itself as the host expects, enough for the
// checks that the tests look at; its execute does nothing. Built for Windows,
// it is a Microsoft-ABI DLL like the real module.
#include "hostlink/loaded_module.h"
#include "plugin_texts.h"
#include "sdk/tlzv_plugin_interface.h"

#include <stdlib.h>
#include <string.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

enum class Fault {
    None,
    WrongText,             // getAuthor answers another text
    UnknownCommandWrites,  // execute writes "ErrorNr" whatever the command
    CrashingExecute,       // execute stops the process
    HangingExecute,        // execute never returns
    NoPlugin,              // createPlugin answers null, as without memory
    SwappedSlots,          // the virtual table holds initPlugin before execute
    ClosesOutputAndHangs,  // execute closes standard output, then never returns
    ExitsMinusOne,         // execute ends the process with exit(-1)
    CrashingStartUp,       // initPlugin stops the process
    CrashingAtLoad,        // loading runs code that stops the process (not on Windows, where
                           // the module has no entry point)
    ScriptInFolder,        // getGUIScript names its script in a folder
    ExitsZero,             // execute ends the process with exit(0), as if all had gone well
    NullTextToHost,        // execute logs a null text
    CallsUnprovided,       // execute asks for the host's path, which zvhost does not provide
    CrashingReport,        // execute stops the process for the command "Report", which shows no dialog
};

constexpr Fault kFault = Fault::FAULTY_MODULE_FAULT;

namespace {

using namespace lotsweepwizard;
using namespace talvenorzv;

// Found in the host's executable, as the real module finds it.
template <typename Function>
Function hostFunction(const char* name) {
    LoadedModule* host = findLoadedModule("TalvenorZV.exe");
    const HostEntryPoint entry = findModuleFunction(host, name);
    releaseLoadedModule(host);
    return reinterpret_cast<Function>(entry);
}

void logText(const char* text) {
    hostFunction<void (*)(const char*)>("zvLogText")(text);
}

bool started = false;

// Closing the output is not ending: a host that takes the one for the other
// waits for this module forever.
[[noreturn, maybe_unused]] void closeOutputAndHang() {
#ifdef _WIN32
    CloseHandle(GetStdHandle(STD_OUTPUT_HANDLE));
    for (;;) {
        Sleep(INFINITE);
    }
#else
    close(STDOUT_FILENO);
    for (;;) {
        pause();
    }
#endif
}

#ifndef _WIN32
[[gnu::constructor]] void atLoad() {
    if constexpr (kFault == Fault::CrashingAtLoad) {
        __builtin_trap();
    }
}
#endif

bool startUp() {
    if constexpr (kFault == Fault::CrashingStartUp) {
        __builtin_trap();
    }
    int major = 0;
    int minor = 0;
    int subVersion = 0;
    hostFunction<void (*)(int*, int*, int*)>("zvGetVersionOfTalvenorZV")(&major, &minor, &subVersion);
    const bool newEnough = major != 2 ? major > 2 : minor != 4 ? minor > 4 : subVersion >= 1;
    if (!newEnough) {
        hostFunction<void (*)(const char*)>("zvMessageBox")(kRefusalMessage);
        return false;
    }
    hostFunction<void (*)()>("zvShowLogTab")();
    logText(kStartLine);
    started = true;
    return true;
}

bool runCommand() {
    if constexpr (kFault == Fault::CrashingExecute) {
        __builtin_trap();
    }
    if constexpr (kFault == Fault::HangingExecute) {
        static volatile bool forever = true;
        while (forever) {
        }
    }
    if constexpr (kFault == Fault::ClosesOutputAndHangs) {
        closeOutputAndHang();
    }
    if constexpr (kFault == Fault::ExitsMinusOne) {
        exit(-1);
    }
    if constexpr (kFault == Fault::ExitsZero) {
        exit(0);
    }
    if constexpr (kFault == Fault::NullTextToHost) {
        logText(nullptr);
    }
    if constexpr (kFault == Fault::CallsUnprovided) {
        hostFunction<void* (*)()>("zvGetTalvenorZVPath")();
    }
    if constexpr (kFault == Fault::CrashingReport) {
        char command[112] = "";
        hostFunction<void (*)(const char*, char*)>("zvGetStringParameter")(kCommandParameter, command);
        if (strcmp(command, "Report") == 0) {
            __builtin_trap();
        }
    }
    if constexpr (kFault == Fault::UnknownCommandWrites) {
        hostFunction<void (*)(const char*, int)>("zvSetIntParameter")(kErrorNrParameter, -1);
    }
    return true;
}

void farewell() {
    if (started) {
        logText(kFarewellLine);
    }
}

class FaultyPlugin : public TLZVPluginInterface {
public:
    ~FaultyPlugin() override { farewell(); }
    bool execute() override { return runCommand(); }
    bool initPlugin() override { return startUp(); }
};

// The interface with its two operations the wrong way round: a host that
// reaches them by their places calls initPlugin for execute and back.
class SwappedInterface {
public:
    virtual ~SwappedInterface() = default;
    virtual bool initPlugin() = 0;
    virtual bool execute() = 0;
};

class SwappedPlugin : public SwappedInterface {
public:
    ~SwappedPlugin() override { farewell(); }
    bool initPlugin() override { return startUp(); }
    bool execute() override { return runCommand(); }
};

}  // namespace

extern "C" {

TLZV_PLUGIN_API const char* getPluginName() {
    return kPluginName;
}

TLZV_PLUGIN_API const char* getPluginVersion() {
    return kPluginVersion;
}

#if !FAULTY_MODULE_OMITS_AUTHOR
TLZV_PLUGIN_API const char* getAuthor() {
    return kFault == Fault::WrongText ? "Jolen Marsk" : kAuthor;
}
#endif

TLZV_PLUGIN_API const char* getPluginDescription() {
    return kPluginDescription;
}

TLZV_PLUGIN_API const char* getHelpFile() {
    return kHelpFile;
}

TLZV_PLUGIN_API const char* getGUIScript() {
    return kFault == Fault::ScriptInFolder ? "scripts/" LOTSWEEPWIZARD_FILE_STEM ".js" : kGuiScript;
}

TLZV_PLUGIN_API TLZVPluginInterface* createPlugin() {
    if constexpr (kFault == Fault::NoPlugin) {
        return nullptr;
    }
    if constexpr (kFault == Fault::SwappedSlots) {
        return reinterpret_cast<TLZVPluginInterface*>(static_cast<SwappedInterface*>(new SwappedPlugin));
    }
    return new FaultyPlugin;
}

}  // extern "C"
