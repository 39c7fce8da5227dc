// A plugin that breaks one of the kit's rules, chosen at compile time.
#ifndef RULES_FIXTURE_H
#define RULES_FIXTURE_H

#include "sdk/tlzv_plugin_interface.h"

#include <stddef.h>

class rules_fixture : public TLZVPluginInterface {
public:
    TLZV_PLUGIN_API rules_fixture();
    TLZV_PLUGIN_API ~rules_fixture() override;
    rules_fixture(const rules_fixture&) = delete;
    rules_fixture& operator=(const rules_fixture&) = delete;
    TLZV_PLUGIN_API bool execute() override;
    TLZV_PLUGIN_API bool initPlugin() override;

    static void* operator new(size_t size) noexcept;
    static void operator delete(void* memory) noexcept;
};

#endif
