/*
 * The 32-bit Windows test host: loads LEVYCALC.DLL as a payroll host does and
 * holds it to what the Linux build computes from the same cases.
 *
 *   levycalc_host.exe LEVYCALC.DLL <expectations from levycalc_host_expect>
 *
 * Besides comparing every result and written-back byte, it checks what only a
 * Windows host can see: each entry point resolves to the same address by name
 * and by ordinal, the export table holds nothing else, the callee removes its
 * arguments (__stdcall) and keeps EBX, ESI, EDI and EBP, the result comes back
 * in ST(0), and the x87 control word is the same after every call as before.
 * Exits 0 only when all of it holds.
 */
#include <windows.h>

#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "host_cases.h"

/*
 * One call through ProbeCall: the assembly below pushes argc arguments from
 * argv (last first), loads marker values into the registers the callee must
 * keep, calls fn and records ESP, the registers, the x87 control and status
 * words and, when popResult is set, ST(0) as 10 bytes. It restores its own
 * stack from savedEsp, so a callee that removes the wrong number of bytes is
 * measured, not crashed into.
 */
typedef struct Probe {
    void *fn;
    uint32_t argc;
    uint32_t argv[3];
    uint32_t popResult;
    uint32_t espBefore; /* ESP at the call instruction, arguments pushed */
    uint32_t espAfter;
    uint32_t eax;
    uint32_t kept[4]; /* EBX, ESI, EDI, EBP after the call */
    uint16_t cwBefore, cwAfter, swBefore, swAfter;
    unsigned char st0[10];
    uint32_t savedEsp;
} Probe;

#define P_FN 0
#define P_ARGC 4
#define P_ARGV 8
#define P_POP 20
#define P_ESP_BEFORE 24
#define P_ESP_AFTER 28
#define P_EAX 32
#define P_KEPT 36
#define P_CW_BEFORE 52
#define P_CW_AFTER 54
#define P_SW_BEFORE 56
#define P_SW_AFTER 58
#define P_ST0 60
#define P_SAVED_ESP 72
_Static_assert(offsetof(Probe, argc) == P_ARGC && offsetof(Probe, argv) == P_ARGV &&
                   offsetof(Probe, popResult) == P_POP && offsetof(Probe, espBefore) == P_ESP_BEFORE &&
                   offsetof(Probe, espAfter) == P_ESP_AFTER && offsetof(Probe, eax) == P_EAX &&
                   offsetof(Probe, kept) == P_KEPT && offsetof(Probe, cwBefore) == P_CW_BEFORE &&
                   offsetof(Probe, cwAfter) == P_CW_AFTER && offsetof(Probe, swBefore) == P_SW_BEFORE &&
                   offsetof(Probe, swAfter) == P_SW_AFTER && offsetof(Probe, st0) == P_ST0 &&
                   offsetof(Probe, savedEsp) == P_SAVED_ESP,
               "ProbeCall's offsets");

Probe g_probe;
void ProbeCall(void);

static const uint32_t kMarkers[4] = {0x1B1B1B1Bu, 0x5151A5A5u, 0xD1D1D1D1u, 0xEB0EB0EBu};
static const char *const kKeptNames[4] = {"EBX", "ESI", "EDI", "EBP"};

