// Every object that uses floating point refers to _fltused, by which
// Microsoft's C runtime pulls in its floating-point support. msvcrt.dll has
// that support built in, so the name only needs to exist.
int _fltused = 0;
