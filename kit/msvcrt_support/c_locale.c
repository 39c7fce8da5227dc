#include "c_locale.h"

// Never released: the module has no code that runs at unload, and the one
// locale of each load is small.
static _locale_t cLocale;

_locale_t talvenorzv_c_locale(void) {
    _locale_t locale = __atomic_load_n(&cLocale, __ATOMIC_ACQUIRE);
    if (locale != NULL) {
        return locale;
    }
    _locale_t made = _create_locale(LC_ALL, "C");
    _locale_t expected = NULL;
    // Of two threads that make it at once, the first keeps its own.
    if (__atomic_compare_exchange_n(&cLocale, &expected, made, 0, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE)) {
        return made;
    }
    _free_locale(made);
    return expected;
}
