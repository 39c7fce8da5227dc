/* Calls every function of the kit's C library and writes what each gave,
   one line at a time, so that the Linux module and the DLL can be compared
   by their transcripts. The values are chosen to have one right answer:
   exact results are written in full, the others to 12 digits, within what
   two careful mathematics libraries share, and a NaN by its name alone,
   since C leaves its sign open. %a is given a precision, and no value
   formatted ends exactly halfway between two results (writing-a-plugin.md
   says why). long holds 32 bits in the DLL and 64 in
   the Linux module, so its values fit in 32. */
#include "c_library_calls.h"

#include <assert.h>
#include <ctype.h>
#include <errno.h>
#include <float.h>
#include <inttypes.h>
#include <limits.h>
#include <math.h>
#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

/* msvcrt's name, which plugins of earlier kits called on Windows, formats
   as C99's snprintf does. */
#ifdef _WIN32
#define compatibleSnprintf _snprintf
#else
/* Elsewhere the name stands for snprintf itself, so the line printed for _snprintf below has to
   come out the same on both sides. */
#define compatibleSnprintf snprintf
#endif

/* The receiver of the transcript, which say calls for each finished line. c_library_calls sets it
   before the first section runs; until then it is null, so no section may be called on its own
   before that. */
static LineWriter writeLine;

/* Read at run time, so that no compiler warns of the cuts it is for. */
static const char* volatile longText = "abcdefghijkl";

/* Formats one transcript line with the library's own vsnprintf and hands it to writeLine without a
   newline. The text sits in a local array, so a writer that wants to keep it has to copy it. A
   line of more than 511 characters is cut, which bounds what a section may put into one call. */
static void say(const char* format, ...) {
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    writeLine(line);
}

/* A double to 12 significant digits, or its class where it has no digits. */
static const char* approximately(double value, char* text, size_t size) {
    /* Infinities need no case of their own: they go through %.12g and come out as inf or -inf. */
    if (isnan(value)) {
        snprintf(text, size, "nan");
    } else {
        snprintf(text, size, "%.12g", value);
    }
    /* Answering the caller's buffer lets the call stand among the arguments of say. Two such calls
       in one say need two buffers, or both would show the text written last. */
    return text;
}

/* A float to 6 significant digits, or its class. */
static const char* approximatelyFloat(float value, char* text, size_t size) {
    if (isnan(value)) {
        snprintf(text, size, "nan");
    } else {
        snprintf(text, size, "%.6g", (double)value);
    }
    return text;
}

/* For results that are not exact. A float result passed here is widened without loss, and 12
   digits are enough to show a difference in its last bit. */
static void sayApproximately(const char* name, double value) {
    char text[64];
    say("%s = %s", name, approximately(value, text, sizeof text));
}

static void formatting(void) {
    char buffer[128];
    /* The extremes of each type make a length modifier that is read too narrow visible, since the
       upper half of the digits would be lost. (size_t)-1 wraps to the greatest size_t. */
    say("%%zu %zu, %%lld %lld, %%llu %llu", (size_t)-1, LLONG_MIN, ULLONG_MAX);
    /* The small types arrive as int, and the hh and h modifiers convert them back before they are
       printed. */
    say("%%hhd %hhd, %%hd %hd, %%jd %jd, %%td %td", (signed char)-128, (short)-32768, (intmax_t)INTMAX_MIN,
        (ptrdiff_t)-5);
    say("PRId64 %" PRId64 ", PRIu32 %" PRIu32 ", PRIx64 %" PRIx64 ", PRIX8 %" PRIX8, INT64_MIN, UINT32_MAX, UINT64_MAX,
        (uint8_t)0xAB);
    /* The exponent has at least two digits and more only where it needs them: 1e5 gives
       1.000000e+05, 1e300 gives 1.000000e+300, and 12345.0 without decimals gives 1e+04. */
    say("%%e %e, %%E %E, %%.0e %.0e, %%e %e", 1e5, 1.5e-7, 12345.0, 1e300);
    /* %g changes to the exponent form below 1e-4 and from the precision upwards: 0.0001 stays as
       it is, 0.00001 becomes 1e-05 and 123456789.0 becomes 1.23457e+08. The # keeps trailing
       zeros, so 1.0 gives 1.00000. */
    say("%%g %g, %%g %g, %%g %g, %%G %G, %%#g %#g", 0.0001, 0.00001, 123456789.0, 1e-20, 1.0);
    /* Rounding goes by the stored binary value, not by the decimal in the source: 2.675 is stored
       slightly below itself and gives 2.67, while 2.5000001 lies above the half and gives 3. */
    say("%%f %f, %%.3f %.3f, %%.2f %.2f, %%.0f %.0f", 1e20, 2.0005, 2.675, 2.5000001);
    /* The digits past the 17th have to come from the exact binary value, which gives
       0.10000000000000000555, and not from padding with zeros. */
    say("%%.20f %.20f", 0.1);
    /* Values exactly halfway between two results of their precision round
       to the even one, and the extremes keep every digit that they have. */
    static const struct {
        /* The format is not a literal where it is used, so the compiler cannot check it against
           its argument: a row must hold exactly one conversion, and that for a double. Among the
           ties, 0.125 with %.2f gives 0.12 and 0.375 gives 0.38, each ending in an even digit. */
        const char* format;
        double value;
    } rounded[] = {
        {"%g", 376.3125},
        {"%.0f", 0.5},
        {"%.0f", 1.5},
        {"%.0f", 2.5},
        {"%.2f", 0.125},
        {"%.2f", 0.375},
        {"%.1f", -0.25},
        {"%.3f", 1.0005},
        {"%.1e", 1.25},
        {"%.0e", 2.5},
        {"%.3g", 2675.0},
        {"%.4g", 0.00012345},
        {"%.1a", 1.03125},
        {"%.1a", 1.09375},
        {"%.0f", 1e23},
        {"%.3e", DBL_MAX},
        {"%.0f", DBL_MAX},
        {"%.20e", DBL_MIN},
        {"%.3e", 4.9e-324},
        {"%.17g", 4.9e-324},
        {"%.0f", 2251799813685248.5},
        {"%.0f", 2251799813685249.5},
        {"%g", 1e-5},
        {"%#.0f", 0.5},
    };
    for (size_t index = 0; index < sizeof rounded / sizeof rounded[0]; ++index) {
        /* DBL_MAX with %.0f has 309 digits, so a usual line buffer would cut it. With the format
           and the value before it the line still fits the 512 bytes of say. */
        char text[400];
        snprintf(text, sizeof text, rounded[index].format, rounded[index].value);
        say("%s of %.17g: %s", rounded[index].format, rounded[index].value, text);
    }
    say("%%.17g %.17g, %%.17g %.17g", 0.1, DBL_MAX);
    /* 13 hexadecimal digits hold the 52 fraction bits of a double, so 0.1 shows exactly as
       0x1.999999999999ap-4. With three digits, 1/3 is rounded to 0x1.555p-2. */
    say("%%.13a %.13a, %%.13a %.13a, %%.3a %.3a", 1.0, 0.1, 1.0 / 3.0);
    say("%%f %f, %%f %f, %%e %e", INFINITY, -INFINITY, nan(""));
    /* %*d takes its width, 6, from the arguments before the value 42. A precision on an integer
       sets the least number of digits, so 7 gives 007. */
    say("[%5d] [%-5d] [%05d] [%+d] [% d] [%*d] [%.3d]", 42, 42, 42, 42, 42, 6, 42, 7);
    /* A precision on %s cuts the text before the width pads it: %5.2s of "xyz" gives three blanks
       and xy. */
    say("[%x] [%X] [%#x] [%o] [%#o] [%c] [%%] [%5.2s] [%-4s] [%.1s]", 255u, 255u, 255u, 8u, 8u, 'A', "xyz", "ab", "cd");
    say("%%u %u, %%lu %lu, %%ld %ld", UINT_MAX, 4294967295ul, -2147483647l);

    /* Cut: the text ends in a NUL within the size, and the answer is the
       length that the whole text would have had. */
    char small[8];
    /* The filling shows in the output if a call ends its text in the wrong place. Here 12
       characters meet 8 bytes: the answer is 12, the text abcdefg and the NUL at 7. */
    memset(small, '#', sizeof small);
    int length = snprintf(small, sizeof small, "%s", longText);
    say("snprintf cut: %d \"%s\" NUL at %d", length, small, (int)(strchr(small, '\0') - small));
    /* With size 0 nothing is written and the buffer may be null, which is how a caller measures a
       text first. The answer is 9, for 12345-abc. */
    say("snprintf to nothing: %d", snprintf(NULL, 0, "%d-%s", 12345, "abc"));
    memset(small, '#', sizeof small);
    /* One byte has room for the NUL alone, so the text is empty while the answer is still 12. */
    length = snprintf(small, 1, "%s", longText);
    say("snprintf into one byte: %d \"%s\"", length, small);
    memset(small, '#', sizeof small);
    length = compatibleSnprintf(small, sizeof small, "%s", longText);
    say("_snprintf cut: %d \"%s\" NUL at %d", length, small, (int)(strchr(small, '\0') - small));

    length = sprintf(buffer, "%s %d %.2f", "sprintf", -3, 0.126);
    say("%s (%d)", buffer, length);

    /* %n stores the count of what the whole text holds so far, also beyond
       a cut, with the arguments before and after it in their places. */
    int counted = -1;
    /* The counters start at values that the conversions below do not store, so a store that is
       left out shows. */
    signed char countedSmall = -1;
    long long countedWide = -1;
    size_t countedSize = 0;
    memset(small, '#', sizeof small);
    /* The text passes 4 characters after abcd, 9 after -+2.2, 15 after the 7 padded to five places
       and 16 after the percent sign, and those are the four counts. The full length is 17,
       although small holds only abcd-+2. A formatter that stopped at the cut would give smaller
       counts. */
    length = snprintf(small, sizeof small, "%s%n-%+.1f%hhn|%*d%lln%%%zn.", "abcd", &counted, 2.25, &countedSmall, 5, 7,
                      &countedWide, &countedSize);
    say("snprintf %%n: %d \"%s\" counts %d %d %lld %zu", length, small, counted, countedSmall, countedWide,
        countedSize);
    length = sprintf(buffer, "%n%s%n", &counted, "xy", &countedSmall);
    say("sprintf %%n: %d \"%s\" counts %d %d", length, buffer, counted, countedSmall);
}

