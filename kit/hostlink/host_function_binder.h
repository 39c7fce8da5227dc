// Filling the host function table from the host's exports. A template over
// the lookup, so that each lookup is a direct call: as indirect
// calls, each would also pass through the Control Flow Guard check, which
// costs the Windows module space and time for a target that never changes.
#ifndef TALVENORZV_HOSTLINK_HOST_FUNCTION_BINDER_H
#define TALVENORZV_HOSTLINK_HOST_FUNCTION_BINDER_H

#include "host_functions.h"

#include <stddef.h>

namespace talvenorzv {

// The version query is bound and tested before anything else, so the list
// must start with it.
static_assert(offsetof(HostFunctionTable, zvGetVersionOfTalvenorZV) == 0,
              "the version query must head the host function list");

// Fills `table` through `lookup(name)`, which finds the host function of
// that exact name or answers null, in binding order. Looks up the version
// query first and answers false, leaving every other entry as it was, when
// it is missing; otherwise stores every lookup result, found or not, and
// answers true. Calls nothing but `lookup`.
template <typename Lookup>
bool bindHostFunctionTable(HostFunctionTable& table, Lookup lookup) {
#define LOOK_UP(name) table.name = reinterpret_cast<decltype(table.name)>(lookup(#name))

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
#define ZV_HOST_CALLED(name, ...) ZV_HOST_BOUND(name)
#include "host_function_list.h"

#undef LOOK_UP
    return true;
}

}  // namespace talvenorzv

#endif
