/* Built by the platform's other C compiler: clang on Linux, mingw-w64's
   GCC for Windows. */
int foreignAnswer(void) {
    return 42;
}
