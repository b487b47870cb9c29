// A table of entries by their state code (each entry's Code: two capital
// letters), indexed when the library is compiled: a record's code finds its
// entry in one step (length byte 2 and both letters, compared exactly, so
// lower case, blanks and longer texts find none). The first entry of a code is
// the one found.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "taxtypes/compile_check.h"
#include "taxtypes/counted_string.h"

namespace levycalc {

template <class Entry, std::size_t N>
class StateIndex {
 public:
    consteval explicit StateIndex(const Entry (&entries)[N]) : entries_(entries) {
        static_assert(N < 255, "a slot holds an entry number and 0");
        for (std::size_t i = N; i-- > 0;) {
            const std::string_view code = entries[i].Code;
            if (code.size() != 2 || !IsCapital(code[0]) || !IsCapital(code[1]))
                TableCheckFails("every state code is two capital letters");
            slot_[SlotOf(code[0], code[1])] = static_cast<std::uint8_t>(i + 1);
        }
    }

    // The entry of the code, or null.
    const Entry* Find(const CountedString<2>& code) const noexcept {
        const unsigned first = static_cast<unsigned char>(code.Chars[0]) - 'A';
        const unsigned second = static_cast<unsigned char>(code.Chars[1]) - 'A';
        if (code.Length != 2 || first >= 26 || second >= 26) return nullptr;
        const unsigned row = slot_[first * 26 + second];
        return row ? &entries_[row - 1] : nullptr;
    }

 private:
    static constexpr bool IsCapital(char c) noexcept { return c >= 'A' && c <= 'Z'; }
    static constexpr std::size_t SlotOf(char a, char b) noexcept {
        return static_cast<std::size_t>(a - 'A') * 26 + static_cast<std::size_t>(b - 'A');
    }

    const Entry* entries_;
    std::uint8_t slot_[26 * 26]{};
};

}  // namespace levycalc
