// The two pieces of the C++ runtime that the module's code needs, so that
// the module links against the C library alone and not against a C++
// runtime that the host may not have. Neither leaves the module.
#include <stddef.h>
#include <stdlib.h>

// The interface's deleting destructor refers to the global deallocation
// functions; only plugin objects are ever deleted, and lotsweep brings its
// own, so these are never reached in practice but must exist. Nothing refers
// to the global allocation functions, so the module has none.
// NOLINTNEXTLINE(cert-dcl54-cpp)
void operator delete(void* memory) noexcept {
    free(memory);
}

void operator delete(void* memory, size_t) noexcept {
    free(memory);
}

// Fills the interface's pure slots in its virtual table. Calling one means
// the object was used while being built or torn down: stop at once rather
// than run on with a broken object.
extern "C" void __cxa_pure_virtual() {
    abort();
}
