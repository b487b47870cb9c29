// A text of up to 10 bytes as two integers that order exactly as the text does
// (unsigned bytes, a text before every longer text it begins): the first eight
// bytes big-endian, then the next two and the length. Bytes past the end count
// as 0, and the length settles texts that are equal that way. The empty text
// is the zero key, which orders before every other.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace levycalc {

struct DateKey {
    std::uint64_t High;  // bytes 0 to 7
    std::uint32_t Low;   // bytes 8 and 9, then the length

    friend constexpr bool operator<(const DateKey& a, const DateKey& b) noexcept {
        return a.High < b.High || (a.High == b.High && a.Low < b.Low);
    }
};

// The key of a counted text of up to 10 characters, read as one block: the
// key of its View().
inline DateKey KeyOfDate(const char (&chars)[10], std::size_t length) noexcept {
    const std::size_t n = length < 10 ? length : 10;
    std::uint64_t high;
    std::uint16_t low;
    std::memcpy(&high, chars, 8);
    std::memcpy(&low, chars + 8, 2);
    high = __builtin_bswap64(high);
    std::uint32_t tail = static_cast<std::uint32_t>(__builtin_bswap16(low));
    // Bytes at n and after count as 0.
    if (n < 8) {
        high = n == 0 ? 0 : high & ~(~std::uint64_t{0} >> (8 * n));
        tail = 0;
    } else if (n < 10) {
        tail &= n == 8 ? 0 : 0xFF00u;
    }
    return {high, tail << 8 | static_cast<std::uint32_t>(n)};
}

constexpr DateKey KeyOfDate(std::string_view text) noexcept {
    const std::size_t n = text.size() < 10 ? text.size() : 10;
    const auto byte = [&](std::size_t i) -> std::uint64_t {
        return i < n ? static_cast<unsigned char>(text[i]) : 0u;
    };
    std::uint64_t high = 0;
    for (std::size_t i = 0; i < 8; ++i) high = high << 8 | byte(i);
    const auto low = static_cast<std::uint32_t>(byte(8) << 16 | byte(9) << 8 | n);
    return {high, low};
}

}  // namespace levycalc
