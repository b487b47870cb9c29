// Where a date text stands among the cutover dates, as one integer.
//
// Every cutover is a YYYY/MM/DD text in digits, and such texts order as their
// numbers YYYYMMDD. Any other text (a blank, short or damaged date) lies
// between two of them, or before them all, in the order of texts (unsigned
// bytes, a text before every longer text it begins). A text T therefore
// precedes a cutover C exactly when the largest YYYY/MM/DD text not after T
// precedes C; the position of T is that text's eight digits as one big-endian
// integer (which orders as the text), or 0 when no such text exists (the empty
// text, blanks, anything below "0000/00/00"). Zero-filled, a position is that
// of the empty text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace levycalc {

using DatePosition = std::uint64_t;

namespace date_position_detail {

constexpr bool DigitAt(std::size_t i) noexcept { return i != 4 && i != 7; }

constexpr DatePosition PositionOf(const char (&form)[10]) noexcept {
    DatePosition digits = 0;
    for (std::size_t i = 0; i < 10; ++i)
        if (DigitAt(i)) digits = digits << 8 | static_cast<unsigned char>(form[i]);
    return digits;
}

// form[from..9] made the largest it can be: '9' in the digits.
constexpr void Highest(char (&form)[10], std::size_t from) noexcept {
    for (std::size_t i = from; i < 10; ++i) form[i] = DigitAt(i) ? '9' : '/';
}

}  // namespace date_position_detail

// True when every byte of word under mask is a decimal digit.
constexpr bool DigitBytes(std::uint64_t word, std::uint64_t mask) noexcept {
    constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0u, kLow = 0x0F0F0F0F0F0F0F0Fu;
    return (word & mask & kHigh) == (mask & 0x3030303030303030u) &&
           (((word & mask & kLow) + (mask & 0x0606060606060606u)) & mask & kHigh) == 0;
}

// The position of a text of up to 10 characters (see above).
constexpr DatePosition PositionOfDate(std::string_view text) noexcept {
    using namespace date_position_detail;
    char form[10] = {};
    const std::size_t n = text.size() < 10 ? text.size() : 10;
    std::size_t i = 0;
    // Follow the text while it has the form.
    for (; i < n; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        const unsigned char low = DigitAt(i) ? '0' : '/', high = DigitAt(i) ? '9' : '/';
        if (c < low) break;  // below every text of the form that begins as this one does
        if (c > high) {      // above all of them: the largest is the one
            form[i] = static_cast<char>(high);
            Highest(form, i + 1);
            return PositionOf(form);
        }
        form[i] = static_cast<char>(c);
    }
    if (i == 10) return PositionOf(form);  // the text has the form
    // The text lies below every text of the form that begins with its first i
    // characters (or it ends there): lower the last digit before i that can be.
    for (std::size_t j = i; j-- > 0;)
        if (DigitAt(j) && form[j] > '0') {
            --form[j];
            Highest(form, j + 1);
            return PositionOf(form);
        }
    return 0;
}

}  // namespace levycalc
