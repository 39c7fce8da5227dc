// isblank, C99's, which msvcrt.dll lacks and the Universal C Runtime
// answers in the process's locale, which a host may have set: in the "C"
// locale the blank characters are the space and the tab alone.
#include <ctype.h>

int isblank(int character) {
    return character == ' ' || character == '\t';
}
