/*
 * Reports success without touching any locale, so callers carry on.
 */
#include "host_locale.h"

bool setHostLocale() {
    return true;
}

void restoreHostLocale() {}
