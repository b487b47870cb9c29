#include "taxcfunc/federal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "taxcfunc/effective_date.h"
#include "test_support.h"

namespace levycalc {
namespace {

using testing::StateOn;
using testing::Text;

FedTaxRecord Record(Extended gross, int32_t periods, const char* status, int32_t allowances) {
    FedTaxRecord r{};
    r.GrossWages = gross;
    r.PayPeriods = periods;
    r.FilingStatus = Text<1>(status);
    r.Exemptions = allowances;
    return r;
}

// Weekly paychecks worked by hand from the published annual tables.
TEST(FedTax, WeeklyPaychecks) {
    struct Case {
        const char* date;
        const char* status;
        int32_t allowances;
        Extended pretax, incomeTaxDeductions, expected;
    } const cases[] = {
        // 52,000 - 3,500 = 48,500; (48,500 - 33,960) x 0.25 + 4,314 = 7,949; / 52 = 152.865...
        {"03/15/2008", "S", 1, 0.0L, 0.0L, 152.87L},
        // 52,000 - 3,400 = 48,600; (48,600 - 33,520) x 0.25 + 4,257 = 8,027; / 52 = 154.365...
        {"03/15/2007", "S", 1, 0.0L, 0.0L, 154.37L},
        // 52,000 - 7,000 = 45,000; ((45,000 - 23,550) x 15) / 100 + 1,555 = 4,772.50; / 52 = 91.778...
        {"03/15/2008", "M", 2, 0.0L, 0.0L, 91.78L},
        // 900 x 52 - 3,500 = 43,300, less 50 x 52 = 40,700;
        // (40,700 - 33,960) x 0.25 + 4,314 = 5,999; / 52 = 115.365...
        {"03/15/2008", "S", 1, 100.0L, 50.0L, 115.37L},
        // 2004 keeps the mid-2003 tables: 52,000 - 3,100 = 48,900;
        // (48,900 - 30,800) x 0.25 + 3,870 = 8,395; / 52 = 161.442...
        {"06/15/2004", "S", 1, 0.0L, 0.0L, 161.44L},
    };
    for (const auto& c : cases) {
        FedTaxRecord r = Record(1000.0L, 52, c.status, c.allowances);
        r.PretaxDeductions = c.pretax;
        r.IncomeTaxDeductions = c.incomeTaxDeductions;
        EXPECT_EQ(CalculateFedTax(StateOn(c.date), r), AsReal6(c.expected)) << c.date << " " << c.status;
    }
}

// Before any date is set the oldest tables apply and an allowance is worth 0:
// 52,000; (52,000 - 28,700) x 0.28 + 3,907.50 = 10,431.50; / 52 = 200.605...
TEST(FedTax, BeforeAnyDateUsesTheOldestTablesAndNoAllowance) {
    const EngineState unset{};
    EXPECT_EQ(CalculateFedTax(unset, Record(1000.0L, 52, "S", 1)), AsReal6(200.61L));
}

// One annual amount in a middle row and one in the top row of each period, for
// each status; every period gives a different tax at these amounts, so each
// row proves its own tables were chosen (on the cutover day itself).
TEST(FedTax, EachPeriodSelectsItsTables) {
    struct Case {
        const char* date;
        const char* status;
        Extended annual, expected;
    } const cases[] = {
        // single, 50,000: row 3 from 2005, row 3 (27 percent) 2002-2003, row 2 in 2001
        {"01/01/2008", "S", 50000.0L, 8324.00L},  // (50,000 - 33,960) x 25% + 4,314
        {"01/01/2007", "S", 50000.0L, 8377.00L},  // (50,000 - 33,520) x 25% + 4,257
        {"01/01/2006", "S", 50000.0L, 8511.00L},  // (50,000 - 32,240) x 25% + 4,071
        {"01/01/2005", "S", 50000.0L, 8595.00L},  // (50,000 - 31,500) x 25% + 3,970
        {"07/01/2003", "S", 50000.0L, 8670.00L},  // (50,000 - 30,800) x 25% + 3,870
        {"01/01/2003", "S", 50000.0L, 9195.50L},  // (50,000 - 30,100) x 27% + 3,822.50
        {"01/01/2002", "S", 50000.0L, 9249.50L},  // (50,000 - 29,650) x 27% + 3,755
        {"07/01/2001", "S", 50000.0L, 9658.50L},  // (50,000 - 28,700) x 27% + 3,907.50
        {"06/30/2001", "S", 50000.0L, 9871.50L},  // (50,000 - 28,700) x 28% + 3,907.50
        // married, 100,000
        {"01/01/2008", "M", 100000.0L, 15807.50L},  // (100,000 - 72,150) x 25% + 8,845
        {"01/01/2007", "M", 100000.0L, 15962.50L},  // (100,000 - 70,700) x 25% + 8,637.50
        {"01/01/2006", "M", 100000.0L, 16251.00L},  // (100,000 - 68,040) x 25% + 8,261
        {"01/01/2005", "M", 100000.0L, 16450.50L},  // (100,000 - 66,200) x 25% + 8,000.50
        {"07/01/2003", "M", 100000.0L, 16610.00L},  // (100,000 - 64,750) x 25% + 7,797.50
        {"01/01/2003", "M", 100000.0L, 19150.50L},  // (100,000 - 52,350) x 27% + 6,285
        {"01/01/2002", "M", 100000.0L, 19246.50L},  // (100,000 - 51,550) x 27% + 6,165
        {"07/01/2001", "M", 100000.0L, 20044.50L},  // (100,000 - 49,900) x 27% + 6,517.50
        {"06/30/2001", "M", 100000.0L, 20545.50L},  // (100,000 - 49,900) x 28% + 6,517.50
        // single, 400,000: the top row (row 5 in 2001)
        {"01/01/2008", "S", 400000.0L, 117914.25L},  // (400,000 - 359,650) x 35% + 103,791.75
        {"01/01/2007", "S", 400000.0L, 118392.25L},  // (400,000 - 351,650) x 35% + 101,469.75
        {"01/01/2006", "S", 400000.0L, 119213.00L},  // (400,000 - 338,400) x 35% + 97,653
        {"01/01/2005", "S", 400000.0L, 119840.00L},  // (400,000 - 328,250) x 35% + 94,727.50
        {"07/01/2003", "S", 400000.0L, 120256.00L},  // (400,000 - 321,200) x 35% + 92,676
        {"01/01/2003", "S", 400000.0L, 129566.50L},  // (400,000 - 313,650) x 38.6% + 96,235.40
        {"01/01/2002", "S", 400000.0L, 129942.40L},  // (400,000 - 308,750) x 38.6% + 94,719.90
        {"07/01/2001", "S", 400000.0L, 131008.50L},  // (400,000 - 299,000) x 38.6% + 92,022.50
        {"06/30/2001", "S", 400000.0L, 134721.50L},  // (400,000 - 299,000) x 39.6% + 94,725.50
        // married, 400,000
        {"01/01/2008", "M", 400000.0L, 108985.00L},  // (400,000 - 365,100) x 35% + 96,770
        {"01/01/2007", "M", 400000.0L, 109651.00L},  // (400,000 - 357,000) x 35% + 94,601
        {"01/01/2006", "M", 400000.0L, 110800.50L},  // (400,000 - 343,550) x 35% + 91,043
        {"01/01/2005", "M", 400000.0L, 111682.50L},  // (400,000 - 333,250) x 35% + 88,320
        {"07/01/2003", "M", 400000.0L, 112269.00L},  // (400,000 - 326,100) x 35% + 86,404
        {"01/01/2003", "M", 400000.0L, 122810.40L},  // (400,000 - 316,850) x 38.6% + 90,714.50
        {"01/01/2002", "M", 400000.0L, 123287.10L},  // (400,000 - 311,900) x 38.6% + 89,280.50
        {"07/01/2001", "M", 400000.0L, 124855.20L},  // (400,000 - 302,050) x 38.6% + 87,046.50
        {"06/30/2001", "M", 400000.0L, 128355.70L},  // (400,000 - 302,050) x 39.6% + 89,567.50
    };
    for (const auto& c : cases) {
        const FedTaxRecord r = Record(c.annual, 1, c.status, 0);
        EXPECT_EQ(CalculateFedTax(StateOn(c.date), r), AsReal6(c.expected))
            << c.date << " " << c.status << " " << DoubleOf(c.annual);
    }
}

// The tables are continuous: each row's base tax is the tax of the row below at
// its threshold. A mistyped threshold, base or rate breaks the chain. Four rows
// carry a base 0.50 above that amount, and the 2005 married row 4, which
// chains from the correct 8,000.00, sits 0.50 below the 8,000.50 kept in row 3;
// those offsets are pinned here. Rows past the last one of a period stay zero.
TEST(FedTables, RowsChainTogetherInEveryPeriod) {
    struct Period {
        const char* date;
        int lastRow;
    } const periods[] = {
        {"01/01/2008", 6}, {"01/01/2007", 6}, {"01/01/2006", 6}, {"01/01/2005", 6}, {"07/01/2003", 6},
        {"01/01/2003", 6}, {"01/01/2002", 6}, {"07/01/2001", 5}, {"06/30/2001", 5},
    };
    struct Offset {
        const char* date;
        bool married;
        int row;
        Extended amount;
    } const offsets[] = {
        {"01/01/2007", false, 6, 0.50L},  // 39,148.75 + 188,850 x 33% = 101,469.25; kept 101,469.75
        {"01/01/2005", true, 3, 0.50L},   // 1,460 + 43,600 x 15% = 8,000.00; kept 8,000.50
        {"01/01/2005", true, 4, -0.50L},  // 8,000.50 + 54,550 x 25% = 21,638.00; kept 21,637.50
        {"01/01/2003", true, 6, 0.50L},   // 42,676.50 + 137,250 x 35% = 90,714.00; kept 90,714.50
        {"07/01/2001", true, 5, 0.50L},   // 41,248.50 + 130,850 x 35% = 87,046.00; kept 87,046.50
    };
    auto offsetOf = [&](const char* date, bool married, int row) {
        for (const auto& o : offsets)
            if (std::string(o.date) == date && o.married == married && o.row == row) return o.amount;
        return Extended(0.0L);
    };
    for (const auto& p : periods) {
        FedBracketTable single, married;
        FedTables(StateOn(p.date), single, married);
        for (const FedBracketTable* t : {&single, &married}) {
            const std::string where = std::string(p.date) + (t == &married ? " married" : " single");
            const FedBracketRow* row = t->Rows;
            EXPECT_EQ(row[0].Threshold + row[0].BaseTax + row[0].Rate, 0.0L) << where;
            EXPECT_EQ(row[1].BaseTax, 0.0L) << where;
            for (int i = 1; i < p.lastRow; ++i) {
                EXPECT_LT(row[i].Threshold, row[i + 1].Threshold) << where << " row " << i;
                const Extended carried =
                    row[i].BaseTax + (row[i + 1].Threshold - row[i].Threshold) * row[i].Rate / 100.0L;
                const Extended offset = offsetOf(p.date, t == &married, i + 1);
                EXPECT_LT(Abs(row[i + 1].BaseTax - carried - offset), 0.005L) << where << " row " << i + 1;
            }
            for (int i = p.lastRow + 1; i < 7; ++i)
                EXPECT_EQ(row[i].Threshold + row[i].BaseTax + row[i].Rate, 0.0L) << where << " row " << i;
        }
    }
}

// Upper bounds are inclusive; the status letter picks the table; before 2002
// row 6 (which is empty then) is never chosen.
TEST(FedBracketIndex, ThresholdsBelongToTheRowBelow) {
    struct Case {
        const char* date;
        char status;
        Extended x;
        int row;
    } const cases[] = {
        {"01/01/2008", 'S', -5.0L, 0},     {"01/01/2008", 'S', 0.0L, 0},       {"01/01/2008", 'S', 2650.0L, 0},
        {"01/01/2008", 'S', 2650.01L, 1},  {"01/01/2008", 'S', 10300.0L, 1},   {"01/01/2008", 'S', 10300.01L, 2},
        {"01/01/2008", 'S', 359650.0L, 5}, {"01/01/2008", 'S', 359650.01L, 6}, {"01/01/2008", 'M', 8000.0L, 0},
        {"01/01/2008", 'M', 8000.01L, 1},  {"01/01/2008", 'S', 8000.0L, 1},    {"01/01/2008", 'H', 8000.0L, 1},
        {"01/01/2008", 'm', 8000.0L, 1},   {"01/01/2008", 'M', 1.0e9L, 6},     {"06/30/2001", 'S', 2650.0L, 0},
        {"06/30/2001", 'S', 299000.0L, 4}, {"06/30/2001", 'S', 299000.01L, 5}, {"07/01/2001", 'M', 1.0e9L, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FedBracketIndex(StateOn(c.date), c.status, c.x), c.row)
            << c.date << " " << c.status << " " << DoubleOf(c.x);
    }
}

// Exempt and no wages first, then fixed amount, fixed percent, the table with
// extras; a negative result is 0. Base paycheck: 03/15/2008, weekly 1,000.00,
// single, 1 allowance, whose table tax is 152.87.
TEST(FedTax, OverridesAndExtrasInOrder) {
    struct Case {
        const char* what;
        std::function<void(FedTaxRecord&)> change;
        Extended expected;
    } const cases[] = {
        {"regular", [](FedTaxRecord&) {}, 152.87L},
        {"exempt beats a fixed amount",
         [](FedTaxRecord& r) {
             r.Exemptions = 99;
             r.FixedAmount = 50.0L;
         },
         0.0L},
        {"no wages beats a fixed amount",
         [](FedTaxRecord& r) {
             r.GrossWages = 0.0L;
             r.FixedAmount = 50.0L;
         },
         0.0L},
        {"negative wages",
         [](FedTaxRecord& r) {
             r.GrossWages = -100.0L;
             r.FixedAmount = 50.0L;
         },
         0.0L},
        {"fixed amount beats percent and extras",
         [](FedTaxRecord& r) {
             r.FixedAmount = 50.0L;
             r.FixedPercent = 10.0L;
             r.ExtraAmount = 10.0L;
         },
         50.0L},
        // (1,000 - 100 - 50) x 10% = 85.00; no extra after an override
        {"fixed percent of net wages",
         [](FedTaxRecord& r) {
             r.FixedPercent = 10.0L;
             r.PretaxDeductions = 100.0L;
             r.IncomeTaxDeductions = 50.0L;
             r.ExtraAmount = 10.0L;
             r.ExtraPercent = 5.0L;
         },
         85.0L},
        {"a negative fixed amount is no override", [](FedTaxRecord& r) { r.FixedAmount = -5.0L; }, 152.87L},
        // 152.87 + 0.125 stays 152.995: the extra amount is not rounded again
        {"extra amount unrounded", [](FedTaxRecord& r) { r.ExtraAmount = 0.125L; }, 152.995L},
        {"extra amount beats extra percent",
         [](FedTaxRecord& r) {
             r.ExtraAmount = 10.0L;
             r.ExtraPercent = 2.0L;
         },
         162.87L},
        // 152.87 + 1,000 x 2 / 100
        {"extra percent", [](FedTaxRecord& r) { r.ExtraPercent = 2.0L; }, 172.87L},
        {"extra percent when the amount is negative",
         [](FedTaxRecord& r) {
             r.ExtraAmount = -5.0L;
             r.ExtraPercent = 2.0L;
         },
         172.87L},
        // 115.37 (see WeeklyPaychecks) + (1,000 - 100 - 50) x 1 / 100 = 8.50
        {"extra percent of net wages",
         [](FedTaxRecord& r) {
             r.PretaxDeductions = 100.0L;
             r.IncomeTaxDeductions = 50.0L;
             r.ExtraPercent = 1.0L;
         },
         123.87L},
        // 20 x 3,500 = 70,000 exceeds 52,000: annual 0, no tax; the extra still applies
        {"allowances above wages", [](FedTaxRecord& r) { r.Exemptions = 20; }, 0.0L},
        {"extra amount on a zero table tax",
         [](FedTaxRecord& r) {
             r.Exemptions = 20;
             r.ExtraAmount = 10.0L;
         },
         10.0L},
        // 48,500 - 950 x 52 = -900: row 0
        {"deductions after allowances", [](FedTaxRecord& r) { r.IncomeTaxDeductions = 950.0L; }, 0.0L},
        {"no pay periods", [](FedTaxRecord& r) { r.PayPeriods = 0; }, 0.0L},
        {"negative pay periods", [](FedTaxRecord& r) { r.PayPeriods = -52; }, 0.0L},
        {"no pay periods, extra amount",
         [](FedTaxRecord& r) {
             r.PayPeriods = 0;
             r.ExtraAmount = 10.0L;
         },
         0.0L},
        {"no pay periods, fixed amount",
         [](FedTaxRecord& r) {
             r.PayPeriods = 0;
             r.FixedAmount = 50.0L;
         },
         50.0L},
        {"head of household uses the single table", [](FedTaxRecord& r) { r.FilingStatus = Text<1>("H"); }, 152.87L},
        {"lowercase m is single", [](FedTaxRecord& r) { r.FilingStatus = Text<1>("m"); }, 152.87L},
        // An empty status whose stored character is M: the row is searched in the
        // married table (48,500 is its row 2) but taxed with the single table's
        // row 2: (48,500 - 10,300) x 15% + 765 = 6,495; / 52 = 124.903...
        {"empty status holding M",
         [](FedTaxRecord& r) {
             r.FilingStatus.Length = 0;
             r.FilingStatus.Chars[0] = 'M';
         },
         124.90L},
    };
    const EngineState s = StateOn("03/15/2008");
    for (const auto& c : cases) {
        FedTaxRecord r = Record(1000.0L, 52, "S", 1);
        c.change(r);
        EXPECT_EQ(CalculateFedTax(s, r), AsReal6(c.expected)) << c.what;
    }
}

}  // namespace
}  // namespace levycalc
