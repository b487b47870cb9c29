// The helpers of the public interface that fill packed records, and the
// conversions the paycheck calculation shares with them.
#include "levycalc/values.h"

#include <cstring>

#include "STRunit/strunit.h"
#include "levycalc/engine.h"

namespace levycalc::api {

Real6 Real6OfText(std::string_view text) noexcept {
    const Real6 stored = Extended::OfDouble(ParseReal(text));
    return stored;
}

Real6 Real6OfCents(std::int64_t cents) noexcept {
    char text[kCentsTextSize];
    return Real6OfText(CentsText(cents, text));
}

bool WriteDate(CountedString<10>& out, std::int32_t year, std::int32_t month, std::int32_t day) noexcept {
    out = CountedString<10>{};
    if (month < 0 || month > 99 || day < 0 || day > 99 || year < 0 || year > 9999) return false;
    const char text[10] = {
        static_cast<char>('0' + month / 10),
        static_cast<char>('0' + month % 10),
        '/',
        static_cast<char>('0' + day / 10),
        static_cast<char>('0' + day % 10),
        '/',
        static_cast<char>('0' + year / 1000),
        static_cast<char>('0' + year / 100 % 10),
        static_cast<char>('0' + year / 10 % 10),
        static_cast<char>('0' + year % 10),
    };
    out.Assign({text, sizeof text});
    return ReadCalendarDay(out.View()) != kNoCalendarDay;
}

std::string_view TextOf(const char* text) noexcept { return text ? std::string_view{text} : std::string_view{}; }

namespace {

template <std::size_t N>
int SetText(CountedString<N>* out, const char* text) noexcept {
    if (!out) return 0;
    const std::string_view view = TextOf(text);
    // Zero-filled first: the characters after the length stay 0, so no
    // earlier content is left for a rule that reads the first stored one.
    *out = CountedString<N>{};
    out->Assign(view);
    return view.size() <= N ? 1 : 0;
}

}  // namespace

}  // namespace levycalc::api

using namespace levycalc;

extern "C" {

void levy_real6_from_double(LevyReal6* out, double value) {
    if (out) *out = Extended::OfDouble(value);
}

int levy_real6_from_text(LevyReal6* out, const char* text) {
    const std::string_view view = api::TextOf(text);
    if (out) *out = api::Real6OfText(view);
    return text && IsNumber(view) ? 1 : 0;
}

void levy_real6_from_cents(LevyReal6* out, int64_t cents) {
    if (out) *out = api::Real6OfCents(cents);
}

double levy_real6_to_double(const LevyReal6* value) {
    // A Real6 has a 40-bit significand and an exponent within double's
    // range: the conversion is exact.
    return value ? DoubleOf(*value) : 0.0;
}

int levy_string1_set(LevyString1* out, const char* text) { return api::SetText(out, text); }
int levy_string2_set(LevyString2* out, const char* text) { return api::SetText(out, text); }
int levy_string10_set(LevyString10* out, const char* text) { return api::SetText(out, text); }

int levy_date_set(LevyString10* out, int32_t year, int32_t month, int32_t day) {
    if (!out) return 0;
    return api::WriteDate(*out, year, month, day) ? 1 : 0;
}

}  // extern "C"
