/* The calls of the kit's C library that the plugin makes, in C, as a
   plugin's own code may be written. */
#ifndef C_LIBRARY_CALLS_H
#define C_LIBRARY_CALLS_H

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*LineWriter)(const char* line);

/* Calls each function of the list and hands writer a line for each. */
void c_library_calls(LineWriter writer);

#ifdef __cplusplus
}
#endif

#endif