#define STR2(x) #x
#define STR(x) STR2(x)
#define AT(off) "_g_probe+" STR(off)
__asm__(
    ".text\n"
    ".globl _ProbeCall\n"
    "_ProbeCall:\n"
    "    pushl %ebp\n"
    "    pushl %ebx\n"
    "    pushl %esi\n"
    "    pushl %edi\n"
    "    movl %esp, " AT(P_SAVED_ESP) "\n"
    "    movl " AT(P_ARGC) ", %ecx\n"
    "1:  testl %ecx, %ecx\n"
    "    jz 2f\n"
    "    decl %ecx\n"
    "    pushl " AT(P_ARGV) "(,%ecx,4)\n"
    "    jmp 1b\n"
    "2:  fnstcw " AT(P_CW_BEFORE) "\n"
    "    fnstsw " AT(P_SW_BEFORE) "\n"
    "    movl $0x1B1B1B1B, %ebx\n"
    "    movl $0x5151A5A5, %esi\n"
    "    movl $0xD1D1D1D1, %edi\n"
    "    movl $0xEB0EB0EB, %ebp\n"
    "    movl %esp, " AT(P_ESP_BEFORE) "\n"
    "    call *" AT(P_FN) "\n"
    "    movl %esp, " AT(P_ESP_AFTER) "\n"
    "    movl %eax, " AT(P_EAX) "\n"
    "    movl %ebx, " AT(P_KEPT) "\n"
    "    movl %esi, " AT(P_KEPT) "+4\n"
    "    movl %edi, " AT(P_KEPT) "+8\n"
    "    movl %ebp, " AT(P_KEPT) "+12\n"
    "    fnstcw " AT(P_CW_AFTER) "\n"
    "    fnstsw " AT(P_SW_AFTER) "\n"
    "    cmpl $0, " AT(P_POP) "\n"
    "    je 3f\n"
    "    fstpt " AT(P_ST0) "\n"
    "3:  movl " AT(P_SAVED_ESP) ", %esp\n"
    "    popl %edi\n"
    "    popl %esi\n"
    "    popl %ebx\n"
    "    popl %ebp\n"
    "    ret\n");

static uint16_t ControlWord(void) {
    uint16_t cw;
    __asm__ volatile("fnstcw %0" : "=m"(cw));
    return cw;
}

/* Bits 8-9: precision control (3 = 64-bit significand); bits 10-11: rounding (0 = nearest). */
static int ControlWordIsExtendedNearest(uint16_t cw) { return ((cw >> 8) & 3) == 3 && ((cw >> 10) & 3) == 0; }

static int X87Top(uint16_t sw) { return (sw >> 11) & 7; }

typedef struct Run {
    char **expected;
    int expectedCount;
    int lineIndex;
    int differences;
    int calls;
} Run;

static int CallProbed(void *ctx, const HostExport *x, void *fn, unsigned char *record, const int32_t reserved[2],
                      unsigned char result[10], const char *what) {
    Run *run = ctx;
    memset(&g_probe, 0, sizeof g_probe);
    g_probe.fn = fn;
    g_probe.argc = (uint32_t)HostArgumentBytes(x->shape) / 4;
    g_probe.argv[0] = (uint32_t)(uintptr_t)record;
    g_probe.argv[1] = (uint32_t)reserved[0];
    g_probe.argv[2] = (uint32_t)reserved[1];
    g_probe.popResult = HostResultBytes(x->shape) == 10;
    ProbeCall();
    ++run->calls;

    int ok = 1;
    const int removed = (int)(g_probe.espAfter - g_probe.espBefore);
    if (removed != HostArgumentBytes(x->shape)) {
        printf("FAIL %s (%s): the callee removed %d bytes of arguments, not %d\n", x->name, what, removed,
               HostArgumentBytes(x->shape));
        ok = 0;
    }
    for (int r = 0; r < 4; ++r) {
        if (g_probe.kept[r] != kMarkers[r]) {
            printf("FAIL %s (%s): %s not preserved (0x%08lX)\n", x->name, what, kKeptNames[r],
                   (unsigned long)g_probe.kept[r]);
            ok = 0;
        }
    }
    if (g_probe.cwAfter != g_probe.cwBefore) {
        printf("FAIL %s (%s): x87 control word changed from 0x%04X to 0x%04X\n", x->name, what, g_probe.cwBefore,
               g_probe.cwAfter);
        ok = 0;
    }
    const int pushed = (X87Top(g_probe.swBefore) - X87Top(g_probe.swAfter)) & 7;
    if (pushed != (int)g_probe.popResult) {
        printf("FAIL %s (%s): %d value(s) left on the x87 stack, expected %d\n", x->name, what, pushed,
               (int)g_probe.popResult);
        ok = 0;
    }
    if (HostResultBytes(x->shape) == 10) memcpy(result, g_probe.st0, 10);
    if (HostResultBytes(x->shape) == 4)
        for (int b = 0; b < 4; ++b) result[b] = (unsigned char)(g_probe.eax >> (8 * b));
    return ok;
}

