// msvcrt's name of vsnprintf, which plugins of earlier kits called where
// vsnprintf was refused (mingw-w64's _snprintf calls it), taken as C99's
// function: a cut text ends with a NUL and the answer is the whole text's
// length, where msvcrt's answered -1 and left the text unended. The kit's
// build warns that it takes it so. A file of its own, so that only a module
// that calls it holds it.
#include <stdarg.h>
#include <stddef.h>
#include <stdio.h>

int _vsnprintf(char* restrict buffer, size_t size, const char* restrict format, va_list arguments) {
    return vsnprintf(buffer, size, format, arguments);
}
