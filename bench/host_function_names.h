// The host function names in binding order, expanded from the module's list.
#ifndef BENCH_HOST_FUNCTION_NAMES_H
#define BENCH_HOST_FUNCTION_NAMES_H

#include "hostlink/host_functions.h"

inline constexpr const char* kHostFunctionNames[talvenorzv::kHostFunctionCount] = {
#define ZV_HOST_CALLED(name, ...) #name,
#define ZV_HOST_BOUND(name) #name,
#include "hostlink/host_function_list.h"
};

#endif
