// gmtime, strftime and clock for plugin modules, as the Linux module has
// them; the runtime's own time and difftime (which mingw-w64's headers call
// by their 64-bit names) already agree with the Linux C library's, and
// localtime and mktime are local_time.c's.
#include "c_locale.h"
#include "zone_name.h"

#include <windows.h>
#include <errno.h>
#include <limits.h>
#include <stdbool.h>
#include <string.h>
#include <time.h>

enum { kSecondsPerDay = 86400 };

// The UTC time of any instant whose year an int holds, as the Linux C
// library's gmtime answers it, where the runtime's answers null before 1970
// and after 3000. mingw-w64's gmtime calls it by this name. The days since
// 1970 are counted in eras of 400 years of the Gregorian calendar, each of
// 146097 days, from a year that starts in March, so that a leap day ends it.
struct tm* _gmtime64(const __time64_t* instant) {
    static struct tm universal;
    long long days = *instant / kSecondsPerDay;
    long long seconds = *instant % kSecondsPerDay;
    if (seconds < 0) {
        seconds += kSecondsPerDay;
        --days;
    }
    // 1970-01-01 was a Thursday.
    const long long weekday = (days % 7 + 11) % 7;
    const long long shifted = days + 719468;
    const long long era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
    const long long dayOfEra = shifted - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long monthFromMarch = (5 * dayOfYear + 2) / 153;
    const long long month = monthFromMarch < 10 ? monthFromMarch + 2 : monthFromMarch - 10;
    const long long year = yearOfEra + era * 400 + (month < 2 ? 1 : 0);
    if (year - 1900 > INT_MAX || year - 1900 < INT_MIN) {
        errno = EOVERFLOW;
        return NULL;
    }
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    static const int kDaysBeforeMonth[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    universal.tm_sec = (int)(seconds % 60);
    universal.tm_min = (int)(seconds / 60 % 60);
    universal.tm_hour = (int)(seconds / 3600);
    universal.tm_mday = (int)(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
    universal.tm_mon = (int)month;
    universal.tm_year = (int)(year - 1900);
    universal.tm_wday = (int)weekday;
    universal.tm_yday = kDaysBeforeMonth[month] + universal.tm_mday - 1 + (leap && month > 1 ? 1 : 0);
    universal.tm_isdst = 0;
    return &universal;
}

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
// writes %x %X; %Z as TZ names the zone, and nothing for a time that does
// not say whether it is summer time. E and O, which change nothing in that
// locale, are left out.
static size_t convert(char conversion, const struct tm* time, char* piece) {
    if (conversion == 'Z' && time->tm_isdst < 0) {
        piece[0] = '\0';
        return 0;
    }
    if (conversion == 'Z' && talvenorzv_zone_name(time->tm_isdst > 0, piece, kPieceSize)) {
        return strlen(piece);
    }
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
