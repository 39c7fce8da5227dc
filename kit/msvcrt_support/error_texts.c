// strerror for plugin modules, the Linux C library's texts: the runtime's
// differ ("No such file or directory" alike, "Numerical result out of range"
// as "Result too large"), so a plugin's log read otherwise on each
// platform. The values of errno differ beyond those that both define
// alike: a plugin names them (ENOENT), never writes their numbers.
#include <errno.h>
#include <stdio.h>
#include <string.h>

static const struct {
    int value;
    const char* text;
} kTexts[] = {
    {0, "Success"},
    {EPERM, "Operation not permitted"},
    {ENOENT, "No such file or directory"},
    {ESRCH, "No such process"},
    {EINTR, "Interrupted system call"},
    {EIO, "Input/output error"},
    {ENXIO, "No such device or address"},
    {E2BIG, "Argument list too long"},
    {ENOEXEC, "Exec format error"},
    {EBADF, "Bad file descriptor"},
    {ECHILD, "No child processes"},
    {EAGAIN, "Resource temporarily unavailable"},
    {ENOMEM, "Cannot allocate memory"},
    {EACCES, "Permission denied"},
    {EFAULT, "Bad address"},
    {EBUSY, "Device or resource busy"},
    {EEXIST, "File exists"},
    {EXDEV, "Invalid cross-device link"},
    {ENODEV, "No such device"},
    {ENOTDIR, "Not a directory"},
    {EISDIR, "Is a directory"},
    {EINVAL, "Invalid argument"},
    {ENFILE, "Too many open files in system"},
    {EMFILE, "Too many open files"},
    {ENOTTY, "Inappropriate ioctl for device"},
    {EFBIG, "File too large"},
    {ENOSPC, "No space left on device"},
    {ESPIPE, "Illegal seek"},
    {EROFS, "Read-only file system"},
    {EMLINK, "Too many links"},
    {EPIPE, "Broken pipe"},
    {EDOM, "Numerical argument out of domain"},
    {ERANGE, "Numerical result out of range"},
    {EDEADLK, "Resource deadlock avoided"},
    {ENAMETOOLONG, "File name too long"},
    {ENOLCK, "No locks available"},
    {ENOSYS, "Function not implemented"},
    {ENOTEMPTY, "Directory not empty"},
    {EILSEQ, "Invalid or incomplete multibyte or wide character"},
};

// A value that names no error of the list is told by its number, in a text
// that the next call for such a value writes over, as the Linux C library's.
char* strerror(int value) {
    for (size_t index = 0; index < sizeof kTexts / sizeof kTexts[0]; ++index) {
        if (kTexts[index].value == value) {
            return (char*)kTexts[index].text;
        }
    }
    static char unknown[32];
    snprintf(unknown, sizeof unknown, "Unknown error %d", value);
    return unknown;
}
