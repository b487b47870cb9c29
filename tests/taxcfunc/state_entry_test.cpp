#include "taxcfunc/state_entry.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "TaxA2L99/blocks.h"
#include "TaxM2Z99/blocks.h"
#include "test_support.h"

namespace levycalc {
namespace {

using testing::StateRecord;

// Arkansas, weekly, 1,000.00, no exemptions: annual 52,000 - 2,000 = 50,000 in
// the 7% row: 1,080 + 0.07 x 25,000 = 2,830 a year, 54.423... a week, 54.42.
constexpr Extended kArkansasWeekly = 54.42L;

struct EntryCase {
    const char* why;
    const char* code;
    std::int32_t exemptions;
    Extended gross, fixedAmount, fixedPercent, extraAmount, extraPercent, pretax;
    Extended expected;
};

TEST(StateEntry, ExemptionOverridesAndExtras) {
    const EntryCase cases[] = {
        {"formula alone", "AR", 0, 1000.0L, 0, 0, 0, 0, 0, kArkansasWeekly},
        {"exempt beats a fixed amount", "AR", 99, 1000.0L, 25.0L, 0, 0, 0, 0, 0.0L},
        {"exempt beats an extra amount", "AR", 99, 1000.0L, 0, 0, 10.0L, 0, 0, 0.0L},
        {"no wages beats a fixed amount", "AR", 0, 0.0L, 25.0L, 0, 0, 0, 0, 0.0L},
        {"negative wages", "AR", 0, -5.0L, 25.0L, 0, 0, 0, 0, 0.0L},
        {"fixed amount ignores the extra", "AR", 0, 1000.0L, 25.0L, 0, 10.0L, 0, 0, 25.0L},
        {"fixed amount beats fixed percent", "AR", 0, 1000.0L, 25.0L, 5.0L, 0, 0, 0, 25.0L},
        // 5% of GrossWages itself: deductions are not taken off.
        {"fixed percent of gross", "AR", 0, 1000.0L, 0, 5.0L, 0, 0, 200.0L, 50.0L},
        {"fixed percent rounds to cents", "AR", 0, 333.33L, 0, 1.5L, 0, 0, 0, 5.0L},  // 4.99995
        {"extra amount added", "AR", 0, 1000.0L, 0, 0, 10.0L, 0, 0, kArkansasWeekly + 10.0L},
        {"extra percent of gross", "AR", 0, 1000.0L, 0, 0, 0, 1.0L, 0, kArkansasWeekly + 10.0L},
        {"extra amount wins over percent", "AR", 0, 1000.0L, 0, 0, 10.0L, 50.0L, 0, kArkansasWeekly + 10.0L},
        {"blank code: extras only", "  ", 0, 1000.0L, 0, 0, 5.0L, 0, 0, 5.0L},
        // New York through the M to Z family: 52,000 - 6,975 = 45,025 in row 4:
        // 973 + 0.0685 x 25,025 = 2,687.2125 a year, 51.677... a week.
        {"M to Z code reaches its family", "NY", 0, 1000.0L, 0, 0, 0, 0, 0, 51.68L},
        {"lowercase code: no formula", "ar", 0, 1000.0L, 0, 0, 0, 0, 0, 0.0L},
        {"digit code: extras only", "9X", 0, 1000.0L, 0, 0, 0, 2.0L, 0, 20.0L},
        {"unknown A to L code", "AA", 0, 1000.0L, 0, 0, 0, 0, 0, 0.0L},
    };
    for (const auto& c : cases) {
        AllTaxRecord r = StateRecord("03/15/2008", c.code, "S", c.gross, 52, c.exemptions);
        r.StateFixedAmount = c.fixedAmount;
        r.StateFixedPercent = c.fixedPercent;
        r.StateExtraAmount = c.extraAmount;
        r.StateExtraPercent = c.extraPercent;
        r.PretaxDeductions = c.pretax;
        EngineState engine{};
        const Extended result = CalculateStateTax(engine, r);
        EXPECT_EQ(result, AsReal6(c.expected)) << c.why;
        EXPECT_EQ(static_cast<Extended>(r.StateTax), result) << c.why;
    }
}

TEST(StateEntry, SetsTheDateAndRemembersTheCodeAsGiven) {
    EngineState engine{};
    AllTaxRecord r = StateRecord("07/01/2003", "  ", "S", 1000.0L, 52, 0);
    CalculateStateTax(engine, r);
    EXPECT_EQ(engine.EffectiveDate.View(), "07/01/2003");
    EXPECT_EQ(static_cast<Extended>(engine.AllowanceAmount), 3100.0L);
    EXPECT_EQ(engine.CurrentStateCode.View(), "  ");
    EXPECT_EQ(r.StateCode.View(), "  ");  // two spaces reach no formula, so no "CA"

    AllTaxRecord md = StateRecord("01/01/2008", "MD", "S", 0.0L, 52, 0);
    CalculateStateTax(engine, md);
    EXPECT_EQ(engine.CurrentStateCode.View(), "MD");
}

// A length byte past the field's capacity is read as the capacity where a text
// is taken (the date, the remembered state code) and equals no code or status.
TEST(StateEntry, DamagedLengthBytesStayInsideTheirFields) {
    EngineState engine{};
    AllTaxRecord r = StateRecord("03/15/2008", "AR", "S", 1000.0L, 52, 0);
    r.TaxDate.Length = 255;
    r.StateStatus.Length = 9;
    EXPECT_EQ(CalculateStateTax(engine, r), AsReal6(kArkansasWeekly));  // Arkansas ignores the status
    EXPECT_EQ(engine.EffectiveDate.View(), "03/15/2008");

    r.StateCode.Length = 200;
    EXPECT_EQ(CalculateStateTax(engine, r), 0.0L);
    EXPECT_EQ(engine.CurrentStateCode.View(), "AR");
}

// The top row a state publishes has no upper bound: above the state tables'
// last threshold, 999,999,999.99, the state's last row goes on applying.
TEST(StateEntry, TopRowGoesOnAboveTheTable) {
    const testing::StateCase arkansas[] = {
        // A = 999,999,999.99: 1,080 + .07 x 999,974,999.99
        {"at the bound", "06/13/2008", "S", 1000001999.99L, 1, 0, 69999330.00L},
        // A = 10^10: 1,080 + .07 x 9,999,975,000
        {"far above it", "06/13/2008", "S", 10000002000.0L, 1, 0, 699999330.00L},
    };
    const testing::StateCase newYork[] = {
        // A = 10^9, a cent above the bound: 10,604 + .0735 x 999,850,000
        {"a cent above the bound", "06/13/2008", "S", 1000006975.0L, 1, 0, 73499579.00L},
        // A = 999,999,999.99 - 7,475 + 7,475, the married deduction: the same row
        {"married", "06/13/2008", "M", 1000007475.0L, 1, 0, 73499579.00L},
    };
    for (const RuleSet rules : {RuleSet::Compatible, RuleSet::Published}) {
        testing::ExpectWithheld("AR", arkansas, rules);
        testing::ExpectWithheld("NY", newYork, rules);
    }

    // Every code with a formula, in both rule sets: a paycheck ten times as
    // large as one near the top of the table withholds at least as much.
    std::vector<std::string_view> codes;
    for (const auto& e : a2l::StateEntries())
        if (e.Run) codes.push_back(e.Code);
    for (const auto& e : m2z::StateEntries())
        if (e.Run) codes.push_back(e.Code);
    for (const RuleSet rules : {RuleSet::Compatible, RuleSet::Published})
        for (std::string_view code : codes)
            for (const char* date : {"06/13/2008", "05/14/2004"})
                for (const char* status : {"S", "M"}) {
                    const auto withheld = [&](Extended gross) {
                        EngineState engine{};
                        engine.Rules = rules;
                        AllTaxRecord r = StateRecord(date, code, status, gross, 1, 1);
                        r.FedTax = 0.3L * gross;  // for the states that take a part of it, or take it off
                        return CalculateStateTax(engine, r);
                    };
                    const Extended nearTop = withheld(900000000.0L);
                    EXPECT_GT(nearTop, 0.0L) << code << " " << date << " " << status;
                    EXPECT_GE(withheld(9000000000.0L), nearTop)
                        << code << " " << date << " " << status << ", " << testing::RuleSetName(rules);
                }
}

}  // namespace
}  // namespace levycalc
