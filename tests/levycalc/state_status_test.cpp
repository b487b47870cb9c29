// Which filing statuses a paycheck warns about, held against what each state's
// formula does with them over a grid of dates, wages, pay periods and
// exemptions: a state that reads no status gives the same tax for every
// status; a state that reads one gives, somewhere on the grid, a different tax
// for one of the statuses it knows than for a letter it does not know; "H" is
// known exactly where it changes the tax from what an unknown letter gives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "mixed_cases.h"

namespace levycalc::testing {
namespace {

struct EngineDeleter {
    void operator()(LevyEngine* e) const { levy_engine_free(e); }
};

struct Point {
    int year;
    int32_t periods;
    int64_t grossCents;
    int32_t exemptions;
};

std::vector<Point> Grid() {
    std::vector<Point> grid;
    for (int year : {2000, 2001, 2003, 2005, 2007, 2008})
        for (int32_t periods : {12, 52})
            for (int64_t gross : {50000, 250000, 900000})
                for (int32_t exemptions : {0, 1, 2, 4}) grid.push_back({year, periods, gross, exemptions});
    return grid;
}

struct Outcome {
    double tax;
    bool statusWarned;
};

Outcome Figure(LevyEngine* engine, const std::string& code, const char* status, const Point& at) {
    LevyPaycheck p;
    std::memset(&p, 0, sizeof p);
    p.year = at.year, p.month = 8, p.day = 15;
    p.pay_periods = at.periods;
    p.gross_wages_cents = at.grossCents;
    p.fed_status = "S";
    p.fed_exemptions = 1;
    p.state_code = code.c_str();
    p.state_status = status;
    p.state_exemptions = at.exemptions;
    LevyPaycheckResult r;
    levy_calculate_paycheck(engine, &p, &r);
    bool warned = false;
    for (int32_t i = 0; i < r.warning_count; ++i)
        warned |= r.warnings[i].field == LEVY_FIELD_STATE_STATUS && r.warnings[i].code == LEVY_WARN_STATUS_UNKNOWN;
    return {r.state_tax.value, warned};
}

TEST(StateStatuses, WarningsFollowWhatEachFormulaTellsApart) {
    std::unique_ptr<LevyEngine, EngineDeleter> engine(levy_engine_create());
    const std::vector<Point> grid = Grid();
    for (std::string_view view : AllStateCodes()) {
        const std::string code(view);
        if (levy_state_kind(code.c_str()) != LEVY_STATE_FORMULA) continue;
        const Point& first = grid.front();
        const bool readsStatuses = Figure(engine.get(), code, "X", first).statusWarned;
        const bool knowsHead = !Figure(engine.get(), code, "H", first).statusWarned;
        EXPECT_FALSE(Figure(engine.get(), code, "S", first).statusWarned) << code;
        EXPECT_FALSE(Figure(engine.get(), code, "M", first).statusWarned) << code;
        EXPECT_EQ(Figure(engine.get(), code, "", first).statusWarned, readsStatuses) << code;
        if (!readsStatuses) {
            EXPECT_TRUE(knowsHead) << code;
        }

        bool singleOrMarriedDiffers = false, headDiffers = false;
        for (const Point& at : grid) {
            const double single = Figure(engine.get(), code, "S", at).tax;
            const double married = Figure(engine.get(), code, "M", at).tax;
            const double head = Figure(engine.get(), code, "H", at).tax;
            const double unknown = Figure(engine.get(), code, "X", at).tax;
            if (!readsStatuses) {
                ASSERT_EQ(single, unknown) << code << " " << at.year;
                ASSERT_EQ(married, unknown) << code << " " << at.year;
                ASSERT_EQ(head, unknown) << code << " " << at.year;
            }
            singleOrMarriedDiffers |= single != unknown || married != unknown;
            headDiffers |= head != unknown;
        }
        if (readsStatuses) {
            EXPECT_TRUE(singleOrMarriedDiffers || headDiffers)
                << code << " is said to read statuses, but none changes the tax";
            EXPECT_EQ(headDiffers, knowsHead) << code << (knowsHead ? " is said to know H, which changes nothing"
                                                                    : " is said not to know H, which has a rule");
        }
    }
}

}  // namespace
}  // namespace levycalc::testing
