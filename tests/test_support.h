// Helpers shared by the tests: building values byte by byte and comparing
// extended results bit for bit.
#pragma once

#include <array>
#include <cstdint>
#include <concepts>
#include <cstdio>
#include <type_traits>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

#include "taxtypes/extended.h"
#include "taxtypes/records.h"

namespace levycalc {

// A value compared with a long double the test computed or wrote: the long
// double read exactly as the Extended it is (x86), or rounded to 64 bits as a
// constant is (binary128).
template <class V>
concept ReadsAsExtended = std::is_convertible_v<const V&, Extended> && !std::is_arithmetic_v<V>;
template <ReadsAsExtended V>
bool operator==(const V& a, long double b) {
    return Extended(a) == ExtendedOf(b);
}
template <ReadsAsExtended V>
bool operator<(const V& a, long double b) {
    return Extended(a) < ExtendedOf(b);
}
template <ReadsAsExtended V>
bool operator>(const V& a, long double b) {
    return Extended(a) > ExtendedOf(b);
}
template <ReadsAsExtended V>
bool operator<=(const V& a, long double b) {
    return Extended(a) <= ExtendedOf(b);
}
template <ReadsAsExtended V>
bool operator>=(const V& a, long double b) {
    return Extended(a) >= ExtendedOf(b);
}

// |v|.
inline Extended Abs(Extended v) { return v.IsNegative() ? -v : v; }

// Values print as the double nearest to them and their 80 bits.
inline void PrintTo(Extended v, std::ostream* os) {
    unsigned char raw[10];
    v.WriteX87Bytes(raw);
    char bits[24];
    std::snprintf(bits, sizeof bits, "%02x%02x:%02x%02x%02x%02x%02x%02x%02x%02x", raw[9], raw[8], raw[7], raw[6],
                  raw[5], raw[4], raw[3], raw[2], raw[1], raw[0]);
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", DoubleOf(v));
    *os << text << " [" << bits << "]";
}
inline std::ostream& operator<<(std::ostream& os, Extended v) {
    PrintTo(v, &os);
    return os;
}

}  // namespace levycalc

namespace levycalc::testing {

using Bytes6 = std::array<std::uint8_t, 6>;

inline Bytes6 BytesOf(Real6 r) {
    Bytes6 b;
    std::memcpy(b.data(), r.Bytes, 6);
    return b;
}

inline Real6 FromBytes(Bytes6 b) {
    Real6 r;
    std::memcpy(r.Bytes, b.data(), 6);
    return r;
}

// The ten bytes of an extended value, for exact comparison.
inline std::string ExtendedBits(Extended v) {
    unsigned char raw[10];
    v.WriteX87Bytes(raw);
    return std::string(reinterpret_cast<char*>(raw), 10);
}

template <std::size_t N>
CountedString<N> Text(std::string_view s) {
    return CountedString<N>::From(s);
}

}  // namespace levycalc::testing

namespace levycalc::testing {

// A combined record for one state calculation; every other field is zero.
inline AllTaxRecord StateRecord(std::string_view date, std::string_view code, std::string_view status,
                                Extended grossWages, std::int32_t payPeriods, std::int32_t exemptions) {
    AllTaxRecord r{};
    r.TaxDate.Assign(date);
    r.StateCode.Assign(code);
    r.StateStatus.Assign(status);
    r.GrossWages = grossWages;
    r.PayPeriods = payPeriods;
    r.StateExemptions = exemptions;
    return r;
}

// A random amount of whole cents for the fast paths' differential tests: from
// 0.01 up to a limit of 10 x 8^k cents (k from 0 to 8, drawn each time), so
// that amounts near and far from each other meet; a tenth of them 0 and a
// tenth negative.
template <class Random>
Real6 RandomCents(Random& random) {
    const int kind = static_cast<int>(random() % 10);
    if (kind == 0) return 0;
    const std::uint64_t limit = std::uint64_t{10} << (3 * (random() % 9));  // 10 to 10 x 2^24 cents
    const Extended cents = Extended(1 + random() % limit) / Extended(100);
    return kind == 1 ? -cents : cents;
}

}  // namespace levycalc::testing