static void CompareLine(void *ctx, const char *line) {
    Run *run = ctx;
    const int i = run->lineIndex++;
    if (i >= run->expectedCount) {
        printf("DIFF line %d, not in the Linux expectations:\n  windows: %s\n", i + 1, line);
        ++run->differences;
    } else if (strcmp(run->expected[i], line) != 0) {
        printf("DIFF line %d:\n  linux:   %s\n  windows: %s\n", i + 1, run->expected[i], line);
        ++run->differences;
    }
}

static int ReadLines(const char *path, Run *run) {
    FILE *f = fopen(path, "rb");
    if (!f) return 0;
    static char buffer[1 << 20];
    const size_t n = fread(buffer, 1, sizeof buffer - 1, f);
    fclose(f);
    buffer[n] = '\0';
    int count = 0;
    for (size_t i = 0; i < n; ++i) count += buffer[i] == '\n';
    run->expected = calloc((size_t)count + 1, sizeof *run->expected);
    if (!run->expected) return 0;
    for (char *p = buffer; *p && run->expectedCount <= count;) {
        char *end = strchr(p, '\n');
        if (end) *end = '\0';
        if (end && end > p && end[-1] == '\r') end[-1] = '\0';
        run->expected[run->expectedCount++] = p;
        if (!end) break;
        p = end + 1;
    }
    return 1;
}

