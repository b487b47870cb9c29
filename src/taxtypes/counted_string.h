// CountedString<N>: a length byte followed by up to N 8-bit characters, the form
// in which dates, state codes, filing statuses and local codes cross the
// interface. Equality is exact and case-sensitive; ordering compares unsigned
// bytes over the common length, the shorter text being the smaller (the order
// of std::string_view). A length byte above N, which only a damaged record can
// hold, is read as N when the text is taken (View), and never equals a text in
// a comparison; either way nothing past the field is touched.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace levycalc {

template <std::size_t N>
struct CountedString {
    static_assert(N >= 1 && N <= 255, "a counted string holds 1 to 255 characters");
    static constexpr std::size_t Capacity = N;

    std::uint8_t Length;
    char Chars[N];

    std::size_t Size() const noexcept { return std::min<std::size_t>(Length, N); }
    std::string_view View() const noexcept { return {Chars, Size()}; }

    // Copies a text in, keeping its first N characters. The text may be a view
    // of this string itself (a trimmed copy written back).
    //
    // GCC 12 with the sanitizers' instrumentation no longer folds the branch a
    // short constant text cannot take (a whole-field copy from a literal of 3
    // characters, a copy of 1 to N - 1 characters into a field of 1) and
    // reports it as an access out of bounds; the branches taken are in bounds.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#pragma GCC diagnostic ignored "-Wstringop-overflow"
#pragma GCC diagnostic ignored "-Wstringop-overread"
#endif
    void Assign(std::string_view text) noexcept {
        const std::size_t n = std::min(text.size(), N);
        Length = static_cast<std::uint8_t>(n);
        // A text that fills the field is copied whole (read before written, so
        // it may lie in Chars itself); a shorter one by memmove.
        if (n == N) {
            char copy[N];
            std::memcpy(copy, text.data(), N);
            std::memcpy(Chars, copy, N);
        } else if (n != 0) {
            std::memmove(Chars, text.data(), n);
        }
    }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

    static CountedString From(std::string_view text) noexcept {
        CountedString s{};
        s.Assign(text);
        return s;
    }

    // The character at position 1 (after the length byte), whatever the length.
    char FirstChar() const noexcept { return Chars[0]; }

    // Exact comparison: the length byte itself and every character. A damaged
    // length byte above N therefore equals no text of this field.
    // A text as long as the field is compared whole; a shorter one character
    // by character (the codes compared are a few characters).
    friend bool operator==(const CountedString& a, std::string_view b) noexcept {
        if (a.Length != b.size() || b.size() > N) return false;
        if (b.size() == N) return std::memcmp(a.Chars, b.data(), N) == 0;
        for (std::size_t i = 0; i < b.size(); ++i)
            if (a.Chars[i] != b[i]) return false;
        return true;
    }
};

static_assert(sizeof(CountedString<1>) == 2 && sizeof(CountedString<2>) == 3 && sizeof(CountedString<10>) == 11,
              "counted strings are N + 1 bytes");

}  // namespace levycalc
