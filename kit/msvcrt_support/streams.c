// The stream functions whose arguments the Linux C library answers with an
// error and the runtime's own would answer by ending the process, through
// its handler of invalid parameters: these answer as the Linux module does.
// The streams themselves are the runtime's.
#include <errno.h>
#include <stdbool.h>
#include <stdio.h>

// An origin that C does not name is refused with EINVAL. A seek that the
// system refuses (a position before the file's start, EINVAL) leaves the
// stream where it was, as in the Linux module: the runtime's would leave it
// wherever its buffer's last read had taken the file.
int fseek(FILE* file, long offset, int origin) {
    if (origin != SEEK_SET && origin != SEEK_CUR && origin != SEEK_END) {
        errno = EINVAL;
        return -1;
    }
    const long long before = _ftelli64(file);
    if (_fseeki64(file, offset, origin) == 0) {
        return 0;
    }
    const int error = errno;
    if (before >= 0) {
        _fseeki64(file, before, SEEK_SET);
    }
    errno = error;
    return -1;
}

// A size below 1 reads nothing and answers null, and a size of 1 stores
// the empty text, as the Linux C library does; the runtime's ends the
// process on the first. A line is read as the runtime's fgets reads it,
// under the stream's lock, up to its '\n' or size - 1 bytes.
char* fgets(char* restrict buffer, int size, FILE* restrict file) {
    if (size <= 0) {
        return NULL;
    }
    int length = 0;
    bool failed = false;
    _lock_file(file);
    while (length < size - 1) {
        const int character = _fgetc_nolock(file);
        if (character == EOF) {
            failed = !feof(file);
            break;
        }
        buffer[length++] = (char)character;
        if (character == '\n') {
            break;
        }
    }
    _unlock_file(file);
    if (failed || (length == 0 && size > 1)) {
        return NULL;
    }
    buffer[length] = '\0';
    return buffer;
}
