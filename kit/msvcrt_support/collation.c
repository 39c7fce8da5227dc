// strcoll and strxfrm in the "C" locale, where collating is comparing the
// bytes: the system's runtimes collate in the locale that the process has
// set, which a host may have set to the user's.
#include <string.h>

int strcoll(const char* left, const char* right) {
    return strcmp(left, right);
}

size_t strxfrm(char* restrict destination, const char* restrict source, size_t size) {
    const size_t length = strlen(source);
    if (length < size) {
        memcpy(destination, source, length + 1);
    }
    return length;
}
