#include "host_functions.h"

#include <stddef.h>

namespace lotsweepwizard {
namespace {

template <typename Entry>
void store(Entry& entry, HostEntryPoint found) {
    entry = reinterpret_cast<Entry>(found);
}

// The version query is bound and tested before anything else, so the list
// must start with it.
static_assert(offsetof(HostFunctionTable, zvGetVersionOfTalvenorZV) == 0,
              "the version query must head the host function list");

}  // namespace

bool bindHostFunctionTable(HostFunctionTable& table, HostFunctionLookup lookup, void* context) {
#define LOOK_UP(name) store(table.name, lookup(context, #name))

    LOOK_UP(zvGetVersionOfTalvenorZV);
    if (table.zvGetVersionOfTalvenorZV == nullptr) {
        return false;
    }

    // The rest are stored whether found or not: a missing function is an
    // empty entry, and whoever would call it skips that step.
#define ZV_HOST_BOUND(name)                                 \
    if constexpr (offsetof(HostFunctionTable, name) != 0) { \
        LOOK_UP(name);                                      \
    }
#define ZV_HOST_CALLED(name, result, parameters) ZV_HOST_BOUND(name)
#include "host_function_list.h"

#undef LOOK_UP
    return true;
}

}  // namespace lotsweepwizard