#include <span>
#include <type_traits>

#include <gtest/gtest.h>

#include "taxcfunc/effective_date.h"
#include "taxcfunc/state_entry.h"

namespace levycalc::testing {

// An engine whose effective date is the pay date given.
inline EngineState StateOn(const char* date) {
    EngineState s{};
    SetDate(s, date);
    return s;
}

// One paycheck through the state entry and what it must withhold. The worked
// arithmetic goes in a comment above the row, or in why.
struct StateCase {
    const char* why;
    const char* date;
    const char* status;
    Extended gross;  // wages of one period
    std::int32_t periods;
    std::int32_t exemptions;
    Extended expected;                    // withheld for the period, as a Real6 holds it
    Extended fedTax = 0.0L;               // the period's federal tax, for the states that read it
    Extended pretax = 0.0L;               // the period's pre-tax deductions
    Extended incomeTaxDeductions = 0.0L;  // the period's income-tax deductions
};

inline const char* RuleSetName(RuleSet rules) {
    return rules == RuleSet::Published ? "published rules" : "compatible rules";
}

// Runs every case for the state code on a fresh engine withholding by the rule
// set and compares the result bit for bit with the Real6 of the expected amount.
// A state that reads more of the record than a StateCase carries gives its
// cases a type of their own: the fields of a StateCase from why to expected,
// by name, and those it adds, which addFields writes into the record.
template <class Case>
void ExpectWithheld(std::string_view code, std::type_identity_t<std::span<const Case>> cases,
                    void (*addFields)(AllTaxRecord& r, const Case& c), RuleSet rules = RuleSet::Compatible) {
    for (const Case& c : cases) {
        EngineState engine{};
        engine.Rules = rules;
        AllTaxRecord r = StateRecord(c.date, code, c.status, c.gross, c.periods, c.exemptions);
        addFields(r, c);
        EXPECT_EQ(ExtendedBits(CalculateStateTax(engine, r)), ExtendedBits(AsReal6(c.expected)))
            << code << " " << c.date << " " << c.status << ", " << RuleSetName(rules) << ": " << c.why << " (got "
            << DoubleOf(r.StateTax) << ", expected " << DoubleOf(c.expected) << ")";
    }
}

inline void AddStateCaseFields(AllTaxRecord& r, const StateCase& c) {
    r.FedTax = c.fedTax;
    r.PretaxDeductions = c.pretax;
    r.IncomeTaxDeductions = c.incomeTaxDeductions;
}

inline void ExpectWithheld(std::string_view code, std::span<const StateCase> cases,
                           RuleSet rules = RuleSet::Compatible) {
    ExpectWithheld<StateCase>(code, cases, AddStateCaseFields, rules);
}

// One paycheck and what each rule set withholds for it.
struct RuleSetCase {
    const char* why;
    const char* date;
    const char* status;
    Extended gross;
    std::int32_t periods;
    std::int32_t exemptions;
    Extended compatible;  // withheld by the compatible rules
    Extended published;   // withheld by the published rules
    Extended pretax = 0.0L;
    Extended incomeTaxDeductions = 0.0L;
};

// Runs every case under both rule sets.
inline void ExpectWithheldByRuleSet(std::string_view code, std::span<const RuleSetCase> cases) {
    for (const RuleSetCase& c : cases) {
        for (const RuleSet rules : {RuleSet::Compatible, RuleSet::Published}) {
            const StateCase one{c.why,
                                c.date,
                                c.status,
                                c.gross,
                                c.periods,
                                c.exemptions,
                                rules == RuleSet::Published ? c.published : c.compatible,
                                0.0L,
                                c.pretax,
                                c.incomeTaxDeductions};
            ExpectWithheld(code, std::span(&one, 1), rules);
        }
    }
}

}  // namespace levycalc::testing
