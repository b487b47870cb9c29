#include "TaxM2Z99/frame.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "TaxM2Z99/blocks.h"
#include "taxcfunc/effective_date.h"
#include "test_support.h"

namespace levycalc {
namespace {

using testing::StateRecord;

Extended RunM2Z(AllTaxRecord& r) {
    EngineState engine{};
    SetDate(engine, r.TaxDate.View());
    CalculateStateM2Z(engine, r);
    return r.StateTax;
}

// A blank code is written back as "CA" with its length byte, and California is
// no code of this family: nothing is withheld. A code whose length byte is 0
// reaches the family through its first character and is blank all the same.
TEST(M2ZFrame, BlankCodeBecomesCaliforniaAndOwesNothing) {
    for (const char* stored : {"", "  ", " "}) {
        AllTaxRecord r = StateRecord("01/01/2008", stored, "S", 5000.0L, 12, 0);
        EXPECT_EQ(RunM2Z(r), 0.0L) << '"' << stored << '"';
        EXPECT_EQ(r.StateCode.Length, 2) << '"' << stored << '"';
        EXPECT_EQ(r.StateCode.View(), "CA") << '"' << stored << '"';
    }
    AllTaxRecord r = StateRecord("01/01/2008", "NY", "S", 5000.0L, 12, 0);
    r.StateCode.Length = 0;
    EXPECT_EQ(RunM2Z(r), 0.0L);
    EXPECT_EQ(r.StateCode.View(), "CA");
}

// Codes without income tax, and codes of the family that name no state, owe
// nothing at any wage and leave the code as it was.
TEST(M2ZFrame, CodesWithoutAFormulaOweNothing) {
    for (const char* code : {"NH", "NV", "MZ", "ZZ", "N", "CA", "AR"}) {
        for (Extended gross : std::initializer_list<Extended>{0.0L, 1000.0L, 1e9L}) {
            AllTaxRecord r = StateRecord("01/01/2008", code, "S", gross, 12, 0);
            EXPECT_EQ(RunM2Z(r), 0.0L) << code;
            EXPECT_EQ(r.StateCode.View(), code);
        }
    }
}

// Every registry row is a distinct code of the family, compared in its own
// order; NH and NV are accepted and owe no income tax.
TEST(M2ZFrame, RegistryHoldsEachCodeOnce) {
    std::string seen;
    for (const m2z::Entry& e : m2z::StateEntries()) {
        ASSERT_EQ(e.Code.size(), 2u);
        EXPECT_GE(e.Code[0], 'M');
        EXPECT_LE(e.Code[0], 'Z');
        EXPECT_EQ(seen.find(std::string(e.Code) + ","), std::string::npos) << e.Code;
        seen += std::string(e.Code) + ",";
        if (e.Code == "NH" || e.Code == "NV") {
            EXPECT_EQ(e.Run, nullptr) << e.Code;
        }
    }
}

}  // namespace
}  // namespace levycalc

namespace levycalc {
namespace {

// Every code's result is rounded as its registry row says: whole dollars for
// ME and OK (RoundToWhole) and MO (RoundHalfAway), cents for the others;
// Ohio's per-period amount, and North Dakota's before 2002, keep every digit.
TEST(M2ZFrame, EachCodeRoundsItsPeriodAmount) {
    for (const m2z::Entry& e : m2z::StateEntries()) {
        if (!e.Run) continue;
        const bool whole = e.Rounding != PeriodRounding::Cents;
        EXPECT_EQ(whole, e.Code == "ME" || e.Code == "OK" || e.Code == "MO") << e.Code;
        int unrounded = 0;
        for (const char* date : {"03/15/2008", "06/30/2005", "07/01/2000"}) {
            for (Extended gross : std::initializer_list<Extended>{987.65L, 1834.62L, 4321.09L}) {
                AllTaxRecord r = StateRecord(date, e.Code, "S", gross, 26, 1);
                r.FedTax = gross * 0.13L;
                EngineState engine{};
                const Extended tax = CalculateStateTax(engine, r);
                // A Real6 of whole cents is the Real6 nearest to its cents over 100.
                const Extended rounded = whole ? NearestWhole(tax) : AsReal6(NearestWhole(tax * 100.0L) / 100.0L);
                if (tax != rounded) ++unrounded;
                EXPECT_EQ(tax, AsReal6(tax)) << e.Code;
            }
        }
        // Ohio keeps every digit in every period, North Dakota before 2002.
        if (e.Code == "OH") EXPECT_EQ(unrounded, 9) << e.Code;
        else if (e.Code == "ND") EXPECT_EQ(unrounded, 3) << e.Code;
        else EXPECT_EQ(unrounded, 0) << e.Code;
    }
}

// North Dakota's percentage of the federal tax before 2002 is the period's
// amount: neither divided nor rounded, kept without pay periods as well, and 0
// when the federal tax is not above 0 (or the annual wages are below 0, which
// ends every block).
TEST(M2ZFrame, PerPeriodAmountIsKept) {
    struct Case {
        std::int32_t periods;
        Extended fedTax;
        bool owes;  // 0.14 x the federal tax, as the Real6 FedTax and the store make it
    } const cases[] = {
        {52, 123.45L, true}, {0, 123.45L, true}, {-5, 10.0L, false}, {52, 0.0L, false}, {52, -10.0L, false}};
    for (const Case& c : cases) {
        AllTaxRecord r = StateRecord("12/31/2001", "ND", "S", 1000.0L, c.periods, 0);
        r.FedTax = c.fedTax;
        EngineState engine{};
        const Extended kept = c.owes ? AsReal6(AsReal6(c.fedTax) * 0.14L) : 0.0L;
        EXPECT_EQ(CalculateStateTax(engine, r), kept) << c.periods;
        EXPECT_EQ(static_cast<Extended>(r.StateTax), kept) << c.periods;  // the record holds what is returned
    }
}

}  // namespace
}  // namespace levycalc
