#include "taxcfunc/combined.h"

#include <gtest/gtest.h>

#include "TaxLocal/local_tax.h"
#include "taxcfunc/disability.h"
#include "taxcfunc/effective_date.h"
#include "taxcfunc/federal.h"
#include "taxcfunc/payroll.h"
#include "taxcfunc/state_entry.h"
#include "test_support.h"

namespace levycalc {
namespace {

using testing::ExtendedBits;

AllTaxRecord Paycheck(std::string_view date, std::string_view state, Extended gross) {
    AllTaxRecord r{};
    r.TaxDate.Assign(date);
    r.StateCode.Assign(state);
    r.StateStatus.Assign("S");
    r.FedStatus.Assign("S");
    r.GrossWages = gross;
    r.PayPeriods = 26;
    r.FedExemptions = 1;
    r.StateExemptions = 1;
    return r;
}

// Each result equals its single calculation on a record of its own.
TEST(CombinedCalculation, EachTaxAsItsOwnCalculationGivesIt) {
    AllTaxRecord r = Paycheck("03/15/2008", "CA", 2500.0L);
    r.YtdWages = 96000.0L;  // the Social Security base is reached in this period
    r.PretaxDeductions = 120.50L;
    r.IncomeTaxDeductions = 80.0L;
    r.FedExtraAmount = 15.0L;
    r.SdiStateCode.Assign("CA");
    r.Local1Code.Assign("NYC");
    r.Local2Code.Assign("PHN");
    EngineState engine{};
    CalculateAllTax(engine, r);

    EngineState single{};
    SetDate(single, "03/15/2008");
    FicaTaxRecord fica{};
    fica.YtdWages = 96000.0L;
    fica.GrossWages = 2500.0L;
    fica.PretaxDeductions = 120.50L;
    EXPECT_EQ(ExtendedBits(r.FicaTax), ExtendedBits(CalculateFicaTax(single, fica)));
    EXPECT_EQ(static_cast<Extended>(r.FicaTax), AsReal6(93.00L));  // 6.2 percent of the 1,500 below 97,500
    MedTaxRecord med{};
    med.GrossWages = 2500.0L;
    med.PretaxDeductions = 120.50L;
    EXPECT_EQ(ExtendedBits(r.MedTax), ExtendedBits(CalculateMedTax(med)));
    FedTaxRecord fed{};
    fed.GrossWages = 2500.0L;
    fed.IncomeTaxDeductions = 80.0L;
    fed.PretaxDeductions = 120.50L;
    fed.ExtraAmount = 15.0L;
    fed.FilingStatus.Assign("S");
    fed.Exemptions = 1;
    fed.PayPeriods = 26;
    EXPECT_EQ(ExtendedBits(r.FedTax), ExtendedBits(CalculateFedTax(single, fed)));
    EXPECT_GT(r.FedTax, 0.0L);

    AllTaxRecord state = Paycheck("03/15/2008", "CA", 2500.0L);
    state.PretaxDeductions = 120.50L;
    state.IncomeTaxDeductions = 80.0L;
    state.FedTax = r.FedTax;
    EXPECT_EQ(ExtendedBits(r.StateTax), ExtendedBits(CalculateStateTax(single, state)));
    EXPECT_GT(r.StateTax, 0.0L);

    SdiTaxRecord sdi{};
    sdi.SdiStateCode.Assign("CA");
    sdi.StateCode.Assign("CA");
    sdi.YtdWages = 96000.0L;
    sdi.YtdSdiWages = 96000.0L;
    sdi.GrossWages = 2500.0L;
    sdi.PretaxDeductions = 120.50L;
    sdi.PayPeriods = 26;
    EXPECT_EQ(ExtendedBits(r.SdiTax), ExtendedBits(CalculateSdiTax(single, sdi)));

    const Extended nyc =
        CalculateLocalTax(single, CountedString<10>::From("NYC"), CountedString<1>::From("S"), 26, 2500.0L, 120.50L, 1);
    const Extended phn =
        CalculateLocalTax(single, CountedString<10>::From("PHN"), CountedString<1>::From("S"), 26, 2500.0L, 120.50L, 1);
    EXPECT_EQ(ExtendedBits(r.Local1Tax), ExtendedBits(nyc));
    EXPECT_EQ(ExtendedBits(r.Local2Tax), ExtendedBits(phn));
    EXPECT_GT(nyc, 0.0L);
    EXPECT_GT(phn, 0.0L);
}

// What the single calculations write into their own records stays there: a
// blank SdiStateCode stays blank, override names never reach the local codes.
// What the state calculation writes on the record itself stays: a blank code
// that reaches a state formula (its first stored character is a letter) is
// written back as "CA"; a code of two spaces reaches none and stays.
TEST(CombinedCalculation, OnlyTheStateStepWritesTheRecord) {
    AllTaxRecord r = Paycheck("07/04/2004", "AR", 1000.0L);
    r.StateCode.Length = 0;
    r.Local1Code.Assign("NYC");
    r.Local1Rate = 1.5L;
    r.Local2Rate = 2.0L;
    EngineState engine{};
    CalculateAllTax(engine, r);
    EXPECT_EQ(r.StateCode.View(), "CA");
    EXPECT_EQ(r.StateCode.Length, 2);
    EXPECT_GT(r.StateTax, 0.0L) << "computed as California";
    EXPECT_EQ(r.SdiStateCode.Length, 0);
    EXPECT_EQ(r.Local1Code.View(), "NYC");
    EXPECT_EQ(r.Local2Code.Length, 0);
    EXPECT_EQ(static_cast<Extended>(r.Local1Tax), AsReal6(15.00L));
    EXPECT_EQ(static_cast<Extended>(r.Local2Tax), AsReal6(20.00L));
    EXPECT_GT(r.SdiTax, 0.0L) << "the disability step used the state code in place of the blank one";

    AllTaxRecord spaces = Paycheck("07/04/2004", "  ", 1000.0L);
    spaces.StateExtraAmount = 5.0L;
    CalculateAllTax(engine, spaces);
    EXPECT_EQ(spaces.StateCode.View(), "  ");
    EXPECT_EQ(static_cast<Extended>(spaces.StateTax), AsReal6(5.00L)) << "only the extra amount";
    EXPECT_GT(spaces.SdiTax, 0.0L) << "the disability step takes a blank code as California";

    AllTaxRecord md = Paycheck("12/31/2001", "MD", 1000.0L);
    md.Local1Code.Assign("  58 ");
    CalculateAllTax(engine, md);
    EXPECT_EQ(md.Local1Code.View(), "58") << "trimmed by the Maryland formula";
}

// The exempt markers: federal 99 gives no federal tax, so a state that takes
// the federal tax off sees none; state 99 gives no state tax while both local
// slots receive 99 exemptions.
TEST(CombinedCalculation, ExemptMarkers) {
    AllTaxRecord r = Paycheck("06/01/2007", "IA", 1000.0L);
    r.FedExemptions = 99;
    EngineState engine{};
    CalculateAllTax(engine, r);
    EXPECT_EQ(r.FedTax, 0.0L);
    AllTaxRecord iowa = Paycheck("06/01/2007", "IA", 1000.0L);
    EngineState single{};
    EXPECT_EQ(ExtendedBits(r.StateTax), ExtendedBits(CalculateStateTax(single, iowa)));
    EXPECT_GT(r.StateTax, 0.0L);

    AllTaxRecord s = Paycheck("01/01/2008", "NY", 1000.0L);
    s.PayPeriods = 52;
    s.StateExemptions = 99;
    s.Local1Code.Assign("NYC");
    s.Local2Code.Assign("PHL");
    CalculateAllTax(engine, s);
    EXPECT_EQ(s.StateTax, 0.0L);
    EXPECT_EQ(s.Local1Tax, 0.0L) << "99 exemptions take 99,000 off the city's wages";
    EXPECT_EQ(static_cast<Extended>(s.Local2Tax), AsReal6(42.19L)) << "Philadelphia takes no exemptions";
}

// The county tax of a Maryland employee is withheld as a local tax before
// 2002 and with the state tax from 2002; Howard's 2.45 percent on 50,000 is
// 23.56 a week.
TEST(CombinedCalculation, MarylandCountyBeforeAndFrom2002) {
    EngineState engine{};
    AllTaxRecord before = Paycheck("12/31/2001", "MD", 1000.0L);
    before.PayPeriods = 52;
    before.StateExemptions = 0;
    before.Local1Code.Assign("HOWARD");
    CalculateAllTax(engine, before);
    // 50,000: 90 + .048 x 47,000 = 2,346 a year; HOWARD is no county code.
    EXPECT_EQ(static_cast<Extended>(before.StateTax), AsReal6(45.12L));
    EXPECT_EQ(static_cast<Extended>(before.Local1Tax), AsReal6(23.56L));

    AllTaxRecord from = before;
    from.TaxDate.Assign("01/01/2002");
    CalculateAllTax(engine, from);
    // 50,000 x .0475 = 2,375 plus 23.56 x 52 = 1,225.12: 3,600.12 / 52
    EXPECT_EQ(static_cast<Extended>(from.StateTax), AsReal6(69.23L));
    EXPECT_EQ(from.Local1Tax, 0.0L);
    EXPECT_EQ(engine.CurrentStateCode.View(), "MD");
}

// The county base is compared with 5,000 as figured, in extended precision:
// W = 2 x (1,061.63 - 211.63) = 1,700.0000000018626; 1,500 off (15 percent is
// less) and 4,800 back for -2 exemptions leave 5,000.0000000018626, above 5,000
// (stored it would be 5,000 and owe nothing). Talbot .0179 and Kent .0260
// before 2004: 89.50 and 130.00 a year, 44.75 and 65.00 a period.
TEST(CombinedCalculation, MarylandCountyBaseJustAbove5000) {
    EngineState engine{};
    AllTaxRecord r{};
    r.TaxDate.Assign("06/30/1998");
    r.StateCode.Assign("MD");
    r.StateFixedPercent = 10.16L;
    r.Local1Code.Assign("TALBOT");
    r.Local2Code.Assign("\r \tKENT ");
    r.GrossWages = 1061.63L;
    r.PretaxDeductions = 211.63L;
    r.PayPeriods = 2;
    r.StateExemptions = -2;
    CalculateAllTax(engine, r);
    EXPECT_EQ(static_cast<Extended>(r.Local1Tax), AsReal6(44.75L));
    EXPECT_EQ(static_cast<Extended>(r.Local2Tax), AsReal6(65.00L));
}

// Each call computes with its own pay date: the Social Security wage base of
// 2002 (84,900) and of 2007 (97,500).
TEST(CombinedCalculation, EachCallWithItsOwnDate) {
    EngineState engine{};
    AllTaxRecord a = Paycheck("06/01/2002", "TX", 1000.0L);
    a.YtdWages = 90000.0L;
    AllTaxRecord b = Paycheck("06/01/2007", "TX", 1000.0L);
    b.YtdWages = 90000.0L;
    CalculateAllTax(engine, a);
    CalculateAllTax(engine, b);
    CalculateAllTax(engine, a);
    EXPECT_EQ(a.FicaTax, 0.0L);
    EXPECT_EQ(static_cast<Extended>(b.FicaTax), AsReal6(62.00L));
}

// An engine withholding by the published rules applies them in every step: the
// 2008 Social Security wage base of 102,000.00 and Montana's revised formula.
TEST(CombinedCalculation, PublishedRulesInEveryStep) {
    AllTaxRecord compatible = Paycheck("06/15/2008", "MT", 4500.0L);
    compatible.PayPeriods = 24;
    compatible.YtdWages = 98000.0L;
    AllTaxRecord published = compatible;
    EngineState compatibleEngine{}, publishedEngine{};
    publishedEngine.Rules = RuleSet::Published;
    CalculateAllTax(compatibleEngine, compatible);
    CalculateAllTax(publishedEngine, published);

    // Above 97,500 already; 6.2 percent of the 4,000 below 102,000.
    EXPECT_EQ(static_cast<Extended>(compatible.FicaTax), 0.0L);
    EXPECT_EQ(static_cast<Extended>(published.FicaTax), AsReal6(248.00L));
    // W = 108,000, A = 106,100: 4,922 + 0.065 x 16,100 = 5,968.50 / 24 = 248.69;
    // 478 + 0.06 x 91,100 = 5,944 / 24 = 247.67, to the dollar 248.
    EXPECT_EQ(static_cast<Extended>(compatible.StateTax), AsReal6(248.69L));
    EXPECT_EQ(static_cast<Extended>(published.StateTax), AsReal6(248.00L));
    // The federal and Medicare figures are the same under both.
    EXPECT_EQ(ExtendedBits(compatible.FedTax), ExtendedBits(published.FedTax));
    EXPECT_EQ(ExtendedBits(compatible.MedTax), ExtendedBits(published.MedTax));
}

}  // namespace
}  // namespace levycalc
