// On Linux the host and the module share the compiler's C++ ABI, so the
// interface class itself reaches the slots; and its C++ runtime, so that an
// exception that the module lets out reaches the host (module_exception.h).
#include "plugin/plugin_object.h"

#include "plugin/crash_report.h"
#include "plugin/module_exception.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <new>
#include <typeinfo>

namespace zvhost {
namespace {

// Whether an allocation failed in the call under way: the runtime's
// allocator asks the handler before it throws std::bad_alloc.
bool allocationFailed = false;

[[noreturn]] void noteFailedAllocation() {
    allocationFailed = true;
    throw std::bad_alloc();
}

// The type of the exception being handled, as the module's source names it.
std::string currentExceptionType() {
    const std::type_info* type = abi::__cxa_current_exception_type();
    if (type == nullptr) {
        return "of an unknown type";
    }
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status),
                                                           std::free);
    return status == 0 && demangled ? demangled.get() : type->name();
}

// Called while the module's exception is handled.
[[noreturn]] void throwAsTheModules() {
    const std::string description = "a C++ exception that the module let out: " + currentExceptionType();
    throw ModuleThrew(description, crashCause(description));
}

// `call` of the module, an exception that it lets out ended as a crash; the
// std::bad_alloc of a failed allocation stays the host's running out of
// memory.
template <typename Call>
auto guarded(Call call) {
    allocationFailed = false;
    std::set_new_handler(noteFailedAllocation);
    try {
        return call();
    } catch (const abi::__forced_unwind&) {
        // pthread_exit's way through the host's frames, which goes on, the
        // call still under way.
        noteThreadEndsInCall();
        throw;
    } catch (const std::bad_alloc&) {
        if (allocationFailed) {
            throw;
        }
        throwAsTheModules();
    } catch (...) {
        throwAsTheModules();
    }
}

}  // namespace

// A destructor lets nothing out: the runtime ends the process instead.
void deletePlugin(TLZVPluginInterface* plugin) {
    delete plugin;
}

bool callExecute(TLZVPluginInterface* plugin) {
    return guarded([plugin] { return plugin->execute(); });
}

bool callInitPlugin(TLZVPluginInterface* plugin) {
    return guarded([plugin] { return plugin->initPlugin(); });
}

}  // namespace zvhost
