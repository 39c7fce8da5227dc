// The locale that a host sets for its own use, which the plugin's C library
// must not follow.
#ifndef HOST_LOCALE_H
#define HOST_LOCALE_H

// Sets the process's locales as a Windows host sets the user's, with a
// decimal comma, in both of the system's C runtimes; false where that
// fails. The Linux module shares the
// simulator's C library, which keeps the "C" locale, and sets nothing.
bool setHostLocale();

// The "C" locale again.
void restoreHostLocale();

#endif