static void scanning(void) {
    int whole = 0;
    int consumed = 0;
    char word[16] = "";
    double real = 0.0;
    unsigned int hex = 0;
    long long large = 0;
    size_t count = 0;
    unsigned char byte = 0;
    char rest[16] = "";
    /* Eight fields are assigned, and %n is not counted among them. The widths of 15 leave a byte
       for the NUL in the arrays of 16. The blank before %15[^,] is needed because that conversion,
       unlike the others, does not skip blanks itself. It stops before the comma, so consumed is
       44. */
    int fields = sscanf("  -42 lamp 2.5e3 ff 123456789012 77 200 tail,end", "%d %15s %lf %x %lld %zu %hhu %15[^,]%n",
                        &whole, word, &real, &hex, &large, &count, &byte, rest, &consumed);
    say("sscanf %d: %d %s %.1f %u %lld %zu %u [%s] %d", fields, whole, word, real, hex, large, count, byte, rest,
        consumed);
    double hexadecimal = 0.0;
    double infinite = 0.0;
    double notANumber = 0.0;
    int integer = 0;
    /* %lf takes hexadecimal floats, inf and nan as strtod does, and 0x1.8p3 is 1.5 times 8, or 12.
       %i finds the base from the prefix, so 0x1F gives 31. */
    fields = sscanf("0x1.8p3 inf nan 0x1F", "%lf %lf %lf %i", &hexadecimal, &infinite, &notANumber, &integer);
    say("sscanf %d: %g %g %s %d", fields, hexadecimal, infinite, isnan(notANumber) ? "nan" : "?", integer);
    /* Input that ends before the first conversion answers EOF and not 0, and whole keeps its
       value. */
    say("sscanf on empty text: %d", sscanf("", "%d", &whole));
    /* The x fails to match the second %d, which ends the scan with the one field read so far, so
       the answer is 1 and not EOF. */
    say("sscanf stops: %d", sscanf("12 x", "%d %d", &whole, &integer));
}

