/*
 * The ten bytes of the 80-bit x87 form of a long double, as an x87 store
 * writes them (significand with its integer bit, then sign and exponent,
 * little-endian), for the checks that compare the entry points' results byte
 * for byte with what a 32-bit x86 host receives. C and C++.
 *
 * Where long double is the x87 format (x86-64, i686) they are its own bytes.
 * Where it is IEEE binary128 (AArch64) they are worked out from its bits alone,
 * not by the library: the same sign, the same exponent bias, the integer bit
 * made explicit and the 113-bit significand rounded to 64 bits, ties to even,
 * as the compiler of the x87 build rounds a literal. Every result of the
 * library is exactly an 80-bit value; LevyX87Bytes returns 0 when v is not (it
 * had to be rounded), so that a check can fail on it, and 1 otherwise.
 */
#ifndef LEVYCALC_TESTS_X87_BYTES_H
#define LEVYCALC_TESTS_X87_BYTES_H

#include <float.h>
#include <stdint.h>
#include <string.h>

static inline int LevyX87Bytes(long double v, unsigned char out[10]) {
#if LDBL_MANT_DIG == 64
    memcpy(out, &v, 10); /* the rest is padding */
    return 1;
#elif LDBL_MANT_DIG == 113
    unsigned char raw[16];
    uint64_t low = 0, high = 0, significand, rest;
    unsigned exponent, signExponent;
    int i, exact;
    memcpy(raw, &v, 16);
    for (i = 7; i >= 0; --i) low = (low << 8) | raw[i];
    for (i = 15; i >= 8; --i) high = (high << 8) | raw[i];
    signExponent = (unsigned)(high >> 48);
    exponent = signExponent & 0x7FFFu;
    /* The 112 fraction bits: 48 in high, 64 in low. The top 63 of them follow
     * the integer bit; the 49 below are rounded off. A denormal (exponent
     * field 0) is an x87 denormal of the same exponent field. */
    significand = (exponent != 0 ? UINT64_C(1) << 63 : 0) | (high & UINT64_C(0xFFFFFFFFFFFF)) << 15 | low >> 49;
    rest = low << 15; /* the 49 bits rounded off, at the top of a word */
    exact = rest == 0;
    if (exponent == 0x7FFFu) {
        /* An infinity, or a NaN (quiet, with the top of its payload). */
        if (significand != UINT64_C(1) << 63 || rest != 0) significand |= UINT64_C(1) << 62;
    } else if (rest > UINT64_C(1) << 63 || (rest == UINT64_C(1) << 63 && (significand & 1u) != 0)) {
        if (++significand == 0) { /* carried out of the significand: the next power of two */
            significand = UINT64_C(1) << 63;
            ++signExponent;
        } else if (exponent == 0 && (significand >> 63) != 0) {
            ++signExponent; /* a denormal that rounded up to the smallest normal */
        }
    }
    for (i = 0; i < 8; ++i) out[i] = (unsigned char)(significand >> (8 * i));
    out[8] = (unsigned char)signExponent;
    out[9] = (unsigned char)(signExponent >> 8);
    return exact;
#else
#error "the tests compare results as 80-bit values: long double must be the x87 format or IEEE binary128"
#endif
}

#endif
