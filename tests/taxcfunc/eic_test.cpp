#include "taxcfunc/eic.h"

#include <gtest/gtest.h>

#include "taxcfunc/effective_date.h"
#include "test_support.h"

namespace levycalc {
namespace {

using testing::StateOn;
using testing::Text;

EicRecord Eic(Extended gross, int32_t periods, const char* status) {
    EicRecord r{};
    r.GrossWages = gross;
    r.PayPeriods = periods;
    r.FilingStatus = Text<1>(status);
    return r;
}

// 2008, single, weekly: the three segments.
TEST(EicTax, WeeklySegments2008) {
    struct Case {
        Extended gross, expected;
    } const cases[] = {
        {100.0L, 20.40L},  // 5,200 x 0.204 = 1,060.80; / 52
        {165.0L, 33.66L},  // 8,580 is the phase-in limit: 1,750.32 / 52 = 33.66
        {200.0L, 33.65L},  // 10,400 on the plateau: 1,750 / 52 = 33.653...
        {400.0L, 24.32L},  // 1,750 - (20,800 - 15,740) x 0.09588 = 1,264.8472; / 52 = 24.323...
        {700.0L, 0.0L},    // 1,750 - 20,660 x 0.09588 is negative
    };
    const EngineState s = StateOn("03/15/2008");
    for (const auto& c : cases)
        EXPECT_EQ(CalculateEicTax(s, Eic(c.gross, 52, "S")), AsReal6(c.expected)) << DoubleOf(c.gross);
}

// Every period and status at three annual amounts (one pay period a year): the
// phase-in limit L itself (L x 0.204), the phase-out start P itself (the
// maximum C), and P + 1,000 (C - 95.88). A status the period does not list
// gets nothing; its amounts are those of "S".
TEST(EicTax, EachPeriodAndStatus) {
    struct Case {
        const char* date;
        const char* status;
        Extended limit, phaseOut, atLimit, atPhaseOut, beyond;
    } const cases[] = {
        {"01/01/2008", "S", 8580.0L, 15740.0L, 1750.32L, 1750.0L, 1654.12L},
        {"01/01/2008", "H", 8580.0L, 15740.0L, 1750.32L, 1750.0L, 1654.12L},
        {"01/01/2008", "M", 4290.0L, 9370.0L, 875.16L, 875.0L, 779.12L},
        {"01/01/2008", "W", 8580.0L, 18740.0L, 1750.32L, 1750.0L, 1654.12L},
        {"01/01/2007", "S", 8390.0L, 15390.0L, 1711.56L, 1712.0L, 1616.12L},
        {"01/01/2007", "H", 8390.0L, 15390.0L, 1711.56L, 1712.0L, 1616.12L},
        {"01/01/2007", "M", 4195.0L, 8695.0L, 855.78L, 856.0L, 760.12L},
        {"01/01/2007", "W", 8390.0L, 17390.0L, 1711.56L, 1712.0L, 1616.12L},
        {"01/01/2006", "S", 8080.0L, 14810.0L, 1648.32L, 1648.0L, 1552.12L},
        {"01/01/2006", "H", 8080.0L, 14810.0L, 1648.32L, 1648.0L, 1552.12L},
        {"01/01/2006", "M", 4040.0L, 8405.0L, 824.16L, 824.0L, 728.12L},
        {"01/01/2006", "W", 8080.0L, 16810.0L, 1648.32L, 1648.0L, 1552.12L},
        {"01/01/2005", "S", 7830.0L, 14370.0L, 1597.32L, 1597.0L, 1501.12L},
        {"01/01/2005", "H", 7830.0L, 14370.0L, 1597.32L, 1597.0L, 1501.12L},
        {"01/01/2005", "M", 3915.0L, 8185.0L, 798.66L, 799.0L, 703.12L},
        {"01/01/2005", "W", 7830.0L, 16370.0L, 1597.32L, 1597.0L, 1501.12L},
        {"01/01/2004", "S", 7660.0L, 14040.0L, 1562.64L, 1563.0L, 1467.12L},
        {"01/01/2004", "H", 7660.0L, 14040.0L, 1562.64L, 1563.0L, 1467.12L},
        {"01/01/2004", "M", 3830.0L, 7520.0L, 781.32L, 781.0L, 685.12L},
        {"01/01/2004", "W", 7660.0L, 15040.0L, 1562.64L, 1563.0L, 1467.12L},
        {"12/31/2003", "S", 7490.0L, 13730.0L, 1527.96L, 1528.0L, 1432.12L},
        {"12/31/2003", "H", 7490.0L, 13730.0L, 0.0L, 0.0L, 0.0L},
        {"01/01/2003", "M", 3745.0L, 7365.0L, 763.98L, 764.0L, 668.12L},
        {"01/01/2003", "W", 7490.0L, 14730.0L, 1527.96L, 1528.0L, 1432.12L},
        {"01/01/2002", "S", 7370.0L, 13520.0L, 1503.48L, 1503.0L, 1407.12L},
        {"01/01/2002", "H", 7370.0L, 13520.0L, 0.0L, 0.0L, 0.0L},
        {"01/01/2002", "M", 3685.0L, 7260.0L, 751.74L, 752.0L, 656.12L},
        {"01/01/2002", "W", 7370.0L, 14520.0L, 1503.48L, 1503.0L, 1407.12L},
        {"12/31/2001", "S", 7140.0L, 13090.0L, 1456.56L, 1457.0L, 1361.12L},
        {"12/31/2001", "H", 7140.0L, 13090.0L, 0.0L, 0.0L, 0.0L},
        {"12/31/2001", "M", 3570.0L, 6545.0L, 728.28L, 728.0L, 632.12L},
        {"12/31/2001", "W", 7140.0L, 13090.0L, 0.0L, 0.0L, 0.0L},
        {"01/01/2008", "X", 8580.0L, 15740.0L, 0.0L, 0.0L, 0.0L},
        {"01/01/2008", "s", 8580.0L, 15740.0L, 0.0L, 0.0L, 0.0L},
        {"01/01/2008", "", 8580.0L, 15740.0L, 0.0L, 0.0L, 0.0L},
    };
    for (const auto& c : cases) {
        const EngineState s = StateOn(c.date);
        const std::string where = std::string(c.date) + " \"" + c.status + "\"";
        EXPECT_EQ(CalculateEicTax(s, Eic(c.limit, 1, c.status)), AsReal6(c.atLimit)) << where;
        EXPECT_EQ(CalculateEicTax(s, Eic(c.phaseOut, 1, c.status)), AsReal6(c.atPhaseOut)) << where;
        EXPECT_EQ(CalculateEicTax(s, Eic(c.phaseOut + 1000.0L, 1, c.status)), AsReal6(c.beyond)) << where;
    }
}

// No wages, or no pay periods to divide the year by, give no credit.
TEST(EicTax, NoWagesOrNoPayPeriods) {
    const EngineState s = StateOn("03/15/2008");
    EXPECT_EQ(CalculateEicTax(s, Eic(0.0L, 52, "S")), 0.0L);
    EXPECT_EQ(CalculateEicTax(s, Eic(-100.0L, 52, "S")), 0.0L);
    EXPECT_EQ(CalculateEicTax(s, Eic(100.0L, 0, "S")), 0.0L);
    EXPECT_EQ(CalculateEicTax(s, Eic(0.0L, 0, "S")), 0.0L);
    EXPECT_EQ(CalculateEicTax(s, Eic(-100.0L, -52, "S")), 0.0L);  // annual would be positive
}

}  // namespace
}  // namespace levycalc
