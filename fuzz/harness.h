// What every fuzz harness shares. A harness turns its input into a short
// sequence of calls into the library and runs them one after another, so the
// effective date and the remembered state code carry from call to call as they
// do in a host. Every call is checked:
//
//   - the record sits in a heap buffer between guard bytes; under
//     AddressSanitizer the guards are poisoned (any read or write of them stops
//     the run at once), and in every build they are checked after the call;
//   - every byte outside the fields the export may write is unchanged, and what
//     it wrote into those fields follows its rules (per export);
//   - the result is finite, not negative and exactly a Real6 value. A zero
//     result must be +0: a Real6 has no negative zero, so a -0 would be a value
//     the export did not read back from a Real6;
//   - a damaged length byte (above its field's capacity) makes the library read
//     no byte past the field (the guards and the unchanged-bytes check see it);
//   - the call gives the same result and the same record again, and, for an
//     export that sets the date and state code from its own record, also after
//     the carried state has been moved to another date and state.
// A failed check prints what failed and aborts, which libFuzzer reports as a
// finding and the corpus replay as a failed test.
//
// Input format, read front to back (bytes past the end read as 0):
//   byte 0         number of calls: 1 + byte % kMaxCalls
//   per call       a selector byte (which step: byte % number of steps of the
//                  harness) and then the bytes of that step's record
// By convention step 0 of every harness is T1SetDate and step 1 the export the
// harness is named for; make_seeds.cpp writes its seeds in this format.
//
// Adding a harness for a new export: describe it in an ExportSpec (its call,
// its counted-string fields, the fields it may write and a check of what it
// wrote), list the steps { SetDateStep(), ExportStep<kSpec>() } and return
// RunSequence from LLVMFuzzerTestOneInput; fica_tax_fuzz.cpp is the smallest
// example. Then add its name to fuzz/CMakeLists.txt and its seeds to
// make_seeds.cpp.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>

#include "taxtypes/extended.h"
#include "taxtypes/real6.h"  // the Real6 store, for the round trip of each result

#include "levycalc.h"
#include "x87_bytes.h"  // tests/: the 80-bit form of a result, from its bits

#if defined(__SANITIZE_ADDRESS__)
#define LEVYFUZZ_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LEVYFUZZ_ASAN 1
#endif
#endif
#ifdef LEVYFUZZ_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace levyfuzz {

inline constexpr unsigned kMaxCalls = 8;
inline constexpr std::size_t kMaxRecordBytes = 256;

// ---- failures -------------------------------------------------------------

[[noreturn]] __attribute__((format(printf, 2, 3))) inline void Fail(const char* call, const char* format, ...) {
    std::fprintf(stderr, "levycalc fuzz check failed: %s: ", call);
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
    std::fflush(stderr);
    std::abort();
}

// ---- values -----------------------------------------------------------------

inline long double Value(const LevyReal6& r) { return levycalc::LongDoubleOf(levycalc::LoadReal6(r.Bytes)); }

// The meaningful bytes of an extended value: the ten of the x87 format, every
// byte of a wider long double (IEEE binary128 on AArch64).
inline bool SameBits(long double a, long double b) {
    constexpr std::size_t kMeaningful = levycalc::kLongDoubleIsX87 ? 10 : sizeof(long double);
    unsigned char x[sizeof a] = {}, y[sizeof b] = {};
    std::memcpy(x, &a, sizeof a);
    std::memcpy(y, &b, sizeof b);
    return std::memcmp(x, y, kMeaningful) == 0;
}

// True when v is exactly the value of some Real6: +0, or a normal extended value
// whose significand fits in 40 bits and whose magnitude lies in 2^-128 up to
// just under 2^127. Worked out from the format alone (a wider long double
// through its 80-bit form, which it must have exactly), independently of the
// library's store.
inline bool IsReal6Value(long double v) {
    unsigned char raw[10];
    if (!LevyX87Bytes(v, raw)) return false;
    std::uint64_t significand;
    std::uint16_t signExponent;
    std::memcpy(&significand, raw, 8);
    std::memcpy(&signExponent, raw + 8, 2);
    if (significand == 0 && signExponent == 0) return true;  // +0
    const int exponent = signExponent & 0x7FFF;
    if (exponent == 0 || exponent == 0x7FFF) return false;  // -0, denormal, infinity, not a number
    if ((significand >> 63) == 0) return false;             // unnormal
    if ((significand & 0xFFFFFFu) != 0) return false;       // more than 40 significant bits
    const int power = exponent - 16383;                     // v lies in [2^power, 2^(power+1))
    return power >= -128 && power <= 126;
}

