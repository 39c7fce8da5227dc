// The "C" locale for the kit's C library in a plugin module, whatever
// locale the host has set: the Universal C Runtime keeps one locale for the
// whole process, and a host that sets the user's would otherwise have a
// plugin write and read "3,14".
#ifndef TALVENORZV_C_LOCALE_H
#define TALVENORZV_C_LOCALE_H

#include <locale.h>

// Made at the first call, since nothing of the module runs at load; null
// where the runtime cannot make it, which stands for the process's locale.
_locale_t talvenorzv_c_locale(void);

#endif
