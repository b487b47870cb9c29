/*
 * A host that links to LEVYCALC.DLL through its import library
 * (liblevycalc.dll.a) instead of loading it: the loader must resolve the
 * decorated __stdcall names of the header (T1TaxYear@0, T1SetDate@4) to the
 * undecorated exports.
 */
#include <stdio.h>
#include <string.h>

#include "levycalc.h"

int main(void) {
    const LevyString10 date = {10, {'0', '3', '/', '1', '5', '/', '2', '0', '0', '8'}};
    T1SetDate(&date);
    const int32_t year = T1TaxYear();
    const long double version = T1Version();
    /* 2.01 as the nearest Real6 (bytes 82 3D 0A D7 A3 00): 2 x (1 + 0xA3D70A3D / 2^39). */
    const long double expected = 2.00999999999839928932487964630126953125L;
    const int ok = year == 2008 && memcmp(&version, &expected, 10) == 0;
    printf("%s import library: T1SetDate, T1TaxYear (%ld), T1Version resolved at load time\n", ok ? "  " : "FAIL",
           (long)year);
    return ok ? 0 : 1;
}
