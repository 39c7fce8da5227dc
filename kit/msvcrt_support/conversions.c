// The conversions of <stdlib.h> and <inttypes.h> in the "C" locale, whose
// decimal point is the point and whose spaces are the basic ones, by the
// Universal C Runtime's conversions that take a locale.
// Declared here rather than through <stdlib.h>, whose inline atoll would
// clash with the one below.
#include "c_locale.h"

#include <stdint.h>

// The runtime's.
double _strtod_l(const char* restrict text, char** restrict end, _locale_t locale);
float _strtof_l(const char* restrict text, char** restrict end, _locale_t locale);
long _strtol_l(const char* restrict text, char** restrict end, int base, _locale_t locale);
unsigned long _strtoul_l(const char* restrict text, char** restrict end, int base, _locale_t locale);
long long _strtoll_l(const char* restrict text, char** restrict end, int base, _locale_t locale);
unsigned long long _strtoull_l(const char* restrict text, char** restrict end, int base, _locale_t locale);
intmax_t _strtoimax_l(const char* restrict text, char** restrict end, int base, _locale_t locale);
uintmax_t _strtoumax_l(const char* restrict text, char** restrict end, int base, _locale_t locale);
double _atof_l(const char* text, _locale_t locale);
int _atoi_l(const char* text, _locale_t locale);
long _atol_l(const char* text, _locale_t locale);
long long _atoll_l(const char* text, _locale_t locale);

double strtod(const char* restrict text, char** restrict end) {
    return _strtod_l(text, end, talvenorzv_c_locale());
}

float strtof(const char* restrict text, char** restrict end) {
    return _strtof_l(text, end, talvenorzv_c_locale());
}

double atof(const char* text) {
    return _atof_l(text, talvenorzv_c_locale());
}

long strtol(const char* restrict text, char** restrict end, int base) {
    return _strtol_l(text, end, base, talvenorzv_c_locale());
}

unsigned long strtoul(const char* restrict text, char** restrict end, int base) {
    return _strtoul_l(text, end, base, talvenorzv_c_locale());
}

long long strtoll(const char* restrict text, char** restrict end, int base) {
    return _strtoll_l(text, end, base, talvenorzv_c_locale());
}

unsigned long long strtoull(const char* restrict text, char** restrict end, int base) {
    return _strtoull_l(text, end, base, talvenorzv_c_locale());
}

intmax_t strtoimax(const char* restrict text, char** restrict end, int base) {
    return _strtoimax_l(text, end, base, talvenorzv_c_locale());
}

uintmax_t strtoumax(const char* restrict text, char** restrict end, int base) {
    return _strtoumax_l(text, end, base, talvenorzv_c_locale());
}

int atoi(const char* text) {
    return _atoi_l(text, talvenorzv_c_locale());
}

long atol(const char* text) {
    return _atol_l(text, talvenorzv_c_locale());
}

long long atoll(const char* text) {
    return _atoll_l(text, talvenorzv_c_locale());
}

// What mingw-w64's inline atoll calls in an optimised C build.
long long _atoi64(const char* text) {
    return atoll(text);
}
