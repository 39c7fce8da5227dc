// mingw-w64's <math.h> for a plugin module, with isnan and isinf answering
// what the Linux module's do: 1 for a NaN, -1 and 1 for the infinities.
// mingw-w64's isnan of a double answers -1 where it is inlined and 1 where
// it is called, so that a plugin wrote another value in each build type.
#ifndef TALVENORZV_C_LIBRARY_MATH_H
#define TALVENORZV_C_LIBRARY_MATH_H

#include_next <math.h>

#undef isnan
#define isnan(x) __builtin_isnan(x)
#undef isinf
#define isinf(x) __builtin_isinf_sign(x)

#endif
