// A plugin whose one command calls every function of the kit's C library
// and logs what each gave.
#ifndef C_LIBRARY_PLUGIN_H
#define C_LIBRARY_PLUGIN_H

#include "sdk/tlzv_plugin_interface.h"

#include <stddef.h>

class c_library_plugin : public TLZVPluginInterface {
public:
    TLZV_PLUGIN_API c_library_plugin();
    TLZV_PLUGIN_API ~c_library_plugin() override;
    c_library_plugin(const c_library_plugin&) = delete;
    c_library_plugin& operator=(const c_library_plugin&) = delete;
    TLZV_PLUGIN_API bool execute() override;
    TLZV_PLUGIN_API bool initPlugin() override;

    static void* operator new(size_t size) noexcept;
    static void operator delete(void* memory) noexcept;
};

#endif
