// mingw-w64's <math.h> for a plugin module, as the Linux module has it:
// isnan and isinf answering 1 for a NaN, -1 and 1 for the infinities
// (mingw-w64's isnan of a double answers -1 where it is inlined and 1 where
// it is called, so that a plugin wrote another value in each build type),
// and C99's math_errhandling, which mingw-w64 lacks: the Universal C
// Runtime's mathematics set errno and raise the floating-point exceptions,
// as glibc's do.
#ifndef TALVENORZV_C_LIBRARY_MATH_H
#define TALVENORZV_C_LIBRARY_MATH_H

#include_next <math.h>

#undef isnan
#define isnan(x) __builtin_isnan(x)
#undef isinf
#define isinf(x) __builtin_isinf_sign(x)

#ifndef math_errhandling
#define MATH_ERRNO 1
#define MATH_ERREXCEPT 2
#define math_errhandling (MATH_ERRNO | MATH_ERREXCEPT)
#endif

#endif
