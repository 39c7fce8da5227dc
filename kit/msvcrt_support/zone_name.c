// The zone's name from TZ, as the Linux C library takes it: the runtime
// keeps only the first letters of a name (under Wine two of them, "IS" for
// IST-5:30).
#include "zone_name.h"

#include <windows.h>
#include <string.h>

// A TZ of any use fits with room to spare.
enum { kZoneSize = 256 };

static bool is_letter(char character) {
    return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z');
}

// The name at text: its start and length, and where what follows it starts.
static bool read_name(const char* text, const char** start, size_t* length, const char** after) {
    if (*text == '<') {
        const char* const close = strchr(text + 1, '>');
        if (close == NULL) {
            return false;
        }
        *start = text + 1;
        *length = (size_t)(close - *start);
        *after = close + 1;
        return *length > 0;
    }
    const char* end = text;
    while (is_letter(*end)) {
        ++end;
    }
    *start = text;
    *length = (size_t)(end - text);
    *after = end;
    return *length >= 3;
}

// Past an offset: a sign, hours and minutes and seconds after colons.
static const char* skip_offset(const char* text) {
    if (*text == '+' || *text == '-') {
        ++text;
    }
    while ((*text >= '0' && *text <= '9') || *text == ':') {
        ++text;
    }
    return text;
}

bool talvenorzv_zone_name(bool summerTime, char* name, size_t size) {
    char zone[kZoneSize];
    const DWORD zoneLength = GetEnvironmentVariableA("TZ", zone, sizeof zone);
    if (zoneLength == 0 || zoneLength >= sizeof zone) {
        return false;
    }
    const char* start = NULL;
    size_t length = 0;
    const char* after = NULL;
    if (!read_name(zone, &start, &length, &after)) {
        return false;
    }
    const char* const offsetEnd = skip_offset(after);
    if (offsetEnd == after || (*offsetEnd != '\0' && *offsetEnd != '<' && !is_letter(*offsetEnd))) {
        return false;
    }
    const char* summerStart = NULL;
    size_t summerLength = 0;
    if (summerTime && *offsetEnd != '\0' && read_name(offsetEnd, &summerStart, &summerLength, &after)) {
        start = summerStart;
        length = summerLength;
    }
    if (length >= size) {
        return false;
    }
    memcpy(name, start, length);
    name[length] = '\0';
    return true;
}