inline void CheckResult(const char* call, long double result) {
    if (!std::isfinite(result)) Fail(call, "result %Lg is not finite", result);
    if (result < 0.0L) Fail(call, "result %Lg is negative", result);
    if (std::signbit(result)) Fail(call, "result is -0");
    if (!IsReal6Value(result)) Fail(call, "result %.21Lg is not exactly a Real6 value", result);
    const levycalc::Real6 stored = levycalc::ExtendedOf(result);
    if (!SameBits(levycalc::LongDoubleOf(stored), result))
        Fail(call, "result %.21Lg changes when stored as a Real6", result);
}

// ---- counted strings ----------------------------------------------------------

// The text of a counted string as the library reads it: a length byte above
// the capacity counts as the capacity.
template <class Text>
std::string_view View(const Text& s) {
    return {s.Chars, s.Length < sizeof s.Chars ? s.Length : sizeof s.Chars};
}

inline bool IsBlank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

// Leading spaces off, then trailing characters outside 33..126.
inline std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && (static_cast<unsigned char>(s.back()) < 33 || static_cast<unsigned char>(s.back()) > 126))
        s.remove_suffix(1);
    return s;
}

// ---- input ------------------------------------------------------------------

class Input {
 public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool AtEnd() const { return pos_ >= size_; }
    std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    // The next n bytes into out; bytes past the end of the input are 0.
    void Bytes(std::uint8_t* out, std::size_t n) {
        const std::size_t have = pos_ < size_ ? std::min(n, size_ - pos_) : 0;
        if (have) std::memcpy(out, data_ + pos_, have);
        std::memset(out + have, 0, n - have);
        pos_ += have;
    }

 private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// ---- guarded records --------------------------------------------------------------

inline constexpr std::size_t kGuardBytes = 16;  // a multiple of the 8-byte poisoning granule
inline constexpr std::uint8_t kGuardFill = 0xA5;

// A copy of a record in a heap buffer with kGuardBytes of guard on each side.
class Guarded {
 public:
    Guarded(const void* record, std::size_t size)
        : size_(size), buffer_(new std::uint8_t[kGuardBytes + size + kGuardBytes]) {
        std::memset(buffer_.get(), kGuardFill, kGuardBytes + size + kGuardBytes);
        std::memcpy(Data(), record, size);
        Poison(true);
    }
    ~Guarded() { Poison(false); }
    Guarded(const Guarded&) = delete;
    Guarded& operator=(const Guarded&) = delete;

    std::uint8_t* Data() { return buffer_.get() + kGuardBytes; }
    template <class Rec>
    Rec* As() {
        return reinterpret_cast<Rec*>(Data());
    }

    // After the call: the guards must hold their fill; copies the record out.
    void Close(const char* call, void* out) {
        Poison(false);
        const std::uint8_t* b = buffer_.get();
        for (std::size_t i = 0; i < kGuardBytes; ++i) {
            if (b[i] != kGuardFill) Fail(call, "wrote %zu bytes before the record", kGuardBytes - i);
            if (b[kGuardBytes + size_ + i] != kGuardFill) Fail(call, "wrote byte %zu after the record", i);
        }
        std::memcpy(out, Data(), size_);
    }

 private:
    void Poison([[maybe_unused]] bool on) {
#ifdef LEVYFUZZ_ASAN
        std::uint8_t* b = buffer_.get();
        if (on) {
            ASAN_POISON_MEMORY_REGION(b, kGuardBytes);
            ASAN_POISON_MEMORY_REGION(b + kGuardBytes + size_, kGuardBytes);
        } else {
            ASAN_UNPOISON_MEMORY_REGION(b, kGuardBytes + size_ + kGuardBytes);
        }
#endif
    }