static void conversions(void) {
    char* end = NULL;
    const char* texts[] = {"  -12.5e-3xyz", "0x1.8p3", "inf", "-INFINITY", "nan",   "nan(n_char7)x",
                           "nan(",          "1e999",   ".5",  "abc",       "1e-300"};
    for (size_t index = 0; index < sizeof texts / sizeof texts[0]; ++index) {
        /* The library sets errno on an error but does not clear it on success, so an ERANGE from
           the row before would otherwise show up again. */
        errno = 0;
        const double value = strtod(texts[index], &end);
        /* Kept at once, since the formatting calls that follow may change errno before it is
           printed. */
        const int error = errno;
        char text[64];
        /* The count read shows how far the number reaches: 10 for the first text, its two blanks
           included, 12 for "nan(n_char7)x", but 3 for "nan(", whose parenthesis is never closed.
           For "abc" nothing is converted, and end stays at the start. */
        say("strtod(\"%s\") = %s, read %d, errno %s", texts[index], approximately(value, text, sizeof text),
            (int)(end - texts[index]),
            error == ERANGE ? "ERANGE"
            : error == 0    ? "0"
                            : "other");
    }
    errno = 0;
    /* The value fits a double but lies above FLT_MAX, so the result is infinite. Reading it as a
       double and narrowing it without a check would miss the ERANGE. */
    const float tooLarge = strtof("3.4e39", &end);
    say("strtof(\"3.4e39\") = %g, errno %s", (double)tooLarge, errno == ERANGE ? "ERANGE" : "0");
    /* Nine digits tell any two floats apart; the float nearest to 0.1 shows as 0.100000001. */
    say("strtof(\"0.1\") = %.9g", (double)strtof("0.1", NULL));
    /* Base 0 goes by the prefix: 0x1f is 31, and the leading 0 makes -0755 octal, which is -493.
       In base 36 z is worth 35, so zz is 35 * 36 + 35 = 1295. */
    say("strtol: %ld %ld %ld %ld", strtol("0x1f", NULL, 16), strtol("0x1f", NULL, 0), strtol("-0755", NULL, 0),
        strtol("zz", NULL, 36));
    errno = 0;
    /* An overflow answers the limit of long. The line names the limit instead of printing it,
       because its digits depend on the width of long. */
    const long over = strtol("99999999999999999999999", &end, 10);
    say("strtol overflow: %s, errno %s", over == LONG_MAX ? "LONG_MAX" : "?", errno == ERANGE ? "ERANGE" : "0");
    /* "0x" with no hexadecimal digit after it is the number 0, read up to the x. */
    const char* const prefixOnly = " -0xg";
    const long long prefixValue = strtoll(prefixOnly, &end, 0);
    /* The end lies just after the 0: 3 characters with the blank and the sign here, and 1 for "0X"
       below. */
    say("strtoll(\"%s\", 0) = %lld, read %d", prefixOnly, prefixValue, (int)(end - prefixOnly));
    const char* const prefixHexadecimal = "0X";
    const unsigned long prefixUnsigned = strtoul(prefixHexadecimal, &end, 16);
    say("strtoul(\"%s\", 16) = %lu, read %d", prefixHexadecimal, prefixUnsigned, (int)(end - prefixHexadecimal));
    /* A base that C does not know converts nothing and says so in errno. */
    static const int badBases[] = {1, -1, 37};
    for (size_t index = 0; index < sizeof badBases / sizeof badBases[0]; ++index) {
        errno = 0;
        const long value = strtol("12", NULL, badBases[index]);
        const int error = errno;
        /* Cleared again between the two calls, so that strtoull has to set EINVAL itself and
           cannot show what strtol left. */
        errno = 0;
        const unsigned long long unsignedValue = strtoull("12", NULL, badBases[index]);
        say("strtol base %d: %ld, errno %s; strtoull: %llu, errno %s", badBases[index], value,
            error == EINVAL ? "EINVAL" : "other", unsignedValue, errno == EINVAL ? "EINVAL" : "other");
    }
    /* The sign and leading blanks are accepted for an unsigned result too; 17 in base 8 is 15. */
    say("strtoul: %lu %lu", strtoul("4294967295", NULL, 10), strtoul("  +17", NULL, 8));
    say("strtoll: %lld %lld", strtoll("-9223372036854775808", NULL, 10), strtoll("7fffffffffffffff", NULL, 16));
    errno = 0;
    const unsigned long long unsignedLarge = strtoull("18446744073709551616", NULL, 10);
    say("strtoull overflow: %s, errno %s", unsignedLarge == ULLONG_MAX ? "ULLONG_MAX" : "?",
        errno == ERANGE ? "ERANGE" : "0");
    say("strtoimax %jd, strtoumax %ju", strtoimax("-123456789012", NULL, 10), strtoumax("123456789012", NULL, 10));
    /* These stop at the first character that does not belong to the number, here a and x, and have
       no way to report an error. */
    say("atoi %d, atol %ld, atoll %lld, atof %g", atoi("  -77abc"), atol("123456"), atoll("-9000000000"), atof("2.5x"));
}

/* Answers -1, 0 or 1 by comparing. Subtracting would be shorter but overflows for values far
   apart, such as INT_MAX and -1, and would then give a wrong order. qsort and bsearch must share
   it, since a search works only in the order that the sort made. */
static int compareInts(const void* left, const void* right) {
    const int a = *(const int*)left;
    const int b = *(const int*)right;
    return (a > b) - (a < b);
}

static void utilities(void) {
    int values[] = {42, -7, 19, 0, 88, -100, 5, 3};
    const size_t count = sizeof values / sizeof values[0];
    qsort(values, count, sizeof values[0], compareInts);
    char text[128] = "";
    for (size_t index = 0; index < count; ++index) {
        /* Appends at the present end of the text, with the room that is left as the size. */
        snprintf(text + strlen(text), sizeof text - strlen(text), "%s%d", index == 0 ? "" : " ", values[index]);
    }
    say("qsort: %s", text);
    const int present = 19;
    const int absent = 20;
    /* Both searches rely on the sorted array, in which 19 has moved from index 2 to index 5. The
       difference of the pointers counts elements, not bytes. */
    const int* found = bsearch(&present, values, count, sizeof values[0], compareInts);
    say("bsearch: 19 at %d, 20 %s", (int)(found - values),
        bsearch(&absent, values, count, sizeof values[0], compareInts) == NULL ? "absent" : "present");
    /* Division rounds towards zero and the remainder takes the sign of the dividend: -7 by 2 is -3
       with remainder -1, not -4 with remainder 1. */
    const div_t quotient = div(-7, 2);
    const ldiv_t longQuotient = ldiv(-2000000001l, 10l);
    const lldiv_t longLongQuotient = lldiv(-9000000000000000001ll, 10ll);
    const imaxdiv_t widestQuotient = imaxdiv(INTMAX_MIN, 7);
    say("div %d %d, ldiv %ld %ld, lldiv %lld %lld, imaxdiv %jd %jd", quotient.quot, quotient.rem, longQuotient.quot,
        longQuotient.rem, longLongQuotient.quot, longLongQuotient.rem, widestQuotient.quot, widestQuotient.rem);
    /* The arguments stop one short of the lowest value, whose magnitude the type cannot hold. */
    say("abs %d, labs %ld, llabs %lld, imaxabs %jd", abs(-5), labs(-2147483647l), llabs(LLONG_MIN + 1),
        imaxabs(-INTMAX_MAX));

    char* memory = malloc(16);
    char* cleared = calloc(4, 4);
    int allZero = cleared != NULL;
    /* Looks at all 16 bytes of the 4 times 4 asked for. The null test in the condition keeps a
       failed calloc from being read, and allZero is 0 already in that case. */
    for (size_t index = 0; cleared != NULL && index < 16; ++index) {
        allZero = allZero && cleared[index] == 0;
    }
    if (memory != NULL) {
        strcpy(memory, "grown");
    }
    char* grown = realloc(memory, 4096);
    say("malloc %s, calloc zeroed %s, realloc kept \"%s\"", memory != NULL ? "ok" : "null", allZero ? "yes" : "no",
        grown != NULL ? grown : "");
    /* A realloc that succeeds takes the old block over, and one that fails leaves it with the
       caller, so just one of the two pointers may be freed. */
    free(grown != NULL ? grown : memory);
    free(cleared);
    /* Holds, so it adds no line to the transcript; it is here to use the macro itself. With NDEBUG
       defined it compiles to nothing. */
    assert(count == 8);
}

