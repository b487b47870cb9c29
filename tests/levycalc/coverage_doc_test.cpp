// The state code matrix of docs/COVERAGE.md against the library: every code of
// the registries is listed once, and what each row says (formula, no income
// tax, the statuses told apart) is what a paycheck does with the code; and its
// departures from the published rules are those of taxtypes/departures.h, each
// with its row.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "mixed_cases.h"
#include "taxtypes/departures.h"

namespace levycalc::testing {
namespace {

struct MatrixRow {
    std::string kind, statuses, registry;
};

std::string ReadCoverage() {
    std::ifstream in(std::string(LEVYCALC_SOURCE_DIR) + "/docs/COVERAGE.md");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::map<std::string, MatrixRow> ReadMatrix() {
    const std::string doc = ReadCoverage();
    const std::size_t start = doc.find("\n## State codes\n");
    const std::size_t end = doc.find("\n## ", start + 1);
    std::map<std::string, MatrixRow> rows;
    if (start == std::string::npos) return rows;
    const std::string section = doc.substr(start, end - start);
    const std::regex row(R"(\n\| `([A-Z]{2})` \| [^|]+ \| ([a-z ]+) \| ([^|]*) \| ([A-Z] to [A-Z]) \|)");
    for (std::sregex_iterator it(section.begin(), section.end(), row), last; it != last; ++it) {
        const std::string code = (*it)[1];
        EXPECT_EQ(rows.count(code), 0u) << code << " is listed twice";
        std::string statuses = (*it)[3];
        while (!statuses.empty() && statuses.back() == ' ') statuses.pop_back();
        rows[code] = {(*it)[2], statuses, (*it)[4]};
    }
    return rows;
}

bool StatusWarned(LevyEngine* engine, const std::string& code, const char* status) {
    LevyPaycheck p;
    levy_paycheck_init(&p);
    p.year = 2008, p.month = 6, p.day = 13;
    p.pay_periods = 26;
    p.gross_wages_cents = 250000;
    p.fed_status = "S";
    p.state_code = code.c_str();
    p.state_status = status;
    LevyPaycheckResult r;
    levy_paycheck_result_init(&r);
    levy_calculate_paycheck(engine, &p, &r);
    for (int32_t i = 0; i < r.warning_count; ++i)
        if (r.warnings[i].field == LEVY_FIELD_STATE_STATUS) return true;
    return false;
}

TEST(CoverageDoc, StateCodeMatrixIsWhatTheLibraryDoes) {
    const std::map<std::string, MatrixRow> matrix = ReadMatrix();
    ASSERT_FALSE(matrix.empty()) << "no state code matrix in docs/COVERAGE.md";

    std::set<std::string> registered;
    for (const auto& e : a2l::StateEntries()) registered.emplace(e.Code);
    for (const auto& e : m2z::StateEntries()) registered.emplace(e.Code);
    for (const std::string& code : registered) EXPECT_EQ(matrix.count(code), 1u) << code << " is not in the matrix";

    LevyEngine* engine = levy_engine_create();
    for (const auto& [code, row] : matrix) {
        EXPECT_EQ(registered.count(code), 1u) << code << " is in the matrix but in no registry";
        const int32_t kind = levy_state_kind(code.c_str());
        const char* expected = kind == LEVY_STATE_FORMULA         ? "formula"
                               : kind == LEVY_STATE_NO_INCOME_TAX ? "no income tax"
                                                                  : "no formula";
        EXPECT_EQ(row.kind, expected) << code;
        EXPECT_EQ(row.registry, code[0] <= 'L' ? "A to L" : "M to Z") << code;
        if (kind != LEVY_STATE_FORMULA) {
            EXPECT_EQ(row.statuses, "") << code;
            continue;
        }
        if (row.statuses == "none read") {
            EXPECT_FALSE(StatusWarned(engine, code, "X")) << code;
            continue;
        }
        std::string told;
        for (const char* letter : {"S", "M", "H"})
            if (!StatusWarned(engine, code, letter)) told += told.empty() ? letter : std::string(", ") + letter;
        EXPECT_EQ(row.statuses, told) << code;
        EXPECT_TRUE(StatusWarned(engine, code, "X")) << code;
    }
    levy_engine_free(engine);
}

// The codes of the departure tables (federal, states A to L, M to Z), each
// row's first cell; a row without a code is reported.
std::vector<std::string> DepartureCodesListed() {
    const std::string doc = ReadCoverage();
    const std::size_t start = doc.find("\n## Departures from the published rules\n");
    const std::size_t end = doc.find("\n### The worked paychecks", start);
    std::vector<std::string> codes;
    if (start == std::string::npos || end == std::string::npos) return codes;
    std::istringstream section(doc.substr(start, end - start));
    const std::regex coded(R"(^\| `([A-Z0-9_]+)` \| [^|]+\|)");
    for (std::string line; std::getline(section, line);) {
        if (line.rfind("| ", 0) != 0 || line.rfind("| code |", 0) == 0) continue;
        std::smatch m;
        if (std::regex_search(line, m, coded)) codes.push_back(m[1]);
        else ADD_FAILURE() << "a departure row without its code: " << line.substr(0, 80);
    }
    return codes;
}

TEST(CoverageDoc, EveryDepartureHasItsCodeAndRow) {
    const std::vector<std::string> listed = DepartureCodesListed();
    ASSERT_FALSE(listed.empty()) << "no departure tables in docs/COVERAGE.md";
    std::set<std::string> known;
    for (const DepartureInfo& d : kDepartures) known.emplace(d.Name);
    std::set<std::string> rows;
    for (const std::string& code : listed) {
        EXPECT_TRUE(rows.insert(code).second) << code << " has two rows";
        EXPECT_EQ(known.count(code), 1u) << code << " is no code of kDepartures";
    }
    for (const std::string& code : known) EXPECT_EQ(rows.count(code), 1u) << code << " has no row";
}

}  // namespace
}  // namespace levycalc::testing