/* The export directory of the loaded module. */
static const IMAGE_EXPORT_DIRECTORY *ExportDirectory(HMODULE module) {
    const unsigned char *base = (const unsigned char *)module;
    const IMAGE_DOS_HEADER *dos = (const IMAGE_DOS_HEADER *)base;
    const IMAGE_NT_HEADERS32 *nt = (const IMAGE_NT_HEADERS32 *)(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY *d = &nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    return d->Size ? (const IMAGE_EXPORT_DIRECTORY *)(base + d->VirtualAddress) : NULL;
}

static int FindExport(const char *name) {
    for (int x = 0; x < HOST_EXPORT_COUNT; ++x)
        if (strcmp(kHostExports[x].name, name) == 0) return x;
    return -1;
}

/* Checks the export table; fills entry[] with the entry points found. Returns the faults. */
static int ResolveExports(HMODULE module, void *entry[HOST_EXPORT_COUNT]) {
    int faults = 0;
    const unsigned char *base = (const unsigned char *)module;
    const IMAGE_EXPORT_DIRECTORY *dir = ExportDirectory(module);
    if (!dir) {
        printf("FAIL the DLL has no export table\n");
        return 1;
    }
    const DWORD *names = (const DWORD *)(base + dir->AddressOfNames);
    const WORD *ordinals = (const WORD *)(base + dir->AddressOfNameOrdinals);
    printf("export table of %s: ordinal base %lu, %lu names\n", (const char *)(base + dir->Name),
           (unsigned long)dir->Base, (unsigned long)dir->NumberOfNames);
    if (_stricmp((const char *)(base + dir->Name), "levycalc.dll") != 0) {
        printf("FAIL the export table names the library %s, not levycalc\n", (const char *)(base + dir->Name));
        ++faults;
    }
    for (DWORD i = 0; i < dir->NumberOfNames; ++i) {
        const char *name = (const char *)(base + names[i]);
        const int x = FindExport(name);
        const DWORD ordinal = dir->Base + ordinals[i];
        if (x < 0) {
            printf("FAIL the DLL exports %s (ordinal %lu), which is no entry point of the library\n", name,
                   (unsigned long)ordinal);
            ++faults;
        } else if (ordinal != (DWORD)kHostExports[x].ordinal) {
            printf("FAIL %s has ordinal %lu, hosts import it as %d\n", name, (unsigned long)ordinal,
                   kHostExports[x].ordinal);
            ++faults;
        }
    }

    const DWORD *functions = (const DWORD *)(base + dir->AddressOfFunctions);
    for (int x = 0; x < HOST_EXPORT_COUNT; ++x) {
        const HostExport *e = &kHostExports[x];
        void *byName = (void *)GetProcAddress(module, e->name);
        if (!byName) {
            /* Its ordinal must stay free: read the export address table slot. */
            const DWORD slot = (DWORD)e->ordinal - dir->Base;
            if ((DWORD)e->ordinal >= dir->Base && slot < dir->NumberOfFunctions && functions[slot] != 0) {
                printf("FAIL @%-2d %-28s is not exported by name, but its ordinal is taken\n", e->ordinal, e->name);
                ++faults;
            } else {
                printf("  @%-2d %-28s not yet exported\n", e->ordinal, e->name);
            }
            entry[x] = NULL;
            continue;
        }
        void *byOrdinal = (void *)GetProcAddress(module, MAKEINTRESOURCEA(e->ordinal));
        if (byName != byOrdinal) {
            printf("FAIL @%-2d %-28s by name at %p, by ordinal at %p\n", e->ordinal, e->name, byName, byOrdinal);
            ++faults;
        } else {
            printf("  @%-2d %-28s by name and by ordinal at %p\n", e->ordinal, e->name, byName);
        }
        entry[x] = byName;
    }
    return faults;
}

/* The InternalName of the version resource. */
static int CheckInternalName(const char *path) {
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeA(path, &handle);
    char *info = size ? malloc(size) : NULL;
    char *value = NULL;
    UINT length = 0;
    const int found = info && GetFileVersionInfoA(path, 0, size, info) &&
                      VerQueryValueA(info, "\\StringFileInfo\\040904E4\\InternalName", (void **)&value, &length) &&
                      value;
    const int ok = found && strcmp(value, "levycalc") == 0;
    printf("%s version resource: internal name %s\n", ok ? "  " : "FAIL", found ? value : "(none)");
    free(info);
    return ok ? 0 : 1;
}

int main(int argc, char **argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: %s LEVYCALC.DLL <expectations file>\n", argv[0]);
        return 2;
    }
    setvbuf(stdout, NULL, _IONBF, 0);
    int faults = 0;

    /* The library computes in extended precision and never sets the control
     * word itself: the host process must run with 64-bit precision and
     * rounding to nearest, as this MinGW program's startup leaves it. */
    const uint16_t cwStart = ControlWord();
    printf("x87 control word at start 0x%04X: %s\n", cwStart,
           ControlWordIsExtendedNearest(cwStart) ? "64-bit precision, round to nearest" : "FAIL not 64-bit/nearest");
    faults += !ControlWordIsExtendedNearest(cwStart);

    HMODULE module = LoadLibraryA(argv[1]);
    if (!module) {
        printf("FAIL LoadLibrary(%s): error %lu\n", argv[1], (unsigned long)GetLastError());
        return 1;
    }
    char path[MAX_PATH] = "";
    GetModuleFileNameA(module, path, sizeof path);
    printf("loaded %s\n", path);
    if (ControlWord() != cwStart) {
        printf("FAIL loading the DLL changed the x87 control word to 0x%04X\n", ControlWord());
        ++faults;
    }

    Run run = {0};
    HostPlatform platform = {{0}, CallProbed, CompareLine, &run};
    faults += ResolveExports(module, platform.entry);
    faults += CheckInternalName(path);

    if (!ReadLines(argv[2], &run)) {
        printf("FAIL cannot read the Linux expectations %s\n", argv[2]);
        return 1;
    }
    faults += HostRunCases(&platform);
    if (run.lineIndex < run.expectedCount) {
        printf("DIFF the Linux expectations have %d more line(s), from: %s\n", run.expectedCount - run.lineIndex,
               run.expected[run.lineIndex]);
        ++run.differences;
    }
    if (ControlWord() != cwStart) {
        printf("FAIL the x87 control word is 0x%04X after the calls\n", ControlWord());
        ++faults;
    }

    int skipped = 0;
    for (int x = 0; x < HOST_EXPORT_COUNT; ++x) skipped += platform.entry[x] == NULL;
    printf(
        "%d lines compared with the Linux build: %d difference(s); %d calls, %d convention fault(s) or other "
        "failure(s); %d entry point(s) not yet exported\n",
        run.lineIndex, run.differences, run.calls, faults, skipped);
    FreeLibrary(module);
    const int passed = run.differences == 0 && faults == 0;
    printf("%s\n", passed ? "LEVYCALC.DLL computes as the Linux build does" : "FAILED");
    return passed ? 0 : 1;
}
