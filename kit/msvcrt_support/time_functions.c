// strftime and clock for plugin modules, as the Linux module has them; the
// runtime's own time, gmtime, localtime, mktime and difftime (which
// mingw-w64's headers call by their 64-bit names) already agree with the
// Linux C library's.
#include "c_locale.h"

#include <windows.h>
#include <errno.h>
#include <stdbool.h>
#include <string.h>
#include <time.h>

// The conversions of C99's strftime, the only ones that the runtime's takes:
// it ends the process on any other, and on a field out of range.
static const char kConversions[] = "aAbBcCdDeFgGhHIjmMnprRStTuUVwWxXyYzZ%";

// The longest text of one conversion in the "C" locale, %c's and the
// zone's name included, with room to spare.
enum { kPieceSize = 128 };

static bool in_range(int value, int lowest, int highest) {
    return value >= lowest && value <= highest;
}

static bool formattable(const struct tm* time) {
    return in_range(time->tm_sec, 0, 60) && in_range(time->tm_min, 0, 59) && in_range(time->tm_hour, 0, 23) &&
           in_range(time->tm_mday, 1, 31) && in_range(time->tm_mon, 0, 11) && in_range(time->tm_year, -1900, 8099) &&
           in_range(time->tm_wday, 0, 6) && in_range(time->tm_yday, 0, 365);
}

// One conversion by the runtime, in the "C" locale whatever the host's;
// %c as the Linux C library writes it in that locale, where the runtime
// writes %x %X. E and O, which change nothing in that locale, are left out.
static size_t convert(char conversion, const struct tm* time, char* piece) {
    char format[3] = {'%', conversion, '\0'};
    const char* const text = conversion == 'c' ? "%a %b %e %H:%M:%S %Y" : format;
    return _strftime_l(piece, kPieceSize, text, time, talvenorzv_c_locale());
}

// A conversion that C does not name is written as it stands, as the Linux
// C library writes it; a text that does not fit answers 0.
size_t strftime(char* restrict buffer, size_t size, const char* restrict format, const struct tm* restrict time) {
    if (size == 0) {
        return 0;
    }
    buffer[0] = '\0';
    if (!formattable(time)) {
        errno = EINVAL;
        return 0;
    }
    size_t length = 0;
    for (const char* at = format; *at != '\0';) {
        char piece[kPieceSize];
        size_t pieceLength = 1;
        const char* conversion = at + 1;
        if (*at == '%' && (*conversion == 'E' || *conversion == 'O')) {
            ++conversion;
        }
        if (*at == '%' && *conversion != '\0' && strchr(kConversions, *conversion) != NULL) {
            pieceLength = convert(*conversion, time, piece);
            at = conversion + 1;
        } else {
            piece[0] = *at++;
        }
        if (pieceLength >= size - length) {
            buffer[0] = '\0';
            return 0;
        }
        memcpy(buffer + length, piece, pieceLength);
        length += pieceLength;
    }
    buffer[length] = '\0';
    return length;
}

// The processor time that the process has used, as the Linux C library's
// clock answers, where the runtime's answers the time since it started.
clock_t clock(void) {
    FILETIME created;
    FILETIME ended;
    FILETIME kernel;
    FILETIME user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user)) {
        return (clock_t)-1;
    }
    const unsigned long long kernelTime = ((unsigned long long)kernel.dwHighDateTime << 32) | kernel.dwLowDateTime;
    const unsigned long long userTime = ((unsigned long long)user.dwHighDateTime << 32) | user.dwLowDateTime;
    // FILETIME counts 100 ns.
    return (clock_t)((kernelTime + userTime) / (10000000ull / CLOCKS_PER_SEC));
}
