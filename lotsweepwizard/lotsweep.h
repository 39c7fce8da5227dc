// The module's one plugin. It holds no data: what it needs lives in the
// module-wide host function table, shared by all plugin objects.
#ifndef LOTSWEEPWIZARD_LOTSWEEP_H
#define LOTSWEEPWIZARD_LOTSWEEP_H

#include "sdk/tlzv_plugin_interface.h"

#include <stddef.h>

// Only the members that a host may name are exported; the class itself,
// its virtual table and its allocation functions stay inside the module.
class lotsweep : public TLZVPluginInterface {
public:
    TLZV_PLUGIN_API lotsweep();
    // Writes the farewell line to the host's log where that entry is bound.
    TLZV_PLUGIN_API ~lotsweep() override;
    // One object is one plugin for the host: a copy would say farewell twice.
    lotsweep(const lotsweep&) = delete;
    lotsweep& operator=(const lotsweep&) = delete;
    // Serves one file-selection command of the GUI script; always true.
    TLZV_PLUGIN_API bool execute() override;
    // Binds to the host and checks its version.
    TLZV_PLUGIN_API bool initPlugin() override;

    // Plugin objects come from the module's own heap and go back to it, and a
    // failed allocation answers null instead of throwing.
    static void* operator new(size_t size) noexcept;
    static void operator delete(void* memory) noexcept;
};

#endif
