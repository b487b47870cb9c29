/* Faults of the system for the tests of levycalc batch, preloaded into the
 * program (LD_PRELOAD). LEVYCALC_FAULT lists the calls that fail, separated
 * by commas:
 *   tmpfile  open with O_TMPFILE: EOPNOTSUPP, a file system without unnamed files
 *   fsync    fsync: EIO
 *   linkat   linkat: EMLINK
 *   rename   rename: EBUSY
 * Every other call goes to the C library as it is. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int Faulty(const char* call) {
    const char* list = getenv("LEVYCALC_FAULT");
    const size_t n = strlen(call);
    while (list && *list) {
        const char* end = strchr(list, ',');
        const size_t len = end ? (size_t)(end - list) : strlen(list);
        if (len == n && strncmp(list, call, n) == 0) return 1;
        list = end ? end + 1 : NULL;
    }
    return 0;
}

static void* Next(const char* name) { return dlsym(RTLD_NEXT, name); }

static int OpenWith(const char* name, const char* path, int flags, int mode) {
    int (*real)(const char*, int, ...) = (int (*)(const char*, int, ...))Next(name);
    if ((flags & O_TMPFILE) == O_TMPFILE && Faulty("tmpfile")) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return real(path, flags, mode);
}

int open(const char* path, int flags, ...) {
    int mode = 0;
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list args;
        va_start(args, flags);
        mode = va_arg(args, int);
        va_end(args);
    }
    return OpenWith("open", path, flags, mode);
}

int open64(const char* path, int flags, ...) {
    int mode = 0;
    if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list args;
        va_start(args, flags);
        mode = va_arg(args, int);
        va_end(args);
    }
    return OpenWith("open64", path, flags, mode);
}

int fsync(int fd) {
    if (Faulty("fsync")) {
        errno = EIO;
        return -1;
    }
    return ((int (*)(int))Next("fsync"))(fd);
}

int linkat(int olddirfd, const char* oldpath, int newdirfd, const char* newpath, int flags) {
    if (Faulty("linkat")) {
        errno = EMLINK;
        return -1;
    }
    return ((int (*)(int, const char*, int, const char*, int))Next("linkat"))(olddirfd, oldpath, newdirfd, newpath,
                                                                              flags);
}

int rename(const char* oldpath, const char* newpath) {
    if (Faulty("rename")) {
        errno = EBUSY;
        return -1;
    }
    return ((int (*)(const char*, const char*))Next("rename"))(oldpath, newpath);
}