static void strings(void) {
    char buffer[64];
    strcpy(buffer, "alpha");
    strcat(buffer, "-beta");
    /* The count limits the characters taken from the source, not the size of the buffer, and a NUL
       is added after them. The result is alpha-betaabcdef, 16 characters. */
    strncat(buffer, longText, 6);
    say("strcpy/strcat/strncat: %s (%zu)", buffer, strlen(buffer));
    char padded[8];
    memset(padded, '#', sizeof padded);
    /* Fills the rest of the field with NULs, so positions 2 and 7 print as 0 and not as the code
       of the filling. A source of 8 characters or more would leave no NUL at all. */
    strncpy(padded, "ab", sizeof padded);
    say("strncpy pads: %d %d", padded[2], padded[7]);
    /* C fixes only the sign of an unequal comparison, so these are reduced to 0 or 1. Equal texts
       give exactly 0, and the strncmp can be printed as it is. */
    say("strcmp %d %d, strncmp %d, memcmp %d", strcmp("abc", "abd") < 0, strcmp("b", "a") > 0,
        strncmp("abcX", "abcY", 3), memcmp("\x01\x02", "\x01\x03", 2) < 0);
    say("strcoll %d, strxfrm %zu", strcoll("apple", "banana") < 0, strxfrm(buffer, "xfrm", sizeof buffer));
    const char* text = "the quick brown fox";
    /* Each result is a pointer into text, so %s prints from the place found to the end: the last o
       gives ox, and the x found by strpbrk gives x. */
    say("strchr %s, strrchr %s, strstr %s, strpbrk %s", strchr(text, 'q'), strrchr(text, 'o'), strstr(text, "brown"),
        strpbrk(text, "xyz"));
    say("strspn %zu, strcspn %zu, memchr %s", strspn("aabbcx", "abc"), strcspn("hello, world", ",;"),
        (const char*)memchr(text, 'f', strlen(text)));
    char overlap[] = "0123456789";
    /* Source and target overlap, which memmove allows and memcpy does not. Copying forwards byte
       by byte would repeat 01; the right answer is 0101234789. */
    memmove(overlap + 2, overlap, 5);
    memcpy(buffer, overlap, sizeof overlap);
    say("memmove %s, memcpy %s", overlap, buffer);
    /* An array and not a pointer to a literal, because strtok writes a NUL over the separator that
       ends a token. */
    char tokens[] = " one,two;;three ";
    char words[64] = "";
    /* A null first argument continues where the last call stopped, a place that strtok remembers
       itself. Leading and repeated separators make no empty tokens, so the words are
       [one][two][three]. */
    for (char* token = strtok(tokens, " ,;"); token != NULL; token = strtok(NULL, " ,;")) {
        strcat(words, "[");
        strcat(words, token);
        strcat(words, "]");
    }
    say("strtok %s", words);
}

static void characters(void) {
    typedef int (*Class)(int);
    static const struct {
        const char* name;
        Class test;
    } classes[] = {
        {"isalnum", isalnum}, {"isalpha", isalpha}, {"isblank", isblank}, {"iscntrl", iscntrl},
        {"isdigit", isdigit}, {"isgraph", isgraph}, {"islower", islower}, {"isprint", isprint},
        {"ispunct", ispunct}, {"isspace", isspace}, {"isupper", isupper}, {"isxdigit", isxdigit},
    };
    for (size_t which = 0; which < sizeof classes / sizeof classes[0]; ++which) {
        int ascii = 0;
        int above = 0;
        /* The counts alone would miss a set of the same size with other members. The hash takes in
           each member in order; its unsigned arithmetic wraps at 32 bits by definition, so it is
           the same everywhere. */
        uint32_t hash = 0;
        for (int character = 0; character < 256; ++character) {
            /* C promises just a nonzero answer for a member, and libraries give different bits, so
               the value itself is not printed. */
            if (classes[which].test(character) != 0) {
                ascii += character < 128;
                above += character >= 128;
                hash = hash * 31 + (uint32_t)character;
            }
        }
        say("%s: %d in ASCII, %d above, hash %" PRIu32, classes[which].name, ascii, above, hash);
    }
    char cases[] = "Mixed Case 123";
    /* The cast matters where char is signed: a character above 127 would otherwise reach toupper
       as a negative number, which is outside its domain. */
    for (char* at = cases; *at != '\0'; ++at) {
        *at = (char)toupper((unsigned char)*at);
    }
    say("toupper %s", cases);
    for (char* at = cases; *at != '\0'; ++at) {
        *at = (char)tolower((unsigned char)*at);
    }
    say("tolower %s, toupper(0xE9) %#x, tolower(0xC9) %#x", cases, (unsigned)toupper(0xE9), (unsigned)tolower(0xC9));
}

static void limits(void) {
    say("CHAR_BIT %d, INT_MAX %d, LLONG_MAX %lld, SIZE_MAX %zu", CHAR_BIT, INT_MAX, LLONG_MAX, (size_t)SIZE_MAX);
    /* 17 digits for a double and 9 for a float identify the value exactly. The epsilon is a power
       of two, 2 to the -52, so its fraction digits are all zero. */
    say("DBL_EPSILON %.13a, DBL_MIN %.17g, FLT_MAX %.9g, DBL_DIG %d, FLT_MANT_DIG %d", DBL_EPSILON, DBL_MIN,
        (double)FLT_MAX, DBL_DIG, FLT_MANT_DIG);
    say("INT32_MIN %" PRId32 ", UINT16_MAX %" PRIu16 ", INTPTR_MAX %" PRIdPTR, INT32_MIN, (uint16_t)UINT16_MAX,
        INTPTR_MAX);
}

typedef double (*Unary)(double);
typedef float (*UnaryFloat)(float);

