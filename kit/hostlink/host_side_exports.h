// The host functions as a host of this project defines them: zvhost, the
// recording test host and the benchmark's silent host each include this
// once, outside any namespace, and get every function of the list, exported
// under its plain name with the signature that the module calls it with.
// Not part of the installed kit: plugins call the host, they are none.
//
// Define before including:
//   ZV_HOST_EXPORT             what marks a definition for export
//   ZV_SERVE(name, result, parameters, behaviour, tracing)
//                              an expression of type `result` that serves a
//                              call of a function that the module calls, its
//                              parameters in scope under their names (the
//                              list's line, as host_function_list.h says)
//   ZV_SERVE_BOUND(name)       the definition of a function that the module
//                              binds only, its signature included
// They stay defined, for the host to use again.
#ifndef TALVENORZV_HOSTLINK_HOST_SIDE_EXPORTS_H
#define TALVENORZV_HOSTLINK_HOST_SIDE_EXPORTS_H

#include "host_functions.h"

namespace talvenorzv::hostside {

// What `behaviour` answers on `host` where the host has that behaviour,
// else what `fallback` answers: a host for tests or benchmarks takes a
// function that it has no behaviour for without an edit of its own.
// Called with 0, so that the first, where it applies, is the better match.
template <typename Host, typename Behaviour, typename Fallback>
auto servedOr(Host& host, Behaviour behaviour, Fallback /*fallback*/, int) -> decltype(behaviour(host)) {
    return behaviour(host);
}
template <typename Host, typename Behaviour, typename Fallback>
auto servedOr(Host& /*host*/, Behaviour /*behaviour*/, Fallback fallback, long) -> decltype(fallback()) {
    return fallback();
}

}  // namespace talvenorzv::hostside

// The call of `behaviour` on a host, as ZV_SERVE may hand it to servedOr.
#define ZV_BEHAVIOUR_OF(parameters, behaviour)                                          \
    [&](auto& host) -> decltype(host.behaviour(ZV_PARAMETERS(ZV_PASSED, parameters))) { \
        return host.behaviour(ZV_PARAMETERS(ZV_PASSED, parameters));                    \
    }

extern "C" {
#define ZV_HOST_CALLED(name, result, parameters, behaviour, tracing)     \
    ZV_HOST_EXPORT result name(ZV_PARAMETERS(ZV_DECLARED, parameters)) { \
        return ZV_SERVE(name, result, parameters, behaviour, tracing);   \
    }
#define ZV_HOST_BOUND(name) ZV_SERVE_BOUND(name)
#include "host_function_list.h"
}  // extern "C"

// Each called function has exactly the signature that the module calls it
// with: these initialisations compile only then.
namespace talvenorzv::hostside {
#define ZV_HOST_CALLED(name, ...) [[maybe_unused]] constexpr name##Function name##Signature = &::name;
#define ZV_HOST_BOUND(name)
#include "host_function_list.h"
}  // namespace talvenorzv::hostside

#endif
