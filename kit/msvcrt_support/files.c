// Files for plugin modules, as the Linux module has them: a path is UTF-8,
// as the host's texts are (the path that its dialog gives the plugin), and
// reaches the system through its wide calls, so that a name beyond ASCII
// opens the same file; a file is read and written as its bytes, without
// the line ends' translation or the end at Ctrl-Z that the runtime's text
// mode would add, so that both modules read and write the same bytes. The
// streams themselves are the Universal C Runtime's.
#include <windows.h>
#include <errno.h>
#include <stdarg.h>
#include <stdbool.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// The longest mode handed to the runtime: a letter, '+', 'b' and 'x'.
enum { kModeSize = 8 };

// The wide form of a UTF-8 path, allocated, or null with errno set: EILSEQ
// for a path that is not UTF-8, which names no file.
static wchar_t* wide_path(const char* path) {
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, NULL, 0);
    if (length <= 0) {
        errno = EILSEQ;
        return NULL;
    }
    wchar_t* wide = malloc((size_t)length * sizeof *wide);
    if (wide == NULL) {
        errno = ENOMEM;
        return NULL;
    }
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, wide, length);
    return wide;
}

// C's modes ("r", "w", "a", each with '+' and 'b', "wx") as the
// runtime's binary ones; false for a mode that starts with another letter.
// Other characters after the first are left out, as the Linux C library
// leaves them: the runtime would answer them by ending the process.
static bool binary_mode(const char* mode, wchar_t* wide) {
    if (mode[0] != 'r' && mode[0] != 'w' && mode[0] != 'a') {
        return false;
    }
    size_t length = 0;
    wide[length++] = (wchar_t)mode[0];
    if (strchr(mode + 1, '+') != NULL) {
        wide[length++] = L'+';
    }
    wide[length++] = L'b';
    if (mode[0] == 'w' && strchr(mode + 1, 'x') != NULL) {
        wide[length++] = L'x';
    }
    wide[length] = L'\0';
    return true;
}

FILE* fopen(const char* restrict path, const char* restrict mode) {
    wchar_t wideMode[kModeSize];
    if (path == NULL || mode == NULL || !binary_mode(mode, wideMode)) {
        errno = EINVAL;
        return NULL;
    }
    wchar_t* widePath = wide_path(path);
    if (widePath == NULL) {
        return NULL;
    }
    FILE* file = _wfopen(widePath, wideMode);
    free(widePath);
    return file;
}

int remove(const char* path) {
    wchar_t* widePath = wide_path(path);
    if (widePath == NULL) {
        return -1;
    }
    const int result = _wremove(widePath);
    free(widePath);
    return result;
}

// errno for what MoveFileExW answers, as the Linux C library's rename sets
// it for the same cause.
static int rename_error(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME: return ENOENT;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION: return EACCES;
        case ERROR_NOT_SAME_DEVICE: return EXDEV;
        case ERROR_ALREADY_EXISTS:
        case ERROR_FILE_EXISTS: return EEXIST;
        case ERROR_DIR_NOT_EMPTY: return ENOTEMPTY;
        default: return EIO;
    }
}

// A file renamed to a name that a file holds replaces that file, as on
// Linux; the runtime's own rename refuses it.
int rename(const char* from, const char* to) {
    wchar_t* wideFrom = wide_path(from);
    if (wideFrom == NULL) {
        return -1;
    }
    wchar_t* wideTo = wide_path(to);
    if (wideTo == NULL) {
        free(wideFrom);
        return -1;
    }
    const BOOL moved = MoveFileExW(wideFrom, wideTo, MOVEFILE_REPLACE_EXISTING);
    const DWORD error = GetLastError();
    free(wideFrom);
    free(wideTo);
    if (!moved) {
        errno = rename_error(error);
        return -1;
    }
    return 0;
}

// The formatting is the kit's own (formatting.c), so that a file receives
// the bytes that snprintf gives, %n and the rounding included.
int vfprintf(FILE* restrict file, const char* restrict format, va_list arguments) {
    char small[512];
    va_list measured;
    va_copy(measured, arguments);
    const int length = vsnprintf(small, sizeof small, format, measured);
    va_end(measured);
    if (length < 0) {
        return length;
    }
    char* text = small;
    if ((size_t)length >= sizeof small) {
        text = malloc((size_t)length + 1);
        if (text == NULL) {
            errno = ENOMEM;
            return -1;
        }
        vsnprintf(text, (size_t)length + 1, format, arguments);
    }
    const size_t written = fwrite(text, 1, (size_t)length, file);
    if (text != small) {
        free(text);
    }
    return written == (size_t)length ? length : -1;
}

int fprintf(FILE* restrict file, const char* restrict format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int length = vfprintf(file, format, arguments);
    va_end(arguments);
    return length;
}