static void mathematics(void) {
    static const struct {
        const char* name;
        Unary function;
        UnaryFloat floatFunction;
        /* Serves both functions of the row, rounded to float for the second. The 1e-10 for expm1
           and log1p tests accuracy near zero: exp(1e-10) - 1 computed directly gives about
           1.00000008274e-10 where 1.00000000005e-10 is right. */
        double argument;
    } unary[] = {
        {"acos", acos, acosf, 0.5},    {"asin", asin, asinf, 0.5},        {"atan", atan, atanf, 2.0},
        {"cos", cos, cosf, 1.0},       {"sin", sin, sinf, 1.0},           {"tan", tan, tanf, 1.0},
        {"acosh", acosh, acoshf, 2.0}, {"asinh", asinh, asinhf, 2.0},     {"atanh", atanh, atanhf, 0.5},
        {"cosh", cosh, coshf, 1.5},    {"sinh", sinh, sinhf, 1.5},        {"tanh", tanh, tanhf, 0.5},
        {"exp", exp, expf, 2.5},       {"exp2", exp2, exp2f, 2.5},        {"expm1", expm1, expm1f, 1e-10},
        {"log", log, logf, 10.0},      {"log10", log10, log10f, 2.0},     {"log1p", log1p, log1pf, 1e-10},
        {"log2", log2, log2f, 10.0},   {"logb", logb, logbf, 1000.0},     {"cbrt", cbrt, cbrtf, -27.0},
        {"fabs", fabs, fabsf, -2.25},  {"sqrt", sqrt, sqrtf, 2.0},        {"erf", erf, erff, 0.5},
        {"erfc", erfc, erfcf, 2.0},    {"lgamma", lgamma, lgammaf, -2.5}, {"tgamma", tgamma, tgammaf, 4.5},
        {"ceil", ceil, ceilf, -2.5},   {"floor", floor, floorf, -2.5},    {"nearbyint", nearbyint, nearbyintf, 2.5},
        {"rint", rint, rintf, 3.5},    {"round", round, roundf, -2.5},    {"trunc", trunc, truncf, -2.7},
    };
    for (size_t index = 0; index < sizeof unary / sizeof unary[0]; ++index) {
        char text[64];
        char floatText[64];
        const double argument = unary[index].argument;
        /* The rows on a half tell the roundings apart: nearbyint(2.5) is 2 and rint(3.5) is 4, to
           the even neighbour in the default mode, while round(-2.5) is -3, away from zero. */
        say("%s(%g) = %s, %sf = %s", unary[index].name, argument,
            approximately(unary[index].function(argument), text, sizeof text), unary[index].name,
            approximatelyFloat(unary[index].floatFunction((float)argument), floatText, sizeof floatText));
    }
    /* fma rounds once, at the end. The double nearest to 0.1 lies a little above it, so ten times
       it less 1 leaves 2 to the -54; a product rounded first would be exactly 1 and leave 0. */
    say("sqrt(2) = %.17g, sqrtf(2) = %.9g, fma = %.13a", sqrt(2.0), (double)sqrtf(2.0f), fma(0.1, 10.0, -1.0));
    sayApproximately("atan2(1, -1)", atan2(1.0, -1.0));
    sayApproximately("atan2f(1, -1)", atan2f(1.0f, -1.0f));
    sayApproximately("pow(2, 0.5)", pow(2.0, 0.5));
    sayApproximately("powf(2, 10)", powf(2.0f, 10.0f));
    /* A negative base has a real power only for a whole exponent, and the double 1.0 / 3.0 is not
       whole, so this is a NaN, unlike cbrt of a negative number. */
    sayApproximately("pow(-8, 1/3)", pow(-8.0, 1.0 / 3.0));
    /* The result of fmod takes the sign of the first argument: -1.5 for (-7.5, 2) and 1.5 for
       (7.5, -2). */
    say("hypot %g, hypotf %g, fmod %g, fmodf %g", hypot(3.0, 4.0), (double)hypotf(5.0f, 12.0f), fmod(-7.5, 2.0),
        (double)fmodf(7.5f, -2.0f));
    /* remainder goes by the nearest whole quotient and not the truncated one: 7.5 / 2 is 3.75, so
       4 is used and -0.5 is left. copysign reads the sign of a negative zero too and gives -3. */
    say("remainder %g, remainderf %g, copysign %g, copysignf %g", remainder(7.5, 2.0), (double)remainderf(-7.5f, 2.0f),
        copysign(3.0, -0.0), (double)copysignf(3.0f, -1.0f));
    /* Steps of one unit in the last place. Below 1 the spacing is half of that above it, so the
       float step down gives 0x1.fffffep-1 and the one up 0x1.000002p+0. */
    say("nextafter %.13a, nextafterf %.6a, nexttoward %.13a, nexttowardf %.6a", nextafter(1.0, 2.0),
        (double)nextafterf(1.0f, 0.0f), nexttoward(1.0, 0.0L), (double)nexttowardf(1.0f, 2.0L));
    /* fdim answers 0 where the first argument is the smaller one, and fmax passes over a NaN, so
       it gives -1. */
    say("fdim %g %g, fmax %g, fmin %g, fmaxf %g, fminf %g", fdim(5.0, 3.0), (double)fdimf(3.0f, 5.0f),
        fmax(-1.0, nan("")), fmin(2.0, -3.0), (double)fmaxf(1.0f, 2.0f), (double)fminf(1.0f, 2.0f));
    say("fmaf %g", (double)fmaf(2.0f, 3.0f, 4.0f));
    int exponent = 0;
    /* The mantissa lies in 0.5 up to but not including 1: 48 is 0.75 times 2 to the 6, and -0.375
       is -0.75 times 2 to the -1. */
    const double mantissa = frexp(48.0, &exponent);
    int floatExponent = 0;
    const float floatMantissa = frexpf(-0.375f, &floatExponent);
    say("frexp %g %d, frexpf %g %d, ldexp %g, ldexpf %g", mantissa, exponent, (double)floatMantissa, floatExponent,
        ldexp(0.75, 4), (double)ldexpf(0.75f, -2));
    say("scalbn %g, scalbnf %g, scalbln %g, scalblnf %g", scalbn(1.5, 3), (double)scalbnf(1.5f, -1), scalbln(1.0, 10l),
        (double)scalblnf(1.0f, -3l));
    double whole = 0.0;
    float floatWhole = 0.0f;
    /* Both parts carry the sign of the argument: -0.75 and -3. */
    const double fraction = modf(-3.75, &whole);
    const float floatFraction = modff(2.5f, &floatWhole);
    say("modf %g %g, modff %g %g", fraction, whole, (double)floatFraction, (double)floatWhole);
    int quotient = 0;
    int floatQuotient = 0;
    const double rest = remquo(10.0, 3.0, &quotient);
    const float floatRest = remquof(-10.0f, 3.0f, &floatQuotient);
    /* C promises only the low three bits of the quotient and its sign, so the rest is cut off. For
       the negative one % 8 is used, which keeps -3 as it is, where & 7 would turn it into 5. */
    say("remquo %g %d, remquof %g %d", rest, quotient & 7, (double)floatRest, floatQuotient % 8);
    say("ilogb %d, ilogbf %d", ilogb(1000.0), ilogbf(0.125f));
    /* These round a half to the even neighbour, giving 2, 4 and -2. 1e10 is exact as a float but
       too big for a long of 32 bits, so it goes to the long long function. */
    say("lrint %ld, lrintf %ld, llrint %lld, llrintf %lld", lrint(2.5), lrintf(3.5f), llrint(-2.5), llrintf(1e10f));
    /* Unlike the line above, a half goes away from zero: 3, -4 and -3. */
    say("lround %ld, lroundf %ld, llround %lld, llroundf %lld", lround(2.5), lroundf(-3.5f), llround(-2.5),
        llroundf(1e10f));
    say("nan %s, nanf %s", isnan(nan("")) ? "nan" : "?", isnan(nanf("")) ? "nan" : "?");
    /* One value for each class and sign of interest; DBL_MIN / 4.0 lies below the normal range and
       is subnormal. The whole line takes 105 characters, so more values would soon need a larger
       classes array. */
    const double values[] = {0.0, -0.0, 1.0, DBL_MIN / 4.0, INFINITY, -INFINITY, NAN};
    char classes[128] = "";
    for (size_t index = 0; index < sizeof values / sizeof values[0]; ++index) {
        const double value = values[index];
        const int class = fpclassify(value);
        /* The class and the four macros are written side by side, so a disagreement shows: -0.0
           gives zero+finite+signed. The sign of a NaN is not asked. */
        snprintf(classes + strlen(classes), sizeof classes - strlen(classes), "%s%s%s%s%s%s", index == 0 ? "" : " ",
                 class == FP_ZERO        ? "zero"
                 : class == FP_NORMAL    ? "normal"
                 : class == FP_SUBNORMAL ? "subnormal"
                 : class == FP_INFINITE  ? "infinite"
                                         : "nan",
                 isfinite(value) ? "+finite" : "", isinf(value) ? "+inf" : "", isnormal(value) ? "+normal" : "",
                 !isnan(value) && signbit(value) ? "+signed" : "");
    }
    say("classes: %s", classes);
    /* The values that the macros answer, as a plugin may write them. */
    const double notANumber = nan("");
    const double infinite = HUGE_VAL;
    say("isnan %d %d %d, isinf %d %d %d %d", isnan(notANumber), isnan((float)notANumber), isnan(1.0), isinf(-infinite),
        isinf(infinite), isinf((float)-infinite), isinf(1.0));
    /* isnan and signbit are reduced to 0 or 1 here, since C promises no particular nonzero value.
       Comparing with a NaN through isunordered gives an answer without an exception. */
    say("isnan(float) %d, signbit(float) %d, isgreater %d, isless %d, isunordered %d", isnan(nanf("")) != 0,
        signbit(-1.0f) != 0, isgreater(2.0, 1.0), isless(2.0, 1.0), isunordered(1.0, NAN));
    /* Three kinds of failure: no real result (a NaN), a pole (minus infinity) and an overflow
       (infinity). */
    const double domain = sqrt(-1.0);
    say("sqrt(-1) %s, log(0) %g, exp(1000) %g", isnan(domain) ? "nan" : "?", log(0.0), exp(1000.0));
    say("math_errhandling: errno %d, exceptions %d", (math_errhandling & MATH_ERRNO) != 0,
        (math_errhandling & MATH_ERREXCEPT) != 0);
}

