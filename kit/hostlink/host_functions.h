// The module's view of its host: the type of every host function entry, the
// module-wide HostFunctionTable and the binder that fills it.
#ifndef TALVENORZV_HOSTLINK_HOST_FUNCTIONS_H
#define TALVENORZV_HOSTLINK_HOST_FUNCTIONS_H

namespace talvenorzv {

// What a lookup answers for a function that the module binds but never calls.
using HostEntryPoint = void (*)();

// One pointer type per called host function, named <function>Function.
#define ZV_HOST_CALLED(name, result, parameters) using name##Function = result(*) parameters;
#define ZV_HOST_BOUND(name)
#include "host_function_list.h"

// One entry per host function, in binding order; an entry is null while the
// host does not provide that function. Plain data, so the module-wide
// instance is zero-filled at load time without a constructor.
struct HostFunctionTable {
#define ZV_HOST_CALLED(name, result, parameters) name##Function name;
#define ZV_HOST_BOUND(name) HostEntryPoint name;
#include "host_function_list.h"
};

inline constexpr int kHostFunctionCount = 0
#define ZV_HOST_CALLED(name, result, parameters) +1
#define ZV_HOST_BOUND(name) +1
#include "host_function_list.h"
    ;

// The table that every plugin object reaches the host through. Written only
// by bindHostFunctions; lives, and keeps its entries, until the module is
// unloaded. Host thread only.
extern HostFunctionTable hostFunctionTable;

// The signatures of the host functions that the kit types are the contracts
// that it knows; the others it binds by name alone. A plugin that knows the
// signature of one of those from the host's documentation names it here, and
// gets the entry as that type, null while the host does not provide it:
//   using GetIntegerInput = int(const char* prompt, int* value);
//   auto getInteger = hostFunction<GetIntegerInput>(&HostFunctionTable::zvGetIntegerInput);
// The compiler checks that the entry is one of the table's, that it is one
// the kit binds by name alone (a typed entry is used as it is), and that the
// signature is a function type. That the signature is the host's, it cannot
// check: that is the plugin's word.
template <typename Signature>
struct HostSignature;  // defined for function types alone
template <typename Result, typename... Parameters>
struct HostSignature<Result(Parameters...)> {
    using Pointer = Result (*)(Parameters...);
};

template <typename Signature>
typename HostSignature<Signature>::Pointer hostFunction(HostEntryPoint HostFunctionTable::*entry) {
    return reinterpret_cast<typename HostSignature<Signature>::Pointer>(hostFunctionTable.*entry);
}

// Calls a host function whose result is not used, and only where its entry
// is bound: an empty entry is skipped, never called.
template <typename Entry, typename... Arguments>
void callIfBound(Entry entry, Arguments... arguments) {
    if (entry != nullptr) {
        entry(arguments...);
    }
}

// Finds the host's module, already loaded in the process under the file name
// "TalvenorZV.exe", and binds hostFunctionTable from it. False, with the
// table untouched, when that module is not loaded; false as above when it
// lacks the version query. Takes no lasting reference on the host's module.
bool bindHostFunctions();

}  // namespace talvenorzv

#endif
