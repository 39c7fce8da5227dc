/* A library with nothing of its own, built and linked as the module is:
 * what loading and unloading any library costs. Like every library that
 * uses the C library, it binds one of the C library's versioned symbols,
 * which the loader checks and binds at loading. */
#include <stdlib.h>

[[gnu::used]] static void (*const boundFromTheCLibrary)(void*) = free;