/* Error numbers may differ between systems, so the transcript carries names. A number outside this
   list becomes "other", and a case that needs its name must be added here. */
static const char* errorName(int error) {
    return error == 0        ? "0"
           : error == ENOENT ? "ENOENT"
           : error == EINVAL ? "EINVAL"
           : error == EEXIST ? "EEXIST"
           : error == EACCES ? "EACCES"
           : error == EBADF  ? "EBADF"
                             : "other";
}

/* A file's bytes, written as C escapes, so that a CR or a Ctrl-Z shows. */
static void sayFile(const char* name, const char* path) {
    /* Zeroed as a whole, so writing one character at strlen leaves a NUL after it. */
    char text[256] = "";
    FILE* file = fopen(path, "rb");
    if (file == NULL) {
        say("%s: cannot be opened, errno %s", name, errorName(errno));
        return;
    }
    /* The longest addition is the 4 characters of an escape and the text needs its NUL, so the
       loop goes on only while 5 bytes are left over. A longer file is cut without a mark. */
    for (int character; (character = fgetc(file)) != EOF && strlen(text) + 5 < sizeof text;) {
        if (character >= ' ' && character < 127 && character != '\\') {
            text[strlen(text)] = (char)character;
        } else {
            /* The backslash itself is escaped too, so an escape in the output cannot be mistaken
               for the same characters in the file. */
            snprintf(text + strlen(text), sizeof text - strlen(text), "\\x%02x", (unsigned)character);
        }
    }
    fclose(file);
    say("%s: \"%s\"", name, text);
}

/* The folder is made beside the module before the plugin runs: the C
   library makes none. */
#define FOLDER "M\xc3\xa4use_\xce\x94/"

static void files(void) {
    const char* const table = FOLDER "spots \xc3\xa4.csv";
    const char* const renamed = FOLDER "renamed.csv";
    FILE* file = fopen(table, "w");
    /* The rest of the section works on this file, so it ends here when the folder is not there. */
    if (file == NULL) {
        say("fopen(w) failed, errno %s", errorName(errno));
        return;
    }
    /* The half in 2.0625 goes to the even digit, so the row is 1,2.062 and the answer 18 bytes.
       With the 4 and 5 bytes written below the file has 27. */
    const int printed = fprintf(file, "spot,area\n%d,%.3f\n", 1, 2.0625);
    const int put = fputs("2,", file);
    fputc('7', file);
    putc('\n', file);
    const size_t written = fwrite("3,\x1a\r\n", 1, 5, file);
    const int flushed = fflush(file);
    const int closed = fclose(file);
    /* fputs promises just a value that is not negative on success, so the number itself is not
       printed. */
    say("fprintf %d, fputs %s, fwrite %zu, fflush %d, fclose %d", printed, put >= 0 ? "ok" : "failed", written, flushed,
        closed);
    sayFile("written", table);

    /* Text mode reads the bytes as they are, CR and Ctrl-Z too. */
    file = fopen(table, "r");
    char line[64];
    char lines[256] = "";
    /* The lines have 10, 8, 4 and 5 characters, the newline included. The last would be 4 if the
       CR were dropped, and would break off early if Ctrl-Z ended the file. */
    while (fgets(line, sizeof line, file) != NULL) {
        snprintf(lines + strlen(lines), sizeof lines - strlen(lines), "[%zu]", strlen(line));
    }
    say("fgets line lengths %s, feof %d, ferror %d", lines, feof(file) != 0, ferror(file) != 0);
    clearerr(file);
    rewind(file);
    const int first = fgetc(file);
    const int second = getc(file);
    char bytes[8] = "";
    const size_t read = fread(bytes, 1, 4, file);
    const long position = ftell(file);
    /* Byte 24 of 27 is the Ctrl-Z, so the next read gives 0x1a. Before this, two single bytes and
       four from fread, "ot,a", had brought the position to 6. */
    const int seeked = fseek(file, -3, SEEK_END);
    const int last = fgetc(file);
    say("fgetc %c, getc %c, fread %zu \"%.4s\", ftell %ld, fseek %d, then %#x, feof %d", first, second, read, bytes,
        position, seeked, (unsigned)last, feof(file) != 0);
    fseek(file, 0, SEEK_END);
    /* Seeking to the end does not set the end-of-file mark; the read that finds nothing does. */
    const int beyond = fgetc(file);
    say("at the end: fgetc %d, feof %d, ftell %ld", beyond, feof(file) != 0, ftell(file));
    /* Arguments that C leaves to the library: the Linux C library answers
       them, and so must the DLL, whose runtime would end the host. */
    /* A size of 1 is left out: the Linux module's checked fgets, which
       the default build calls, answers null, and the plain one the empty
       text. */
    static const int fgetsSizes[] = {-1, 0, 2};
    for (size_t index = 0; index < sizeof fgetsSizes / sizeof fgetsSizes[0]; ++index) {
        rewind(file);
        /* The filling shows whether a refused call touched the buffer. It leaves no NUL behind,
           which is why the line below prints at most four characters. */
        memset(line, '#', sizeof line);
        errno = 0;
        const char* const got = fgets(line, fgetsSizes[index], file);
        say("fgets of size %d: %s, \"%.4s\", errno %s, ftell %ld", fgetsSizes[index],
            got == NULL ? "NULL" : "the buffer", line, errorName(errno), ftell(file));
    }
    static const struct {
        long offset;
        int origin;
    } seeks[] = {
        {0, 3}, {0, -1}, {-1, SEEK_SET}, {-100, SEEK_CUR}, {-100, SEEK_END}, {4, SEEK_END},
    };
    for (size_t index = 0; index < sizeof seeks / sizeof seeks[0]; ++index) {
        rewind(file);
        /* Moves to position 1, so a failed seek that still moved the stream would show in ftell.
           Seeking past the end is allowed: 4 beyond the 27 bytes gives 31. */
        fgetc(file);
        errno = 0;
        const int seeked = fseek(file, seeks[index].offset, seeks[index].origin);
        say("fseek(%ld, %d) from 1: %d, errno %s, ftell %ld", seeks[index].offset, seeks[index].origin, seeked,
            errorName(errno), ftell(file));
    }
    /* A write to a stream opened for reading fails, and the stream says so. */
    rewind(file);
    errno = 0;
    const int putFailed = fputc('x', file);
    /* Kept before the next writes, which fail too and may set errno again. */
    const int putError = errno;
    const int putsFailed = fputs("xy", file);
    const size_t writtenNone = fwrite("xy", 1, 2, file);
    say("writes to a stream for reading: fputc %d (errno %s), fputs %s, fwrite %zu, ferror %d", putFailed,
        errorName(putError), putsFailed == EOF ? "EOF" : "other", writtenNone, ferror(file) != 0);
    fclose(file);

    static const struct {
        const char* mode;
        const char* text;
    } modes[] = {
        {"a", "4,a\n"}, {"r+", "S"}, {"ab", "5,ab\n"}, {"r+b", "SP"}, {"a+", "6,a+\n"},
    };
    for (size_t index = 0; index < sizeof modes / sizeof modes[0]; ++index) {
        file = fopen(table, modes[index].mode);
        /* The a modes write at the end, and the r+ modes over the start without cutting the file,
           so after all five it begins with SPot and has grown from 27 to 41 bytes. */
        fputs(modes[index].text, file);
        fclose(file);
    }
    sayFile("after a, r+, ab, r+b, a+", table);
    file = fopen(table, "w+");
    fputs("new\n", file);
    /* Between writing and reading, C asks for a flush or a change of position; this is also what
       brings the reading back to the first byte. */
    rewind(file);
    say("w+ reads back \"%s\"", fgets(line, sizeof line, file));
    fclose(file);
    /* Longer than a line of text: fprintf formats it whole, %n too. */
    const char* const wide = FOLDER "wide.txt";
    file = fopen(wide, "w");
    int counted = 0;
    /* The width pads "wide" with 696 blanks to 700 characters, the value that %n stores. The
       |0.062 after it brings the total to 706, which the file size must match. */
    const int longLine = fprintf(file, "%700s%n|%.3f", "wide", &counted, 0.0625);
    fclose(file);
    file = fopen(wide, "rb");
    fseek(file, 0, SEEK_END);
    say("fprintf of %d bytes, %%n %d, the file %ld bytes", longLine, counted, ftell(file));
    fclose(file);
    remove(wide);

    /* A rename replaces the file of that name. */
    file = fopen(renamed, "wb");
    fputs("old", file);
    fclose(file);
    /* The target exists already and holds "old", so the content read back below tells which of the
       two files survived. */
    const int replaced = rename(table, renamed);
    errno = 0;
    const int removedOld = remove(table);
    say("rename %d, remove of the old name %d (errno %s)", replaced, removedOld, errorName(errno));
    sayFile("renamed", renamed);
    errno = 0;
    const int removed = remove(renamed);
    say("remove %d, errno %s", removed, errorName(errno));

    static const struct {
        const char* path;
        const char* mode;
    } refused[] = {
        {FOLDER "missing.csv", "r"},  {"M\xc3\xa4use_missing/x.csv", "w"}, {FOLDER "x.csv", "z"},
        {FOLDER "missing.csv", "rw"}, {FOLDER "missing.csv", "rt"},
    };
    for (size_t index = 0; index < sizeof refused / sizeof refused[0]; ++index) {
        errno = 0;
        file = fopen(refused[index].path, refused[index].mode);
        /* Prints the path from behind its first slash, so the folder's name with its non-ASCII
           letters stays out of the line. */
        say("fopen(%s, \"%s\"): %s, errno %s", strchr(refused[index].path, '/') + 1, refused[index].mode,
            file == NULL ? "NULL" : "opened", errorName(errno));
        if (file != NULL) {
            fclose(file);
        }
    }
    errno = 0;
    const int missing = rename(FOLDER "missing.csv", renamed);
    say("rename of a missing file %d, errno %s", missing, errorName(errno));
}

