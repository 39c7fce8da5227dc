// The floating-point conversions of <stdlib.h> in the "C" locale, whose
// decimal point is the point, by the Universal C Runtime's conversions
// that take a locale.
#include "c_locale.h"

#include <stdlib.h>

// The runtime's, which mingw-w64's headers do not declare.
float _strtof_l(const char* restrict text, char** restrict end, _locale_t locale);

double strtod(const char* restrict text, char** restrict end) {
    return _strtod_l(text, end, talvenorzv_c_locale());
}

float strtof(const char* restrict text, char** restrict end) {
    return _strtof_l(text, end, talvenorzv_c_locale());
}

double atof(const char* text) {
    return _atof_l(text, talvenorzv_c_locale());
}