    std::size_t size_;
    std::unique_ptr<std::uint8_t[]> buffer_;
};

// ---- carried state ------------------------------------------------------------

// A call of T1CalculateStateTax on a zero record: the date and the remembered
// state code both become empty. Every input starts from here, so that a finding
// reproduces from its input alone.
inline void ResetCarriedState() {
    AllTaxRecord zero;
    std::memset(&zero, 0, sizeof zero);
    T1CalculateStateTax(&zero);
}

// Moves the carried state to another date and state code.
inline void DisturbCarriedState() {
    AllTaxRecord r;
    std::memset(&r, 0, sizeof r);
    r.TaxDate.Length = 10;
    std::memcpy(r.TaxDate.Chars, "07/01/2003", 10);
    r.StateCode.Length = 2;
    std::memcpy(r.StateCode.Chars, "MD", 2);
    T1CalculateStateTax(&r);
}

// ---- exports ----------------------------------------------------------------------

struct Field {  // bytes of a record
    std::size_t Offset, Size;
};
#define LEVYFUZZ_FIELD(Rec, field) \
    ::levyfuzz::Field { offsetof(Rec, field), sizeof(Rec::field) }

template <class Rec>
struct ExportSpec {
    using Record = Rec;
    const char* Name;
    long double (*Call)(Rec*);
    std::span<const Field> Writable;  // what the export may write; every other byte must stay
    // Checks the result and the written fields against the record as passed;
    // null when the common checks say everything.
    void (*CheckCall)(const Rec& before, const Rec& after, long double result);
    bool SetsOwnState;  // sets the date and the state code from the record itself
};

template <class Rec>
long double CallGuarded(const ExportSpec<Rec>& e, const Rec& in, Rec& out) {
    Guarded g(&in, sizeof in);
    const long double result = e.Call(g.As<Rec>());
    g.Close(e.Name, &out);
    return result;
}

template <class Rec>
void RunExport(const ExportSpec<Rec>& e, const std::uint8_t* bytes) {
    static_assert(std::is_trivially_copyable_v<Rec> && sizeof(Rec) <= kMaxRecordBytes);
    Rec before, after;
    std::memcpy(&before, bytes, sizeof before);
    const long double result = CallGuarded(e, before, after);

    CheckResult(e.Name, result);
    const auto* b = reinterpret_cast<const std::uint8_t*>(&before);
    const auto* a = reinterpret_cast<const std::uint8_t*>(&after);
    for (std::size_t i = 0; i < sizeof(Rec); ++i) {
        if (a[i] == b[i]) continue;
        bool writable = false;
        for (const Field& f : e.Writable) writable = writable || (i >= f.Offset && i < f.Offset + f.Size);
        if (!writable) Fail(e.Name, "wrote byte %zu of the record, which it must leave alone", i);
    }
    if (e.CheckCall) e.CheckCall(before, after, result);

    // The same call again gives the same result and record; an export that
    // sets the date and state code from its own record also after the carried
    // state has been moved to another date and state.
    Rec again;
    if (e.SetsOwnState) DisturbCarriedState();
    const long double second = CallGuarded(e, before, again);
    if (!SameBits(result, second))
        Fail(e.Name, "result %.21Lg, but %.21Lg when called again%s", result, second,
             e.SetsOwnState ? " after another date and state" : "");
    if (std::memcmp(&after, &again, sizeof after) != 0) Fail(e.Name, "left a different record when called again");
}

// ---- steps and sequences --------------------------------------------------------

struct Step {
    const char* Name;
    std::size_t Bytes;  // taken from the input after the selector
    void (*Run)(const std::uint8_t* bytes);
};

template <const auto& Spec>
void RunExportStep(const std::uint8_t* bytes) {
    RunExport(Spec, bytes);
}

template <const auto& Spec>
constexpr Step ExportStep() {
    using Rec = typename std::remove_cvref_t<decltype(Spec)>::Record;
    return {Spec.Name, sizeof(Rec), &RunExportStep<Spec>};
}

// T1SetDate on a date of any length byte and content; the date is not written.
inline void RunSetDate(const std::uint8_t* bytes) {
    Guarded g(bytes, sizeof(LevyString10));
    T1SetDate(g.As<LevyString10>());
    std::uint8_t after[sizeof(LevyString10)];
    g.Close("T1SetDate", after);
    if (std::memcmp(after, bytes, sizeof after) != 0) Fail("T1SetDate", "wrote into the date it was given");
}

constexpr Step SetDateStep() { return {"T1SetDate", sizeof(LevyString10), &RunSetDate}; }

inline int RunSequence(const std::uint8_t* data, std::size_t size, std::span<const Step> steps) {
    ResetCarriedState();
    Input in(data, size);
    const unsigned calls = 1 + in.Byte() % kMaxCalls;
    std::uint8_t bytes[kMaxRecordBytes];
    for (unsigned i = 0; i < calls && !in.AtEnd(); ++i) {
        const Step& step = steps[in.Byte() % steps.size()];
        in.Bytes(bytes, step.Bytes);
        step.Run(bytes);
    }
    return 0;
}

}  // namespace levyfuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
