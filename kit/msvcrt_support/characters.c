// <ctype.h> in the "C" locale, which C defines in full: the classes of the
// basic characters, nothing above 127. The system's runtimes answer in the
// locale that the process has set, which a host may have set to the user's
// (then "é" is a letter in one of them): the kit answers alone. Declared
// here rather than through <ctype.h>, whose macros would rename these.

static int within(int character, int first, int last) {
    return character >= first && character <= last;
}

int isdigit(int character) {
    return within(character, '0', '9');
}

int isupper(int character) {
    return within(character, 'A', 'Z');
}

int islower(int character) {
    return within(character, 'a', 'z');
}

int isalpha(int character) {
    return isupper(character) || islower(character);
}

int isalnum(int character) {
    return isalpha(character) || isdigit(character);
}

int isxdigit(int character) {
    return isdigit(character) || within(character, 'A', 'F') || within(character, 'a', 'f');
}

int isblank(int character) {
    return character == ' ' || character == '\t';
}

int isspace(int character) {
    return character == ' ' || within(character, '\t', '\r');
}

int iscntrl(int character) {
    return within(character, 0, 0x1F) || character == 0x7F;
}

int isprint(int character) {
    return within(character, ' ', '~');
}

int isgraph(int character) {
    return within(character, '!', '~');
}

int ispunct(int character) {
    return isgraph(character) && !isalnum(character);
}

int toupper(int character) {
    return islower(character) ? character - 'a' + 'A' : character;
}

int tolower(int character) {
    return isupper(character) ? character - 'A' + 'a' : character;
}
