// The JSON Lines reader of levycalc batch. The first byte of the input
// chooses the size of the reads (a few bytes to 64); the rest is a file of
// JSON Lines, cut into lines (LineReader) and each line read as an object
// (ParseJsonObject). Every line comes back, whatever it holds; a line that
// does not parse says where, within the line; a line that parses gives
// members whose raw text is exactly one JSON value of the kind and text the
// reader says (read alone, as the only member of an object, it gives the
// same). And every name and string, written by the JSON writer
// (AppendJsonString), reads back as itself where it is UTF-8.
#include <string>
#include <vector>

#include "cli_harness.h"
#include "csv.h"
#include "io.h"
#include "json.h"
#include "values.h"

namespace {

using levycalc::cli::FieldStore;
using levycalc::cli::JsonKind;
using levycalc::cli::JsonMember;
using levycalc::cli::LineReader;
using levycalc::cli::ParseJsonObject;
using levycalc::cli::RawRow;
using levycalc::cli::Reader;
using levyfuzz::cli::Fail;
using levyfuzz::cli::MemoryFile;

bool IsUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t n;
        unsigned cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            n = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        for (std::size_t k = 1; k <= n; ++k) {
            if (i + k >= s.size()) return false;
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = cp << 6 | (d & 0x3F);
        }
        if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

// The decoded text of a JSON string written by the writer.
std::string RoundTrip(std::string_view text) {
    std::string line = "{\"v\":";
    levycalc::cli::AppendJsonString(line, text);
    line += '}';
    std::vector<JsonMember> members;
    std::string why;
    std::size_t at = 0;
    if (!ParseJsonObject(line, members, why, at) || members.size() != 1 || members[0].kind != JsonKind::String)
        Fail("the writer's %s is no JSON string (%s at %zu)", line.c_str(), why.c_str(), at);
    return members[0].text;
}

void CheckLine(std::string_view line) {
    std::vector<JsonMember> members;
    std::string why;
    std::size_t at = 0;
    if (!ParseJsonObject(line, members, why, at)) {
        if (why.empty() || at < 1 || at > line.size() + 1)
            Fail("a line that does not parse: character %zu of %zu, reason \"%s\"", at, line.size(), why.c_str());
        return;
    }
    for (const JsonMember& m : members) {
        // The raw text, alone in an object, is one value: the same kind, the
        // same text.
        const std::string alone = "{\"v\":" + std::string(m.raw) + "}";
        std::vector<JsonMember> again;
        if (!ParseJsonObject(alone, again, why, at) || again.size() != 1)
            Fail("the raw text %.*s of member \"%s\" is not one JSON value (%s at %zu)", static_cast<int>(m.raw.size()),
                 m.raw.data(), m.name.c_str(), why.c_str(), at);
        if (again[0].kind != m.kind || again[0].text != m.text || again[0].raw != m.raw)
            Fail("the raw text %.*s reads otherwise alone", static_cast<int>(m.raw.size()), m.raw.data());
        if (m.raw.empty() || m.raw.front() == ' ' || m.raw.back() == ' ')
            Fail("the raw text of member \"%s\" is not trimmed", m.name.c_str());
        if (IsUtf8(m.name) && RoundTrip(m.name) != m.name) Fail("the name \"%s\" does not read back", m.name.c_str());
        if (m.kind == JsonKind::String && IsUtf8(m.text) && RoundTrip(m.text) != m.text)
            Fail("the string \"%s\" does not read back", m.text.c_str());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    // The whole input as one line, then as JSON Lines.
    CheckLine(bytes);
    MemoryFile file(bytes);
    Reader in(file.Fd(), "fuzz", 4 + data[0] % 61);
    LineReader lines(in);
    std::uint64_t last = 0;
    for (;;) {
        FieldStore store;
        RawRow row;
        if (!lines.Next(store, row)) break;
        if (row.line <= last)
            Fail("line %llu after line %llu", static_cast<unsigned long long>(row.line),
                 static_cast<unsigned long long>(last));
        last = row.line;
        if (row.fieldCount != 1) Fail("a line of %zu fields", row.fieldCount);
        const std::string_view line = store.Field(row.firstField);
        if (line.find('\n') != std::string_view::npos)
            Fail("a line end inside line %llu", static_cast<unsigned long long>(row.line));
        CheckLine(line);
    }
    return 0;
}
