// C99's formatting and scanning for plugin modules, by the Universal C
// Runtime's engines, which format as C99 says (%zu, %lld, %a, two-digit
// exponents) where msvcrt.dll does not. The runtime exports only the
// engines, each taking options and a locale; these are the standard
// functions over them, in the "C" locale.
#include "c_locale.h"

#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>

// snprintf's contract: the text is cut to fit and ended with a NUL, and the
// answer is the length that the whole text would have had.
static const unsigned long long kStandardFormatting = _CRT_INTERNAL_PRINTF_STANDARD_SNPRINTF_BEHAVIOR;
// sprintf and sscanf name no length: the engines then read and write as far
// as the text goes.
static const size_t kNoLimit = SIZE_MAX;

int vsnprintf(char* restrict buffer, size_t size, const char* restrict format, va_list arguments) {
    return __stdio_common_vsprintf(kStandardFormatting, buffer, size, format, talvenorzv_c_locale(), arguments);
}

int snprintf(char* restrict buffer, size_t size, const char* restrict format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int length = vsnprintf(buffer, size, format, arguments);
    va_end(arguments);
    return length;
}

int vsprintf(char* restrict buffer, const char* restrict format, va_list arguments) {
    return __stdio_common_vsprintf(kStandardFormatting, buffer, kNoLimit, format, talvenorzv_c_locale(), arguments);
}

int sprintf(char* restrict buffer, const char* restrict format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int length = vsprintf(buffer, format, arguments);
    va_end(arguments);
    return length;
}

int vsscanf(const char* restrict input, const char* restrict format, va_list arguments) {
    return __stdio_common_vsscanf(0, input, kNoLimit, format, talvenorzv_c_locale(), arguments);
}

int sscanf(const char* restrict input, const char* restrict format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int fields = vsscanf(input, format, arguments);
    va_end(arguments);
    return fields;
}
