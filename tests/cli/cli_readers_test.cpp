// CSV and JSON Lines as the command cuts them into rows and fields.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "cli_test_support.h"
#include "csv.h"
#include "json.h"

namespace levycalc::cli {
namespace {

using testing::TempDir;
using testing::WriteFile;

struct ReadRow {
    std::uint64_t line;
    std::vector<std::string> fields;
    std::string problem;
};

struct ReadAll {
    std::vector<ReadRow> rows;
    bool openQuote = false;
    std::uint64_t openLine = 0, openColumn = 0;
};

// The rows of a CSV text, as the reader gives them.
ReadAll ReadCsv(const std::string& bytes) {
    TempDir dir;
    WriteFile(dir / "in.csv", bytes);
    const int fd = ::open((dir / "in.csv").c_str(), O_RDONLY);
    Reader in(fd, "in.csv");
    CsvReader csv(in);
    FieldStore store;
    ReadAll all;
    for (;;) {
        RawRow row;
        const CsvReader::Status s = csv.Next(store, row);
        if (s == CsvReader::Status::End) break;
        if (s == CsvReader::Status::OpenQuote) {
            all.openQuote = true;
            all.openLine = csv.OpenLine();
            all.openColumn = csv.OpenColumn();
            break;
        }
        ReadRow r{row.line, {}, row.problem};
        for (std::size_t j = 0; j < row.fieldCount; ++j) r.fields.emplace_back(store.Field(row.firstField + j));
        all.rows.push_back(r);
    }
    ::close(fd);
    return all;
}

using Fields = std::vector<std::vector<std::string>>;

Fields FieldsOf(const ReadAll& all) {
    Fields f;
    for (const ReadRow& r : all.rows) f.push_back(r.fields);
    return f;
}

TEST(CliCsv, RowsAndFieldsOfWellFormedFiles) {
    const struct {
        std::string bytes;
        Fields fields;
    } cases[] = {
        {"a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
        {"a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}},
        {"a,b\n1,2", {{"a", "b"}, {"1", "2"}}},
        {"\xEF\xBB\xBF"
         "a,b\n",
         {{"a", "b"}}},
        {"a,b\n\n1,2\n\r\n\n", {{"a", "b"}, {"1", "2"}}},
        {"\"x,y\",\"he said \"\"hi\"\"\"\n", {{"x,y", "he said \"hi\""}}},
        {"\"two\nlines\",2\r\n3,4\n", {{"two\nlines", "2"}, {"3", "4"}}},
        {",\n", {{"", ""}}},
        {"\"\"\n", {{""}}},
        {"a\rb,c\n", {{"a\rb", "c"}}},
        {" a , b \n", {{" a ", " b "}}},
        {"\xEF\xBB\xBF", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        const ReadAll all = ReadCsv(c.bytes);
        EXPECT_FALSE(all.openQuote) << c.bytes;
        EXPECT_EQ(FieldsOf(all), c.fields) << c.bytes;
        for (const ReadRow& r : all.rows) EXPECT_EQ(r.problem, "") << c.bytes;
    }
}

TEST(CliCsv, EachRowKnowsTheLineItStartsOn) {
    const ReadAll all = ReadCsv("h\n\n\"a\nb\nc\"\nd\r\n\ne\n");
    ASSERT_EQ(all.rows.size(), 4u);
    EXPECT_EQ(all.rows[0].line, 1u);
    EXPECT_EQ(all.rows[1].line, 3u);
    EXPECT_EQ(all.rows[2].line, 6u);
    EXPECT_EQ(all.rows[3].line, 8u);
}

TEST(CliCsv, StrayQuotesAreProblemsOfTheirRowOnly) {
    const ReadAll all = ReadCsv("a,b\nab\"c,d\n\"ab\"c,d\n1,2\n");
    ASSERT_EQ(all.rows.size(), 4u);
    EXPECT_NE(all.rows[1].problem.find("character 3: a quote inside a field"), std::string::npos)
        << all.rows[1].problem;
    EXPECT_NE(all.rows[2].problem.find("character 5: 'c' after the closing quote"), std::string::npos)
        << all.rows[2].problem;
    EXPECT_EQ(all.rows[3].problem, "");
    EXPECT_EQ(all.rows[3].fields, (std::vector<std::string>{"1", "2"}));
}

TEST(CliCsv, AQuoteNeverClosedSaysWhereItOpens) {
    const ReadAll all = ReadCsv("a,b\n1,2\n3,\"open\n4,5\n");
    EXPECT_TRUE(all.openQuote);
    EXPECT_EQ(all.rows.size(), 2u);
    EXPECT_EQ(all.openLine, 3u);
    EXPECT_EQ(all.openColumn, 3u);
}

TEST(CliCsv, WrittenFieldsReadBackAsThemselves) {
    const Fields rows = {{"plain", "a,b", "say \"hi\"", "two\nlines", "", " pad "},
                         {"\"", ",", "\r\n", "x\ry", "\"\"", "end"}};
    std::string text;
    for (const auto& row : rows) {
        for (std::size_t j = 0; j < row.size(); ++j) {
            if (j > 0) text += ',';
            AppendCsvField(text, row[j]);
        }
        text += '\n';
    }
    EXPECT_EQ(FieldsOf(ReadCsv(text)), rows);
    std::string plain;
    AppendCsvField(plain, "NYC");
    EXPECT_EQ(plain, "NYC") << "a field that needs no quotes gets none";
}

TEST(CliJsonLines, LinesWithMoreThanBlanksAreRows) {
    TempDir dir;
    WriteFile(dir / "in.jsonl", "{\"a\":1}\r\n\n   \n{\"b\":2}");
    const int fd = ::open((dir / "in.jsonl").c_str(), O_RDONLY);
    Reader in(fd, "in.jsonl");
    LineReader lines(in);
    FieldStore store;
    RawRow row;
    std::vector<std::pair<std::uint64_t, std::string>> got;
    while (lines.Next(store, row)) got.emplace_back(row.line, std::string(store.Field(row.firstField)));
    ::close(fd);
    EXPECT_EQ(got, (std::vector<std::pair<std::uint64_t, std::string>>{{1, "{\"a\":1}"}, {4, "{\"b\":2}"}}));
}

TEST(CliJsonLines, MembersWithTheirValuesAsWritten) {
    std::vector<JsonMember> m;
    std::string why;
    std::size_t at = 0;
    ASSERT_TRUE(ParseJsonObject(
        R"( {"a" : 2500.00, "b\u0041":"x\u00e9\ud83d\ude00\n", "c":null, "d":[1,{"e":true}], "f":-0.5e+3} )", m, why,
        at))
        << why;
    ASSERT_EQ(m.size(), 5u);
    EXPECT_EQ(m[0].name, "a");
    EXPECT_EQ(m[0].kind, JsonKind::Number);
    EXPECT_EQ(m[0].text, "2500.00");
    EXPECT_EQ(m[1].name, "bA");
    EXPECT_EQ(m[1].kind, JsonKind::String);
    EXPECT_EQ(m[1].text, "x\xc3\xa9\xf0\x9f\x98\x80\n");
    EXPECT_EQ(m[1].raw, R"("x\u00e9\ud83d\ude00\n")");
    EXPECT_EQ(m[2].kind, JsonKind::Null);
    EXPECT_EQ(m[2].text, "");
    EXPECT_EQ(m[3].kind, JsonKind::Other);
    EXPECT_EQ(m[3].raw, R"([1,{"e":true}])");
    EXPECT_EQ(m[4].text, "-0.5e+3");
    ASSERT_TRUE(ParseJsonObject("{}", m, why, at));
    EXPECT_TRUE(m.empty());
}

TEST(CliJsonLines, SyntaxErrorsSayWhereAndWhat) {
    const struct {
        std::string line;
        std::size_t character;
        const char* why;
    } cases[] = {
        {"[1]", 1, "expected '{'"},
        {"{\"a\":1,}", 8, "name of a member"},
        {"{\"a\" 1}", 6, "expected ':'"},
        {"{\"a\":01}", 7, "expected ',' or '}'"},
        {"{\"a\":1.}", 8, "digit after the decimal point"},
        {"{\"a\":\"\\x\"}", 8, "an escape that JSON does not have"},
        {"{\"a\":\"\\ud800\"}", 13, "without its low one"},
        {"{\"a\":1} x", 9, "text after the end"},
        {"{\"a\":\"tab\there\"}", 10, "control character"},
        {"{\"a\":tru}", 6, "expected a JSON value"},
        {"{\"a\":\"open}", 12, "without its closing quote"},
        {"{\"a\":" + std::string(100, '[') + std::string(100, ']') + "}", 70, "nested too deeply"},
        {"{\"a\":1", 7, "expected ',' or '}'"},
    };
    for (const auto& c : cases) {
        std::vector<JsonMember> m;
        std::string why;
        std::size_t at = 0;
        EXPECT_FALSE(ParseJsonObject(c.line, m, why, at)) << c.line;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.line << ": " << why;
        EXPECT_EQ(at, c.character) << c.line << ": " << why;
    }
}

}  // namespace
}  // namespace levycalc::cli
