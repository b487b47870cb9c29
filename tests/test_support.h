// Helpers shared by the tests: building values byte by byte and comparing
// extended results bit for bit.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "taxtypes/records.h"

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

// The ten meaningful bytes of an extended value, for exact comparison.
inline std::string ExtendedBits(long double v) {
    unsigned char raw[sizeof(long double)] = {};
    std::memcpy(raw, &v, sizeof v);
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
                                long double grossWages, std::int32_t payPeriods, std::int32_t exemptions) {
    AllTaxRecord r{};
    r.TaxDate.Assign(date);
    r.StateCode.Assign(code);
    r.StateStatus.Assign(status);
    r.GrossWages = grossWages;
    r.PayPeriods = payPeriods;
    r.StateExemptions = exemptions;
    return r;
}

}  // namespace levycalc::testing

#include <span>

#include <gtest/gtest.h>

#include "taxcfunc/state_entry.h"

namespace levycalc::testing {

// One paycheck through the state entry and what it must withhold. The worked
// arithmetic goes in a comment above the row, or in why.
struct StateCase {
    const char* why;
    const char* date;
    const char* status;
    long double gross;          // wages of one period
    std::int32_t periods;
    std::int32_t exemptions;
    long double expected;       // withheld for the period, as a Real6 holds it
    long double fedTax = 0.0L;  // the period's federal tax, for the states that read it
    long double pretax = 0.0L;               // the period's pre-tax deductions
    long double incomeTaxDeductions = 0.0L;  // the period's income-tax deductions
};

inline const char* RuleSetName(RuleSet rules) {
    return rules == RuleSet::Published ? "published rules" : "compatible rules";
}

// Runs every case for the state code on a fresh engine withholding by the rule
// set and compares the result bit for bit with the Real6 of the expected amount.
inline void ExpectWithheld(std::string_view code, std::span<const StateCase> cases,
                           RuleSet rules = RuleSet::Compatible) {
    for (const StateCase& c : cases) {
        EngineState engine{};
        engine.Rules = rules;
        AllTaxRecord r = StateRecord(c.date, code, c.status, c.gross, c.periods, c.exemptions);
        r.FedTax = c.fedTax;
        r.PretaxDeductions = c.pretax;
        r.IncomeTaxDeductions = c.incomeTaxDeductions;
        EXPECT_EQ(ExtendedBits(CalculateStateTax(engine, r)), ExtendedBits(AsReal6(c.expected)))
            << code << " " << c.date << " " << c.status << ", " << RuleSetName(rules) << ": " << c.why
            << " (got " << static_cast<double>(r.StateTax) << ", expected " << static_cast<double>(c.expected)
            << ")";
    }
}

// One paycheck and what each rule set withholds for it.
struct RuleSetCase {
    const char* why;
    const char* date;
    const char* status;
    long double gross;
    std::int32_t periods;
    std::int32_t exemptions;
    long double compatible;  // withheld by the compatible rules
    long double published;   // withheld by the published rules
    long double pretax = 0.0L;
    long double incomeTaxDeductions = 0.0L;
};

// Runs every case under both rule sets.
inline void ExpectWithheldByRuleSet(std::string_view code, std::span<const RuleSetCase> cases) {
    for (const RuleSetCase& c : cases) {
        for (const RuleSet rules : {RuleSet::Compatible, RuleSet::Published}) {
            const StateCase one{c.why, c.date, c.status, c.gross, c.periods, c.exemptions,
                                rules == RuleSet::Published ? c.published : c.compatible,
                                0.0L, c.pretax, c.incomeTaxDeductions};
            ExpectWithheld(code, std::span(&one, 1), rules);
        }
    }
}

}  // namespace levycalc::testing
