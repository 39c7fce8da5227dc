// The module's view of its host: the type of every host function entry, the
// module-wide HostFunctionTable and the binder that fills it.
#ifndef TALVENORZV_HOSTLINK_HOST_FUNCTIONS_H
#define TALVENORZV_HOSTLINK_HOST_FUNCTIONS_H

#include "host_function_parameters.h"

namespace talvenorzv {

// What a lookup answers for a function that the module binds but never calls.
using HostEntryPoint = void (*)();

// One pointer type per called host function, named <function>Function.
#define ZV_HOST_CALLED(name, result, parameters, ...) \
    using name##Function = result (*)(ZV_PARAMETERS(ZV_DECLARED, parameters));
#define ZV_HOST_BOUND(name)
#include "host_function_list.h"

// One entry per host function, in binding order; an entry is null while the
// host does not provide that function. Plain data, so the module-wide
// instance is zero-filled at load time without a constructor.
struct HostFunctionTable {
#define ZV_HOST_CALLED(name, ...) name##Function name;
#define ZV_HOST_BOUND(name) HostEntryPoint name;
#include "host_function_list.h"
};

// How many host functions there are, and how many of them the module calls.
inline constexpr int kHostFunctionCount = 0
#define ZV_HOST_CALLED(name, ...) +1
#define ZV_HOST_BOUND(name) +1
#include "host_function_list.h"
    ;
inline constexpr int kCalledHostFunctionCount = 0
#define ZV_HOST_CALLED(name, ...) +1
#define ZV_HOST_BOUND(name)
#include "host_function_list.h"
    ;

// The size of each buffer that the module hands a host to write a text
// into, its NUL included, by function and parameter:
// hostBufferSize::zvGetStringParameter::valueBuffer.
namespace hostBufferSize {
#define ZV_BUFFER_SIZE_
#define ZV_BUFFER_SIZE_ZV_TEXT(p)
#define ZV_BUFFER_SIZE_ZV_HANDED_OVER_TEXT(p)
#define ZV_BUFFER_SIZE_ZV_NUMBER(p)
#define ZV_BUFFER_SIZE_ZV_NUMBER_OUT(p)
#define ZV_BUFFER_SIZE_ZV_TEXT_OUT(p, size) static constexpr unsigned p = size;
#define ZV_HOST_CALLED(name, result, parameters, ...) \
    struct name {                                     \
        ZV_EACH_PARAMETER(ZV_BUFFER_SIZE, parameters) \
    };
#define ZV_HOST_BOUND(name)
#include "host_function_list.h"
}  // namespace hostBufferSize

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
// A misuse stops the compile with one message that says what is wrong: a
// signature that is no function type, an argument that is no entry of the
// table, an entry that the kit types already. That the signature is the
// host's, the compiler cannot check: that is the plugin's word.
template <typename Signature>
struct HostSignature {
    static constexpr bool kIsFunctionType = false;
};
template <typename Result, typename... Parameters>
struct HostSignature<Result(Parameters...)> {
    static constexpr bool kIsFunctionType = true;
    using Pointer = Result (*)(Parameters...);
};

// Which entry of the table an argument is; plugins have no <type_traits>.
template <typename Argument>
struct HostTableEntry {
    static constexpr bool kIsEntry = false;
    static constexpr bool kIsUntyped = false;
};
template <typename Entry>
struct HostTableEntry<Entry HostFunctionTable::*> {
    static constexpr bool kIsEntry = true;
    static constexpr bool kIsUntyped = false;
};
template <>
struct HostTableEntry<HostEntryPoint HostFunctionTable::*> {
    static constexpr bool kIsEntry = true;
    static constexpr bool kIsUntyped = true;
};

template <typename Signature, typename Entry>
auto hostFunction(Entry entry) {
    constexpr bool isFunctionType = HostSignature<Signature>::kIsFunctionType;
    constexpr bool isEntry = HostTableEntry<Entry>::kIsEntry;
    constexpr bool isUntyped = HostTableEntry<Entry>::kIsUntyped;
    static_assert(isFunctionType,
                  "hostFunction<Signature>: Signature must be a function type such as int(const char*, int*), "
                  "not a pointer or another type");
    static_assert(isEntry,
                  "hostFunction: the argument must be an entry of the table, "
                  "&HostFunctionTable::<name>, not the entry's value or a name as text");
    static_assert(!isEntry || isUntyped,
                  "hostFunction: the kit types this entry already; "
                  "call it through hostFunctionTable as it is, with callIfBound");
    // Only the assertions speak when one fails: the cast is made for an
    // untyped entry and a function type alone.
    if constexpr (isFunctionType && isUntyped) {
        return reinterpret_cast<typename HostSignature<Signature>::Pointer>(hostFunctionTable.*entry);
    }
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
