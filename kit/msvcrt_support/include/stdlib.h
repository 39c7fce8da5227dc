// mingw-w64's <stdlib.h> for a plugin module, with the Linux module's
// RAND_MAX: the kit's rand is the Linux C library's generator, whose
// numbers go up to 2^31 - 1 where the runtime's stopped at 32767.
#ifndef TALVENORZV_C_LIBRARY_STDLIB_H
#define TALVENORZV_C_LIBRARY_STDLIB_H

#include_next <stdlib.h>

#undef RAND_MAX
#define RAND_MAX 2147483647

#endif