/* Instants from 1970 to 3000, in UTC and in the zone that TZ names, which
   the test sets. */
static void times(void) {
    static const time_t instants[] = {0, 951782400, 1700000000, 2147483648, 32503679999};
    for (size_t index = 0; index < sizeof instants / sizeof instants[0]; ++index) {
        const time_t instant = instants[index];
        /* Taken by value, because gmtime and localtime answer a pointer to storage that a later
           call may overwrite. */
        const struct tm universal = *gmtime(&instant);
        char text[256];
        const size_t length = strftime(text, sizeof text,
                                       "%a %A %b %B %C %d %D %e %F %g %G %h %H %I %j %m %M %p %r %R %S %T %u %U %V "
                                       "%w %W %x %X %y %Y %% %Ec %Oy%t|%Q%n",
                                       &universal);
        say("%lld: %s (%zu), yday %d, isdst %d", (long long)instant, text, length, universal.tm_yday,
            universal.tm_isdst);
        struct tm local = *localtime(&instant);
        strftime(text, sizeof text, "%c %z", &local);
        /* mktime reads the fields as local time and must lead back to the instant that the line
           before names. */
        say("  local: %s, isdst %d; mktime %lld", text, local.tm_isdst, (long long)mktime(&local));
    }
    /* gmtime of any year, the calendar's turns and the days before 1970
       included. */
    static const long long farInstants[] = {-1,        -86401,     -2208988800,  -62135596800, -62162035200,
                                            951868799, 4107542400, 253402300799, 253402300800, 67767976233532799};
    for (size_t index = 0; index < sizeof farInstants / sizeof farInstants[0]; ++index) {
        const time_t instant = (time_t)farInstants[index];
        const struct tm* universal = gmtime(&instant);
        /* The last instant ends the year 2147483647, the greatest that tm_year + 1900 can reach in
           an int. 951868799 is the last second of a leap day, and 4107542400 is 1 March 2100, a
           year without one. */
        say("gmtime(%lld): %d-%02d-%02d %02d:%02d:%02d, wday %d, yday %d", farInstants[index],
            universal->tm_year + 1900, universal->tm_mon + 1, universal->tm_mday, universal->tm_hour, universal->tm_min,
            universal->tm_sec, universal->tm_wday, universal->tm_yday);
    }
    /* localtime and mktime before 1970 and from 3000 on, instants that the
       zone's offset moves into another year among them, and an instant
       whose year no int holds. */
    static const long long farLocalInstants[] = {-1,           -19800,       -2208988800,
                                                 -30610224000, -12219292800, 32503660200,
                                                 32503680000,  253402280999, 9000000000000000000};
    for (size_t index = 0; index < sizeof farLocalInstants / sizeof farLocalInstants[0]; ++index) {
        /* Values such as -19800 lie 5 hours and 30 minutes before a turn of the year: in a zone
           that far ahead of UTC the local year is already the next one. */
        const time_t instant = (time_t)farLocalInstants[index];
        const struct tm* const local = localtime(&instant);
        if (local == NULL) {
            say("localtime(%lld): NULL", farLocalInstants[index]);
            continue;
        }
        /* mktime writes into the struct it is given, and may reuse the storage behind local, so it
           works on a copy. */
        struct tm made = *local;
        char localText[64];
        strftime(localText, sizeof localText, "%a %F %T %z", local);
        say("localtime(%lld): %s, yday %d, isdst %d; mktime %lld", farLocalInstants[index], localText, local->tm_yday,
            local->tm_isdst, (long long)mktime(&made));
    }
    static const struct tm farDates[] = {
        {.tm_year = -1, .tm_mon = 1, .tm_mday = 29, .tm_hour = 12, .tm_isdst = -1},
        {.tm_year = 1100, .tm_mon = 13, .tm_mday = 1, .tm_isdst = -1},
        {.tm_year = 71, .tm_mon = -13, .tm_mday = 1, .tm_min = -1, .tm_isdst = -1},
        {.tm_year = 8099, .tm_mon = 11, .tm_mday = 31, .tm_hour = 23, .tm_min = 59, .tm_sec = 59, .tm_isdst = 0},
    };
    for (size_t index = 0; index < sizeof farDates / sizeof farDates[0]; ++index) {
        /* A copy, because mktime puts the fields in range and the line below still prints the
           month as it was given. The third date, month -13 of 1971 and minute -1, becomes 30
           November 1969, 23:59. */
        struct tm date = farDates[index];
        const time_t made = mktime(&date);
        char dateText[64];
        strftime(dateText, sizeof dateText, "%a %F %T", &date);
        say("mktime of year %d, month %d: %lld, %s, yday %d", farDates[index].tm_year + 1900, farDates[index].tm_mon,
            (long long)made, dateText, date.tm_yday);
    }
    /* %Z names the zone as TZ gives it, for standard and summer time, and
       nothing for a time that does not say which it is. */
    const time_t zoned = 1700000000;
    char zoneName[32];
    strftime(zoneName, sizeof zoneName, "[%Z]", localtime(&zoned));
    char zoneNames[64] = "";
    static const int summerTimes[] = {0, 1, -1};
    for (size_t index = 0; index < sizeof summerTimes / sizeof summerTimes[0]; ++index) {
        /* January 1, 2024 for all three, so the isdst field alone decides which name is written. */
        const struct tm stated = {.tm_year = 124, .tm_mday = 1, .tm_isdst = summerTimes[index]};
        strftime(zoneNames + strlen(zoneNames), sizeof zoneNames - strlen(zoneNames), "[%Z]", &stated);
    }
    say("%%Z of localtime: %s; of isdst 0, 1, -1: %s", zoneName, zoneNames);
    const time_t beyond = (time_t)9000000000000000000;
    say("gmtime(%lld): %s", (long long)beyond, gmtime(&beyond) == NULL ? "NULL" : "a time");
    /* February 30 is 1 March in the leap year 2024, and hour 25 moves it on to 2 March, 01:00:
       weekday 6 and day 61 of the year, counted from 0. mktime fills in both. */
    struct tm overflowing = {.tm_year = 124, .tm_mon = 1, .tm_mday = 30, .tm_hour = 25, .tm_isdst = -1};
    const time_t normalised = mktime(&overflowing);
    char text[64];
    strftime(text, sizeof text, "%F %T", &overflowing);
    say("mktime of 2024-02-30 25:00: %s, wday %d, yday %d, %lld", text, overflowing.tm_wday, overflowing.tm_yday,
        (long long)normalised);
    const struct tm* fixed = gmtime(&(time_t){0});
    /* The text has 24 characters and needs a 25th byte for its NUL. Into 24 bytes the answer is 0,
       and the buffer's content is then unspecified, so it is not printed. */
    say("strftime into 24 bytes: %zu, into 25: %zu", strftime(text, 24, "%c", fixed), strftime(text, 25, "%c", fixed));
    /* The answer 0 here means an empty text and not a failure; the number alone cannot tell the
       two apart. */
    say("strftime of no conversions: %zu", strftime(text, sizeof text, "", fixed));
    /* A field out of range writes what each C library writes, but ends no
       process: the line says that the calls returned. */
    struct tm outOfRange = *fixed;
    outOfRange.tm_mon = 12;
    strftime(text, sizeof text, "%b %Y", &outOfRange);
    /* Put back in range, so that the second call meets a wrong hour and nothing else. */
    outOfRange.tm_mon = 0;
    outOfRange.tm_hour = -1;
    strftime(text, sizeof text, "%H", &outOfRange);
    say("strftime of a month 12 and an hour -1: returned");
    say("difftime %g", difftime(1700000000, 951782400));
    time_t now = 0;
    const time_t answered = time(&now);
    /* The clock differs from run to run, so the line holds comparisons and no times. time must
       store the same value that it returns. */
    say("time: after 2026 %d, stored %d; clock %s", answered > 1767225600, now == answered,
        clock() != (clock_t)-1 ? "counts" : "fails");
}

