// localtime and mktime for plugin modules, for any instant whose year an
// int holds, as the Linux module has them: the runtime's own answer null
// and -1 before 1970 and from 3000 on. Within those years the runtime's
// answer stands, with Windows' rules of the zone for each year; outside
// them the instant or the date is moved by whole eras of 400 years of the
// Gregorian calendar (146097 days, a whole number of weeks, so that every
// date keeps its weekday) into years that the runtime answers, and the
// year is moved back, so that a zone's rules are those of its last years.
#include <windows.h>
#include <errno.h>
#include <limits.h>
#include <stdbool.h>
#include <time.h>

enum { kSecondsPerDay = 86400, kYearsPerEra = 400 };
static const long long kSecondsPerEra = 146097LL * kSecondsPerDay;
// 3000-01-01 00:00:00 UTC: the runtime answers the instants before it.
static const long long kRuntimeEnd = 32503680000LL;

static long long floor_divide(long long value, long long divisor) {
    return value / divisor - (value % divisor < 0 ? 1 : 0);
}

static bool holds_year(long long year) {
    return year - 1900 >= INT_MIN && year - 1900 <= INT_MAX;
}

// A day's margin at either end keeps the local times of every zone within
// the years that the runtime answers.
struct tm* _localtime64(const __time64_t* instant) {
    static struct tm local;
    long long eras = 0;
    __time64_t inRange = *instant;
    if (*instant < kSecondsPerDay || *instant >= kRuntimeEnd - kSecondsPerDay) {
        // Into the second era after 1970, 2370 to 2770.
        eras = floor_divide(*instant, kSecondsPerEra) - 1;
        inRange = *instant - floor_divide(*instant, kSecondsPerEra) * kSecondsPerEra + kSecondsPerEra;
    }
    if (_localtime64_s(&local, &inRange) != 0) {
        return NULL;
    }
    const long long year = local.tm_year + 1900LL + eras * kYearsPerEra;
    if (!holds_year(year)) {
        errno = EOVERFLOW;
        return NULL;
    }
    local.tm_year = (int)(year - 1900);
    return &local;
}

typedef __time64_t (*MakeTime)(struct tm*);

// The runtime's own mktime, which this one replaces under its name: found
// in the runtime's module, the one that holds its localtime.
static MakeTime runtime_mktime(void) {
    static MakeTime found;
    HMODULE runtime = NULL;
    if (found == NULL &&
        GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           (LPCWSTR)(ULONG_PTR)_localtime64_s, &runtime)) {
        found = (MakeTime)GetProcAddress(runtime, "_mktime64");
    }
    return found;
}

__time64_t _mktime64(struct tm* time) {
    const MakeTime make = runtime_mktime();
    if (make == NULL) {
        errno = EINVAL;
        return -1;
    }
    // The month's overflow counts in the year that decides the era.
    const long long year = 1900LL + time->tm_year + floor_divide(time->tm_mon, 12);
    // On a copy, which a date that the runtime refuses leaves as it was.
    if (year > 1970 && year < 3000) {
        struct tm attempt = *time;
        const __time64_t made = make(&attempt);
        if (made != -1) {
            *time = attempt;
            return made;
        }
    }
    // Into the years from 2400 to 2800.
    const long long eras = floor_divide(year - 2400, kYearsPerEra);
    struct tm inRange = *time;
    inRange.tm_year = (int)(year - eras * kYearsPerEra - 1900);
    inRange.tm_mon = (int)(time->tm_mon - floor_divide(time->tm_mon, 12) * 12);
    const __time64_t made = make(&inRange);
    if (made == -1) {
        return -1;
    }
    const long long madeYear = inRange.tm_year + 1900LL + eras * kYearsPerEra;
    if (!holds_year(madeYear)) {
        errno = EOVERFLOW;
        return -1;
    }
    inRange.tm_year = (int)(madeYear - 1900);
    *time = inRange;
    return made + eras * kSecondsPerEra;
}
