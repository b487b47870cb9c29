// The filing statuses of each state's registry row, held against what the
// state's formula does with every status a host may send: each capital letter,
// the lowercase usual ones, a blank, a digit and the empty text, over a grid of
// dates (before the rules to their last year), wages, pay periods and
// exemptions, under both rule sets.
//
// A status the row does not list must give, everywhere on the grid, the tax
// every other unlisted status gives (the formula's "any other status"), and a
// paycheck warns about it; a listed status is not warned about, and H, where
// listed, must change the tax somewhere. S and M are listed wherever a formula
// reads the status at all (which some listed status must then change); either
// may be the formula's "any other status" itself (Colorado's single, Puerto
// Rico's married, both in Massachusetts, which tells only H apart).
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mixed_cases.h"
#include "taxcfunc/state_entry.h"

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
    for (int year = 2000; year <= 2008; ++year)
        for (int32_t periods : {12, 52})
            for (int64_t gross : {50000, 250000, 900000})
                for (int32_t exemptions : {0, 1, 2, 4}) grid.push_back({year, periods, gross, exemptions});
    return grid;
}

LevyPaycheckResult Figure(LevyEngine* engine, const std::string& code, const std::string& status, const Point& at) {
    LevyPaycheck p;
    levy_paycheck_init(&p);
    p.year = at.year, p.month = 8, p.day = 15;
    p.pay_periods = at.periods;
    p.gross_wages_cents = at.grossCents;
    p.fed_status = "S";
    p.fed_exemptions = 1;
    p.state_code = code.c_str();
    p.state_status = status.c_str();
    p.state_exemptions = at.exemptions;
    LevyPaycheckResult r;
    levy_paycheck_result_init(&r);
    EXPECT_GE(levy_calculate_paycheck(engine, &p, &r), 0);
    return r;
}

bool StatusWarned(const LevyPaycheckResult& r) {
    for (int32_t i = 0; i < r.warning_count; ++i)
        if (r.warnings[i].field == LEVY_FIELD_STATE_STATUS && r.warnings[i].code == LEVY_WARN_STATUS_UNKNOWN)
            return true;
    return false;
}

// Every status a host may send in the one-character field.
std::vector<std::string> Statuses() {
    std::vector<std::string> all;
    for (char c = 'A'; c <= 'Z'; ++c) all.emplace_back(1, c);
    for (const char* s : {"s", "m", "h", " ", "0", ""}) all.emplace_back(s);
    return all;
}

TEST(StateStatuses, TheLettersThatChangeNothingAreTheOnesTheRowDoesNotList) {
    std::unique_ptr<LevyEngine, EngineDeleter> compatible(levy_engine_create()), published(levy_engine_create());
    ASSERT_EQ(levy_engine_set_rules(published.get(), LEVY_RULES_PUBLISHED), 0);
    const std::vector<Point> grid = Grid();
    const std::vector<std::string> statuses = Statuses();
    int formulas = 0;
    for (std::string_view view : AllStateCodes()) {
        const std::string code(view);
        if (levy_state_kind(code.c_str()) != LEVY_STATE_FORMULA) continue;
        ++formulas;
        CountedString<2> counted{};
        counted.Assign(code);
        const std::string listed(StatusesRead(counted));
        const auto isListed = [&](const std::string& s) {
            return s.size() == 1 && listed.find(s) != std::string::npos;
        };

        // The state taxes of each status over the grid, under both rule sets.
        std::map<std::string, std::vector<double>> taxes;
        for (const std::string& status : statuses) {
            EXPECT_EQ(StatusWarned(Figure(compatible.get(), code, status, grid.front())),
                      !listed.empty() && !isListed(status))
                << code << " status \"" << status << "\" listed \"" << listed << "\"";
            std::vector<double>& t = taxes[status];
            for (const Point& at : grid)
                for (LevyEngine* e : {compatible.get(), published.get()})
                    t.push_back(Figure(e, code, status, at).state_tax.value);
        }

        // The formula's "any other status": what the unlisted ones give.
        const std::vector<double>& other = taxes.at("Q");
        ASSERT_FALSE(isListed("Q")) << code;
        // Every status but S and M changes nothing exactly when it is unlisted.
        std::vector<std::string> changesNothing, unlistedButSM;
        for (const std::string& status : statuses) {
            if (!isListed(status)) {
                EXPECT_EQ(taxes.at(status), other)
                    << code << ": status \"" << status << "\" changes the tax, but the row does not list it";
            }
            if (status == "S" || status == "M") continue;
            if (taxes.at(status) == other) changesNothing.push_back(status);
            if (!isListed(status)) unlistedButSM.push_back(status);
        }
        EXPECT_EQ(changesNothing, unlistedButSM) << code << ": the row lists \"" << listed << "\"";
        if (!listed.empty()) {
            EXPECT_TRUE(isListed("S") && isListed("M")) << code << " lists \"" << listed << "\"";
            bool someDiffers = false;
            for (char letter : listed) someDiffers |= taxes.at(std::string(1, letter)) != other;
            EXPECT_TRUE(someDiffers) << code << " lists \"" << listed << "\", but no status changes the tax";
        }
    }
    EXPECT_GT(formulas, 40);
}

}  // namespace
}  // namespace levycalc::testing