static void randomNumbers(void) {
    static const unsigned seeds[] = {1, 0, 42, 4294967295u};
    say("RAND_MAX %d", RAND_MAX);
    for (size_t index = 0; index < sizeof seeds / sizeof seeds[0]; ++index) {
        srand(seeds[index]);
        /* Separate statements, because C does not fix the order in which the arguments of one call
           are evaluated. */
        int first = rand();
        int second = rand();
        int third = rand();
        for (int step = 0; step < 1000; ++step) {
            (void)rand();
        }
        /* Three calls and the thousand of the loop come first, so this one is the 1004th; it shows
           whether the generator stays in step over a longer run. */
        say("srand(%u): %d %d %d, the 1004th %d", seeds[index], first, second, third, rand());
    }
}

static void errorTexts(void) {
    /* The name is printed beside the text because the number behind it may differ between systems.
       The last row asks for a bare number to see what an unnamed error gives. */
    static const struct {
        const char* name;
        int value;
    } errors[] = {
        {"0", 0},           {"EPERM", EPERM},
        {"ENOENT", ENOENT}, {"EINTR", EINTR},
        {"EIO", EIO},       {"EBADF", EBADF},
        {"EAGAIN", EAGAIN}, {"ENOMEM", ENOMEM},
        {"EACCES", EACCES}, {"EEXIST", EEXIST},
        {"EXDEV", EXDEV},   {"ENOTDIR", ENOTDIR},
        {"EISDIR", EISDIR}, {"EINVAL", EINVAL},
        {"EMFILE", EMFILE}, {"ENOSPC", ENOSPC},
        {"ESPIPE", ESPIPE}, {"EROFS", EROFS},
        {"EPIPE", EPIPE},   {"EDOM", EDOM},
        {"ERANGE", ERANGE}, {"ENAMETOOLONG", ENAMETOOLONG},
        {"ENOSYS", ENOSYS}, {"ENOTEMPTY", ENOTEMPTY},
        {"EILSEQ", EILSEQ}, {"200", 200},
    };
    for (size_t index = 0; index < sizeof errors / sizeof errors[0]; ++index) {
        say("strerror(%s): %s", errors[index].name, strerror(errors[index].value));
    }
}

/* More than a page of locals: the DLL's code probes the stack first. */
static void largeFrame(void) {
    /* volatile keeps the writes and reads in place; without it the array could be optimised away,
       and the large frame with it. */
    volatile char buffer[64 * 1024];
    const size_t size = sizeof buffer;
    for (size_t index = 0; index < size; ++index) {
        buffer[index] = (char)(index % 251);
    }
    unsigned sum = 0;
    /* The step is just under 4096, so no page of that size is passed over. It makes 17 reads, and
       with the pattern of index % 251 they add up to 2189. The cast undoes the sign that values
       above 127 take where char is signed. */
    for (size_t index = 0; index < size; index += 4093) {
        sum += (unsigned char)buffer[index];
    }
    say("a 64 KiB frame: %u", sum);
}

/* Runs all sections in a fixed order, which is also the order of the transcript, so a comparison
   needs both sides built from the same list. The writer is stored first because the sections reach
   it through say. */
void c_library_calls(LineWriter writer) {
    writeLine = writer;
    formatting();
    scanning();
    conversions();
    utilities();
    strings();
    characters();
    limits();
    mathematics();
    files();
    times();
    randomNumbers();
    errorTexts();
    largeFrame();
}
