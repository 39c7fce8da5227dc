// The conversions of <stdlib.h> and <inttypes.h> in the "C" locale, whose
// decimal point is the point and whose spaces are the basic ones, by the
// Universal C Runtime's conversions that take a locale.
// Declared here rather than through <stdlib.h>, whose inline atoll would
// clash with the one below.
#include "c_locale.h"

#include <errno.h>
#include <stdbool.h>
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

// After "nan" C reads an n-char-sequence in parentheses as part of the
// number; Wine's runtime stops before the parenthesis.
static char* after_not_a_number(char* stop) {
    if (*stop != '(') {
        return stop;
    }
    char* at = stop + 1;
    while ((*at >= '0' && *at <= '9') || (*at >= 'a' && *at <= 'z') || (*at >= 'A' && *at <= 'Z') || *at == '_') {
        ++at;
    }
    return *at == ')' ? at + 1 : stop;
}

static void set_end(char** end, char* stop) {
    if (end != NULL) {
        *end = stop;
    }
}

double strtod(const char* restrict text, char** restrict end) {
    char* stop = NULL;
    const double value = _strtod_l(text, &stop, talvenorzv_c_locale());
    set_end(end, __builtin_isnan(value) ? after_not_a_number(stop) : stop);
    return value;
}

float strtof(const char* restrict text, char** restrict end) {
    char* stop = NULL;
    const float value = _strtof_l(text, &stop, talvenorzv_c_locale());
    set_end(end, __builtin_isnan(value) ? after_not_a_number(stop) : stop);
    return value;
}

double atof(const char* text) {
    return _atof_l(text, talvenorzv_c_locale());
}

// C knows the bases 0 and 2 to 36; the runtime ends the process on any
// other, where the Linux module converts nothing, leaves the end alone and
// sets EINVAL.
static bool is_known_base(int base) {
    if (base == 0 || (base >= 2 && base <= 36)) {
        return true;
    }
    errno = EINVAL;
    return false;
}

// C reads "0x" with no hexadecimal digit after it as the number 0 followed
// by the x; the runtime reads no number there.
static char* integer_end(const char* text, char* stop, int base) {
    if (stop != text || (base != 0 && base != 16)) {
        return stop;
    }
    const char* at = text;
    while (*at == ' ' || (*at >= '\t' && *at <= '\r')) {
        ++at;
    }
    if (*at == '+' || *at == '-') {
        ++at;
    }
    return at[0] == '0' && (at[1] == 'x' || at[1] == 'X') ? (char*)at + 1 : stop;
}

long strtol(const char* restrict text, char** restrict end, int base) {
    if (!is_known_base(base)) {
        return 0;
    }
    char* stop = NULL;
    const long value = _strtol_l(text, &stop, base, talvenorzv_c_locale());
    set_end(end, integer_end(text, stop, base));
    return value;
}

unsigned long strtoul(const char* restrict text, char** restrict end, int base) {
    if (!is_known_base(base)) {
        return 0;
    }
    char* stop = NULL;
    const unsigned long value = _strtoul_l(text, &stop, base, talvenorzv_c_locale());
    set_end(end, integer_end(text, stop, base));
    return value;
}

long long strtoll(const char* restrict text, char** restrict end, int base) {
    if (!is_known_base(base)) {
        return 0;
    }
    char* stop = NULL;
    const long long value = _strtoll_l(text, &stop, base, talvenorzv_c_locale());
    set_end(end, integer_end(text, stop, base));
    return value;
}

unsigned long long strtoull(const char* restrict text, char** restrict end, int base) {
    if (!is_known_base(base)) {
        return 0;
    }
    char* stop = NULL;
    const unsigned long long value = _strtoull_l(text, &stop, base, talvenorzv_c_locale());
    set_end(end, integer_end(text, stop, base));
    return value;
}

intmax_t strtoimax(const char* restrict text, char** restrict end, int base) {
    if (!is_known_base(base)) {
        return 0;
    }
    char* stop = NULL;
    const intmax_t value = _strtoimax_l(text, &stop, base, talvenorzv_c_locale());
    set_end(end, integer_end(text, stop, base));
    return value;
}

uintmax_t strtoumax(const char* restrict text, char** restrict end, int base) {
    if (!is_known_base(base)) {
        return 0;
    }
    char* stop = NULL;
    const uintmax_t value = _strtoumax_l(text, &stop, base, talvenorzv_c_locale());
    set_end(end, integer_end(text, stop, base));
    return value;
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
