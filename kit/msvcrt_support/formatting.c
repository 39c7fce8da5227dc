// C99's formatting and scanning for plugin modules, by the Universal C
// Runtime's engines, which format as C99 says (%zu, %lld, %a, two-digit
// exponents) where msvcrt.dll does not. The runtime exports only the
// engines, each taking options and a locale; these are the standard
// functions over them, in the "C" locale, with the %n that the engines
// refuse.
#include "c_locale.h"

#include <errno.h>
#include <limits.h>
#include <stdarg.h>
#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// The engine's option for rounding a value that lies exactly halfway
// between two results of its precision to the even one, as the Linux
// module's C library does (376.3125 to %g is 376.312); without it the
// engine rounds such a value up. mingw-w64's headers lack its name.
static const unsigned long long kStandardRounding = 0x0020ULL;
// snprintf's contract: the text is cut to fit and ended with a NUL, and the
// answer is the length that the whole text would have had.
static const unsigned long long kStandardFormatting =
    _CRT_INTERNAL_PRINTF_STANDARD_SNPRINTF_BEHAVIOR | kStandardRounding;
// sprintf and sscanf name no length: the engines then read and write as far
// as the text goes.
static const size_t kNoLimit = SIZE_MAX;

// A conversion of a format: where it starts and ends, how many arguments it
// takes (one, one more for each *, none for %%), and for %n the length
// modifier of the count that it stores.
typedef struct {
    const char* start;
    const char* end;
    int arguments;
    char conversion;
    char modifier[3];
} Conversion;

static const char* next_conversion(const char* at, Conversion* conversion) {
    while (*at != '\0' && *at != '%') {
        ++at;
    }
    if (*at == '\0') {
        return NULL;
    }
    conversion->start = at++;
    conversion->arguments = 1;
    while (*at == '-' || *at == '+' || *at == ' ' || *at == '#' || *at == '0') {
        ++at;
    }
    for (int part = 0; part < 2; ++part) {
        if (*at == '*') {
            ++conversion->arguments;
            ++at;
        }
        while (*at >= '0' && *at <= '9') {
            ++at;
        }
        if (part == 0 && *at == '.') {
            ++at;
        } else {
            break;
        }
    }
    size_t modifier = 0;
    while (modifier < 2 && (*at == 'h' || *at == 'l' || *at == 'j' || *at == 'z' || *at == 't' || *at == 'L')) {
        conversion->modifier[modifier++] = *at++;
    }
    conversion->modifier[modifier] = '\0';
    conversion->conversion = *at;
    if (*at == '%') {
        conversion->arguments = 0;
    }
    conversion->end = *at == '\0' ? at : at + 1;
    return conversion->end;
}

static void store_count(const Conversion* conversion, va_list* arguments, int count) {
    const char* modifier = conversion->modifier;
    void* target = va_arg(*arguments, void*);
    if (modifier[0] == 'h' && modifier[1] == 'h') {
        *(signed char*)target = (signed char)count;
    } else if (modifier[0] == 'h') {
        *(short*)target = (short)count;
    } else if (modifier[0] == 'l' && modifier[1] == 'l') {
        *(long long*)target = count;
    } else if (modifier[0] == 'l') {
        *(long*)target = count;
    } else if (modifier[0] == 'j') {
        *(intmax_t*)target = count;
    } else if (modifier[0] == 'z') {
        *(size_t*)target = (size_t)count;
    } else if (modifier[0] == 't') {
        *(ptrdiff_t*)target = count;
    } else {
        *(int*)target = count;
    }
}

static int format_piece(char* buffer, size_t size, size_t written, const char* piece, va_list arguments) {
    if (buffer == NULL || written >= size) {
        return __stdio_common_vsprintf(kStandardFormatting, NULL, 0, piece, talvenorzv_c_locale(), arguments);
    }
    const size_t room = size == kNoLimit ? kNoLimit : size - written;
    return __stdio_common_vsprintf(kStandardFormatting, buffer + written, room, piece, talvenorzv_c_locale(),
                                   arguments);
}

// The runtime ends the process on %n, which C99 offers: a format that has
// one is formatted piece by piece, each piece up to a %n by the runtime,
// and the count stored here. Every argument takes one slot of the variable
// arguments on this platform, so a piece's arguments are skipped by their
// number.
static int format_with_counts(char* buffer, size_t size, const char* format, va_list arguments) {
    const size_t length = strlen(format);
    char* pieces = malloc(length + 1);
    if (pieces == NULL) {
        errno = ENOMEM;
        return -1;
    }
    memcpy(pieces, format, length + 1);
    va_list remaining;
    va_copy(remaining, arguments);
    size_t written = 0;
    int result = 0;
    char* piece = pieces;
    Conversion conversion;
    for (const char* at = piece; result >= 0;) {
        at = next_conversion(at, &conversion);
        const bool counts = at != NULL && conversion.conversion == 'n';
        if (at != NULL && !counts) {
            continue;
        }
        if (counts) {
            pieces[conversion.start - pieces] = '\0';
        }
        va_list pieceArguments;
        va_copy(pieceArguments, remaining);
        const int pieceLength = format_piece(buffer, size, written, piece, pieceArguments);
        va_end(pieceArguments);
        if (pieceLength < 0 || (size_t)pieceLength > (size_t)INT_MAX - written) {
            result = -1;
            break;
        }
        written += (size_t)pieceLength;
        if (!counts) {
            result = (int)written;
            break;
        }
        Conversion skipped;
        for (const char* skip = piece; (skip = next_conversion(skip, &skipped)) != NULL;) {
            for (int argument = 0; argument < skipped.arguments; ++argument) {
                (void)va_arg(remaining, void*);
            }
        }
        store_count(&conversion, &remaining, (int)written);
        piece = pieces + (conversion.end - pieces);
        at = piece;
    }
    va_end(remaining);
    free(pieces);
    return result;
}

static bool has_count(const char* format) {
    Conversion conversion;
    for (const char* at = format; (at = next_conversion(at, &conversion)) != NULL;) {
        if (conversion.conversion == 'n') {
            return true;
        }
    }
    return false;
}

int vsnprintf(char* restrict buffer, size_t size, const char* restrict format, va_list arguments) {
    if (has_count(format)) {
        return format_with_counts(buffer, size, format, arguments);
    }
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
    return vsnprintf(buffer, kNoLimit, format, arguments);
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
