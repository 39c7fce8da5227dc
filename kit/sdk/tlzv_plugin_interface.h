// The plugin interface that the host is built against, shared by the module
// and by every host. The host reaches the operations by their places in the
// virtual table: the destructor, then execute, then initPlugin. Never
// reorder them or add another virtual operation.
#ifndef TLZV_SDK_PLUGIN_INTERFACE_H
#define TLZV_SDK_PLUGIN_INTERFACE_H

#if defined(_WIN32)
#define TLZV_PLATFORM_WINDOWS 1
#else
#define TLZV_PLATFORM_WINDOWS 0
#endif

// 1 while compiling the module itself, 0 (the default) in a host.
#ifndef TLZV_BUILDING_PLUGIN
#define TLZV_BUILDING_PLUGIN 0
#endif

// Marks what the module exports by name.
#if TLZV_PLATFORM_WINDOWS && TLZV_BUILDING_PLUGIN
#define TLZV_PLUGIN_API __declspec(dllexport)
#elif TLZV_PLATFORM_WINDOWS
#define TLZV_PLUGIN_API __declspec(dllimport)
#else
#define TLZV_PLUGIN_API __attribute__((visibility("default")))
#endif

// Abstract plugin: no data, only the virtual-table pointer. Every member is
// called on the host's thread.
class TLZV_PLUGIN_API TLZVPluginInterface {
public:
    TLZVPluginInterface();
    // There is no data, so copying copies nothing.
    TLZVPluginInterface(const TLZVPluginInterface& other);
    // Hosts end a plugin's life by deleting it through this interface; the
    // memory goes back inside the module that created it.
    virtual ~TLZVPluginInterface();
    TLZVPluginInterface& operator=(const TLZVPluginInterface& other);

    // Runs one command of the plugin's GUI script; the outcome travels
    // through the host's named parameters.
    virtual bool execute() = 0;
    // Binds the plugin to the host; false when it cannot run with this host.
    virtual bool initPlugin() = 0;
};

// The module's exports, which a host looks up under these plain names:
// getPluginName, getPluginVersion, getAuthor, getPluginDescription,
// getHelpFile and getGUIScript answer constant texts that stay valid while
// the module is loaded; createPlugin answers a new plugin, owned by the
// caller, or null when no memory could be had.
using TLZVPluginTextFunction = const char* (*)();
using TLZVCreatePluginFunction = TLZVPluginInterface* (*)();

#endif
