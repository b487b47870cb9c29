#include "TaxM2Z99/frame.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "TaxM2Z99/blocks.h"
#include "taxcfunc/effective_date.h"
#include "test_support.h"

namespace levycalc {
namespace {

using testing::StateRecord;

long double RunM2Z(AllTaxRecord& r) {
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
        for (long double gross : {0.0L, 1000.0L, 1e9L}) {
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
