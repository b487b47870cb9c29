/*
 * Writes what the Linux build computes for every case of host_cases.c: the
 * expectations that levycalc_host.exe holds LEVYCALC.DLL to. Loads the shared
 * library by path and resolves each entry point by name, as a host does.
 *
 *   levycalc_host_expect <liblevycalc.so> <expectations file>
 *
 * Exits non-zero when the case list is broken (a field past its record, an
 * exported entry point without cases), so the Linux suites catch it first.
 */
#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

#include "host_cases.h"
#include "x87_bytes.h"

static int CallDirect(void *ctx, const HostExport *x, void *fn, unsigned char *record, const int32_t reserved[2],
                      unsigned char result[10], const char *what) {
    (void)ctx;
    long double value = 0.0L;
    switch (x->shape) {
        case SHAPE_INT32_NOARGS: {
            const uint32_t v = (uint32_t)((int32_t(*)(void))fn)();
            for (int b = 0; b < 4; ++b) result[b] = (unsigned char)(v >> (8 * b));
            return 1;
        }
        case SHAPE_REAL_NOARGS: value = ((long double (*)(void))fn)(); break;
        case SHAPE_VOID_RECORD: ((void (*)(void *))fn)(record); return 1;
        case SHAPE_REAL_RECORD: value = ((long double (*)(void *))fn)(record); break;
        case SHAPE_REAL_RECORD_2I:
            value = ((long double (*)(void *, int32_t, int32_t))fn)(record, reserved[0], reserved[1]);
            break;
    }
    /* The 80 bits of the x87 value, as the 32-bit host receives it. */
    if (!LevyX87Bytes(value, result)) {
        fprintf(stderr, "case \"%s\": %s returned a value with no 80-bit form\n", what, x->name);
        return 0;
    }
    return 1;
}

static void WriteLine(void *ctx, const char *line) { fprintf((FILE *)ctx, "%s\n", line); }

int main(int argc, char **argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s <liblevycalc.so> <expectations file>\n", argv[0]);
        return 2;
    }
    void *library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    FILE *out = fopen(argv[2], "w");
    if (!out) {
        perror(argv[2]);
        return 2;
    }
    HostPlatform platform = {{0}, CallDirect, WriteLine, out};
    for (int x = 0; x < HOST_EXPORT_COUNT; ++x) platform.entry[x] = dlsym(library, kHostExports[x].name);

    const int faults = HostRunCases(&platform);
    if (fclose(out) != 0) {
        perror(argv[2]);
        return 2;
    }
    dlclose(library);
    if (faults) {
        fprintf(stderr, "%d fault(s) in the cases; %s is incomplete\n", faults, argv[2]);
        return 1;
    }
    printf("%d cases written to %s\n", kHostCaseCount, argv[2]);
    return 0;
}
