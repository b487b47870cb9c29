#include "batch_rows.h"

#include "messages.h"
#include "values.h"

namespace levycalc::cli {

namespace {

long double CentsOfFigure(const Figures& f, std::size_t figure) {
    if (figure < kResultCount) return static_cast<long double>(CentsOf(f.taxes[figure]));
    if (figure == kTotalTax) return f.totals.totalCents;
    if (figure == kEicPayment) return static_cast<long double>(CentsOf(f.eicPayment));
    return f.totals.netCents;
}

void AppendFigure(std::string& out, const Figures& f, std::size_t figure) {
    if (figure < kResultCount) AppendAmount(out, f.taxes[figure]);
    else if (figure == kTotalTax) AppendWholeCents(out, f.totals.totalCents);
    else if (figure == kEicPayment) AppendAmount(out, f.eicPayment);
    else AppendWholeCents(out, f.totals.netCents);
}

std::string WarningText(const LevyWarnings& r, std::size_t i) {
    const LevyWarning& w = r.warnings[i];
    const std::size_t column = ColumnOfField(w.field);
    std::string s(WarningName(w.code));
    if (column < kInputCount) {
        s += ':';
        s += kColumns[column].name;
    } else if (w.field == LEVY_FIELD_EIC_STATUS) {
        s += ':';
        s += kEicStatusName;
    }
    return s;
}

// Appends the columns after the input's: the seven results and the extra
// figures (blank or null for a bad row), the warnings, the error.
// A bad row also keeps its input as read (input; CSV: an Input column, JSON
// Lines: an Input member), so that none of its bytes is lost.
// held: with --compare, a bit for each figure the row holds (1 << figure),
// written as its difference (the new figure less the old), not again.
// The warnings column's word for a departure a figure took:
// DEPARTURE_MI_RATE_2007:StateTax, the code and the figure's column.
std::string DepartureText(const LevyDepartureUse& use) {
    std::string s = DepartureCode(use.code);
    const std::string_view column = ColumnOfTax(use.tax);
    if (!column.empty()) {
        s += ':';
        s += column;
    }
    return s;
}

// The kinds of the columns after the figures, for each of them as the output
// orders them.
enum class Cell { Figure, Diff, Published, Difference };

// published: with --rules both, the row's figures by the published rules
// (null for a bad row, as results is).
void AppendResults(const Layout& layout, std::string& out, const Figures* results, const LevyWarnings* warnings,
                   const std::string* error, bool firstMember = false, const std::string_view* input = nullptr,
                   std::uint32_t held = 0, const Departures* departures = nullptr, const Figures* published = nullptr) {
    const char d = layout.delimiter;
    const auto each = [&](const auto& cell) {
        for (std::size_t i = 0; i < kResultCount; ++i)
            if (!(held >> i & 1)) cell(i, Cell::Figure);
        for (std::size_t i : layout.extras)
            if (!(held >> i & 1)) cell(i, Cell::Figure);
        for (std::size_t i = 0; i < kFigureCount; ++i)
            if (held >> i & 1) cell(i, Cell::Diff);
        if (!layout.both) return;
        const auto both = [&](std::size_t i) {
            cell(i, Cell::Published);
            cell(i, Cell::Difference);
        };
        for (std::size_t i = 0; i < kResultCount; ++i) both(i);
        for (std::size_t i : layout.extras) both(i);
    };
    const auto appendCell = [&](std::size_t i, Cell kind) {
        switch (kind) {
            case Cell::Figure: AppendFigure(out, *results, i); break;
            case Cell::Diff: AppendWholeCents(out, CentsOfFigure(*results, i) - results->oldCents[i]); break;
            case Cell::Published: AppendFigure(out, *published, i); break;
            case Cell::Difference:
                AppendWholeCents(out, CentsOfFigure(*published, i) - CentsOfFigure(*results, i));
                break;
        }
    };
    const std::int32_t departed = departures ? departures->count : 0;
    if (layout.out == Format::Csv) {
        each([&](std::size_t i, Cell kind) {
            out += d;
            if (results && (published || kind < Cell::Published)) appendCell(i, kind);
        });
        if (layout.warnings) {
            out += d;
            if (warnings) {
                bool first = true;
                for (int i = 0; i < warnings->warning_count; ++i) {
                    if (!first) out += ' ';
                    first = false;
                    out += WarningText(*warnings, static_cast<std::size_t>(i));
                }
                for (std::int32_t i = 0; i < departed; ++i) {
                    if (!first) out += ' ';
                    first = false;
                    out += DepartureText(departures->uses[static_cast<std::size_t>(i)]);
                }
            }
        }
        if (layout.keepGoing) {
            out += d;
            if (error) AppendCsvField(out, *error, d);
            out += d;
            if (input) AppendCsvField(out, *input, d);
        }
        out += '\n';
        return;
    }
    bool first = firstMember;
    each([&](std::size_t i, Cell kind) {
        out += first ? "\"" : ",\"";
        first = false;
        out += kFigureNames[i];
        out += kind == Cell::Diff         ? "Diff"
               : kind == Cell::Published  ? kPublishedSuffix
               : kind == Cell::Difference ? kDifferenceSuffix
                                          : "";
        out += "\":";
        if (!results || (kind >= Cell::Published && !published)) out += "null";
        else appendCell(i, kind);
    });
    if (layout.warnings) {
        out += ",\"Warnings\":";
        if (warnings) {
            out += '[';
            bool firstWarning = true;
            for (int i = 0; i < warnings->warning_count; ++i) {
                if (!firstWarning) out += ',';
                firstWarning = false;
                AppendJsonString(out, WarningText(*warnings, static_cast<std::size_t>(i)));
            }
            for (std::int32_t i = 0; i < departed; ++i) {
                if (!firstWarning) out += ',';
                firstWarning = false;
                AppendJsonString(out, DepartureText(departures->uses[static_cast<std::size_t>(i)]));
            }
            out += ']';
        } else {
            out += "null";
        }
    }
    if (layout.keepGoing) {
        out += ",\"Error\":";
        if (error) AppendJsonString(out, *error);
        else out += "null";
        if (input) {
            out += ",\"Input\":";
            AppendJsonString(out, *input);
        }
    }
    out += "}\n";
}

// The lines a field's start lies below its row's first line: the line ends
// inside the quoted fields before it.
std::uint64_t LinesBefore(const FieldStore& store, const RawRow& row, std::size_t field) {
    std::uint64_t n = 0;
    for (std::size_t j = 0; j < field; ++j)
        for (char c : store.Field(row.firstField + j)) n += c == '\n';
    return n;
}

// How a name that is no column is refused: the matching, and a name it
// may have been meant for.
std::string UnknownNameHint(std::string_view name) {
    const std::string s = SuggestedName(name);
    return s.empty() ? " (names are matched in any case, without blanks, underscores or hyphens; levycalc batch "
                       "--help lists them)"
                     : " (" + s + "?)";
}

// A name that matches two columns.
std::string AmbiguousName(std::string_view name, std::string_view one, std::string_view other) {
    return Quoted(name) + " matches both " + std::string(one) + " and " + std::string(other);
}

}  // namespace

// ---- A row ------------------------------------------------------------------------

void RowWorker::Process(const FieldStore& store, const RawRow& row, bool produce, Slice& slice) {
    if (layout_.in == Format::Csv) Csv(store, row, produce, slice);
    else Jsonl(store, row, produce, slice);
}

bool RowWorker::Figure(const RowTexts& texts, std::size_t& badColumn, std::string& why) {
    RowError e;
    if (!PrepareRecord(texts, rec_, e)) {
        badColumn = e.column;
        why = std::move(e.message);
        return false;
    }
    return true;
}

void RowWorker::Calculate(std::string_view eicStatus, std::uint64_t line, Slice& slice) {
    char status[2] = {};
    eicStatus.copy(status, 1);
    const bool eic = !eicStatus.empty();
    if (published_) again_ = rec_;
    FigureRow(engine_, rec_, results_.taxes, warnings_, eic ? status : nullptr);
    departures_.Clear();
    departures_.Take(engine_);
    if (layout_.explain) {
        statement_.Clear();
        statement_.Take(engine_, false);
    }
    // The credit and the sums only where a column shows them.
    if (layout_.sums) {
        results_.eicPayment = eic ? EicPaymentOf(engine_, rec_, status) : 0;
        results_.totals = TotalsOf(rec_, results_.taxes, results_.eicPayment);
        if (eic) {
            departures_.Take(engine_);
            if (layout_.explain) statement_.Take(engine_, false);
        }
    }
    if (published_) {
        levy_calculate_all_tax(published_, &again_);
        publishedResults_.taxes = ResultsOf(again_);
        if (layout_.sums) {
            publishedResults_.eicPayment = eic ? EicPaymentOf(published_, again_, status) : 0;
            publishedResults_.totals = TotalsOf(again_, publishedResults_.taxes, publishedResults_.eicPayment);
        }
    }
    slice.warned.Count(warnings_, line);
    slice.warned.Count(departures_, line);
}

void RowWorker::Explain(std::uint64_t row, const std::string* error, Slice& slice) const {
    std::string& out = slice.explain;
    out += "{\"row\":";
    out += std::to_string(row);
    if (error) {
        out += ",\"error\":";
        AppendJsonString(out, *error);
        out += "}\n";
        return;
    }
    // The library's object, with the row first.
    const std::string& json = statement_.json;
    if (json.size() > 2 && json.front() == '{') {
        out += ',';
        out.append(json, 1);
    } else {
        out += '}';
    }
    out += '\n';
}

void RowWorker::Csv(const FieldStore& rows, const RawRow& raw, bool produce, Slice& slice) {
    // The row's fields, cut here on the worker's own store.
    FieldStore& store = fields_;
    store.Clear();
    RawRow row;
    SplitCsvRow(rows.Field(raw.firstField), raw.line, store, row, layout_.delimiter);
    std::optional<BadRow> bad;
    const std::size_t columns = layout_.header.size();
    RowTexts texts{};
    std::string_view eicStatus;
    if (!raw.problem.empty()) {
        bad = BadRow{raw.problemLine, raw.problem};  // too long to be kept
    } else if (!row.problem.empty()) {
        std::string where = "column " + std::to_string(row.problemField + 1);
        if (row.problemField < columns) where += " (" + layout_.header[row.problemField] + ")";
        bad = BadRow{row.problemLine, where + ", " + row.problem};
    } else if (row.fieldCount != columns) {
        bad = BadRow{row.line, std::to_string(row.fieldCount) + (row.fieldCount == 1 ? " field" : " fields") +
                                   ", but the header has " + std::to_string(columns)};
    } else {
        for (std::size_t j = 0; j < columns; ++j)
            if (layout_.inputOf[j] < kInputCount) texts[layout_.inputOf[j]] = store.Field(row.firstField + j);
        if (layout_.eicAt != kNone) eicStatus = store.Field(row.firstField + layout_.eicAt);
        std::size_t input;
        std::string why;
        if (!CheckEicStatus(eicStatus, why)) {
            const std::size_t j = layout_.eicAt;
            bad = BadRow{row.line + LinesBefore(store, row, j),
                         "column " + std::to_string(j + 1) + " (" + layout_.header[j] + "): " + why};
        } else if (std::optional<BadRow> old = OldFigures(store, row)) {
            bad = std::move(old);
        } else if (!Figure(texts, input, why)) {
            std::size_t j = 0;
            while (j < columns && layout_.inputOf[j] != input) ++j;
            bad = BadRow{row.line + LinesBefore(store, row, j),
                         "column " + std::to_string(j + 1) + " (" + layout_.header[j] + "): " + why};
        } else if (layout_.out == Format::Jsonl) {
            // JSON holds UTF-8 text only.
            for (std::size_t j = 0; j < columns && !bad; ++j)
                if (!Utf8Field(store.Field(row.firstField + j), why))
                    bad = BadRow{row.line + LinesBefore(store, row, j),
                                 "column " + std::to_string(j + 1) + " (" + layout_.header[j] + "): " + why};
        }
    }
    if (bad) slice.bad.push_back(*bad);
    if (!produce) return;
    if (!bad) Calculate(eicStatus, row.line, slice);
    const std::string error = bad ? ErrorText(*bad) : std::string();
    const std::string_view input = rows.Field(raw.firstField);
    std::string& out = slice.out;
    bool first = true;
    if (layout_.out == Format::Csv) {
        for (std::size_t j = 0; j < columns; ++j) {
            if (!layout_.kept[j]) continue;
            if (!first) out += layout_.delimiter;
            first = false;
            if (j < row.fieldCount) AppendCsvField(out, store.Field(row.firstField + j), layout_.delimiter);
        }
    } else {
        out += '{';
        for (std::size_t j = 0; j < columns; ++j) {
            if (!layout_.kept[j]) continue;
            if (!first) out += ',';
            first = false;
            AppendJsonString(out, layout_.header[j]);
            out += ':';
            AppendJsonString(out, j < row.fieldCount ? store.Field(row.firstField + j) : std::string_view{});
        }
    }
    AppendResults(layout_, out, bad ? nullptr : &results_, bad ? nullptr : &warnings_, bad ? &error : nullptr,
                  first && layout_.out == Format::Jsonl, bad ? &input : nullptr, layout_.held, &departures_,
                  bad || !published_ ? nullptr : &publishedResults_);
    if (layout_.explain) Explain(raw.line, bad ? &error : nullptr, slice);
}

std::optional<BadRow> RowWorker::OldFigures(const FieldStore& store, const RawRow& row) {
    std::string why;
    for (std::size_t i = 0; i < kFigureCount; ++i) {
        const std::size_t j = layout_.oldAt[i];
        if ((layout_.held >> i & 1) && !OldFigure(store.Field(row.firstField + j), i, why))
            return BadRow{row.line + LinesBefore(store, row, j),
                          "column " + std::to_string(j + 1) + " (" + layout_.header[j] + "): " + why};
    }
    return std::nullopt;
}

bool RowWorker::OldFigure(std::string_view text, std::size_t figure, std::string& why) {
    LevyReal6 value;
    if (!ParseNumber(text, value, why)) return false;
    results_.oldCents[figure] = static_cast<long double>(CentsOf(levy_real6_to_double(&value)));
    return true;
}

std::string RowWorker::MemberProblem(const JsonMember& m, NameKind kind, std::string_view one, std::string_view other,
                                     bool seen) const {
    switch (kind) {
        case NameKind::Result:
        case NameKind::Diff:
        case NameKind::Written:
            // Dropped, whatever it holds; with --compare a figure is read.
            if (layout_.replace || (layout_.compare && kind != NameKind::Result)) return {};
            if (layout_.compare) break;
            return "column " + m.name + " is " +
                   (kind == NameKind::Result ? "a result of the calculation" : "a column the batch writes") +
                   ", not an input (--replace-results figures a file of results again, --compare compares)";
        case NameKind::Reserved: return "column " + m.name + " is a reserved field of the record, not an input";
        case NameKind::Ambiguous: return "column " + AmbiguousName(m.name, one, other);
        case NameKind::Unknown: return Quoted(m.name) + " is no input field of AllTaxRecord" + UnknownNameHint(m.name);
        case NameKind::Input:
        case NameKind::EicStatus: break;
    }
    if (seen) return "column " + m.name + " is given twice";
    if (m.kind == JsonKind::Other)
        return "column " + m.name + ": expected a number, a string or null, found " + Quoted(m.raw);
    return {};
}

void RowWorker::Jsonl(const FieldStore& store, const RawRow& row, bool produce, Slice& slice) {
    const std::string_view line = store.Field(row.firstField);
    std::optional<BadRow> bad;
    std::string why;
    std::size_t character = 0;
    std::string_view eicStatus;
    std::uint32_t held = 0;  // --compare: the figures the line holds
    RowTexts texts{};
    std::array<const JsonMember*, kInputCount + 1> member{};  // the last: EicStatus
    // Its members are copied as written: into JSON, only from a line of
    // UTF-8 text.
    const bool kept = row.problem.empty();
    const bool utf8 = kept && (layout_.out != Format::Jsonl || Utf8Field(line, why));
    const bool parsed = utf8 && ParseJsonObject(line, members_, why, character);
    if (!kept) {
        bad = BadRow{row.problemLine, row.problem};  // too long to be kept
    } else if (!utf8) {
        bad = BadRow{row.line, why};
    } else if (!parsed) {
        bad = BadRow{row.line, "character " + std::to_string(character) + ": " + why};
    } else {
        // Past a bad member the others still take their columns: a bad
        // row is written with all of them.
        dropped_.assign(members_.size(), false);
        for (std::size_t k = 0; k < members_.size(); ++k) {
            const JsonMember& m = members_[k];
            std::size_t input;
            std::string_view one, other;
            const NameKind kind = KindOfName(m.name, input, &one, &other);
            if (kind == NameKind::EicStatus) input = kInputCount;
            const bool field = kind == NameKind::Input || kind == NameKind::EicStatus;
            std::string problem = MemberProblem(m, kind, one, other, field && member[input]);
            if (!problem.empty()) {
                if (!bad) bad = BadRow{row.line, std::move(problem)};
                continue;
            }
            if (kind == NameKind::Result && layout_.compare) {
                // Kept as given, with its difference after the members.
                if (held >> input & 1) {
                    if (!bad) bad = BadRow{row.line, "column " + m.name + " is given twice"};
                } else if (!OldFigure(m.text, input, why)) {
                    if (!bad) bad = BadRow{row.line, "column " + m.name + ": " + why};
                }
                held |= 1u << input;
                continue;
            }
            if (!field) {
                dropped_[k] = true;  // an old figure, figured again
                continue;
            }
            if (input < kInputCount) texts[input] = m.text;
            member[input] = &m;
        }
        std::size_t input;
        if (member[kInputCount]) eicStatus = member[kInputCount]->text;
        if (!bad && !CheckEicStatus(eicStatus, why))
            bad = BadRow{row.line, "column " + member[kInputCount]->name + ": " + why};
        if (!bad && !Figure(texts, input, why))
            bad =
                BadRow{row.line, "column " + (member[input] ? member[input]->name : std::string(kColumns[input].name)) +
                                     ": " + why};
    }
    if (bad) slice.bad.push_back(*bad);
    if (!produce) return;
    if (!bad) Calculate(eicStatus, row.line, slice);
    const std::string error = bad ? ErrorText(*bad) : std::string();
    std::string& out = slice.out;
    bool firstMember = false;
    if (layout_.out == Format::Csv) {
        for (std::size_t i = 0; i < kInputCount + layout_.eicColumn; ++i) {
            if (i > 0) out += layout_.delimiter;
            if (member[i]) AppendCsvField(out, member[i]->text, layout_.delimiter);
        }
    } else if (parsed) {
        out += '{';
        firstMember = true;
        for (std::size_t i = 0; i < members_.size(); ++i) {
            if (dropped_[i]) continue;
            if (!firstMember) out += ',';
            firstMember = false;
            AppendJsonString(out, members_[i].name);
            out += ':';
            out += members_[i].raw;
        }
    } else {
        out += "{\"Input\":";
        AppendJsonString(out, line);
    }
    // A line that is no object already leads with its Input.
    const bool inputLeads = !parsed && layout_.out == Format::Jsonl;
    AppendResults(layout_, out, bad ? nullptr : &results_, bad ? nullptr : &warnings_, bad ? &error : nullptr,
                  firstMember, bad && !inputLeads ? &line : nullptr, held, &departures_,
                  bad || !published_ ? nullptr : &publishedResults_);
    if (layout_.explain) Explain(row.line, bad ? &error : nullptr, slice);
}

// ---- The header ---------------------------------------------------------------------

std::vector<std::string> CheckHeader(Layout& layout) {
    const std::vector<std::string>& names = layout.header;
    std::vector<std::string> problems;
    std::array<std::size_t, kInputCount + 1> firstAt{};  // the last: EicStatus
    layout.oldAt.fill(kNone);
    layout.inputOf.assign(names.size(), kInputCount);
    layout.kept.assign(names.size(), true);
    for (std::size_t j = 0; j < names.size(); ++j) {
        const std::string at = "column " + std::to_string(j + 1);
        const std::string& name = names[j];
        std::size_t input;
        std::string_view one, other;
        const NameKind kind = KindOfName(name, input, &one, &other);
        switch (kind) {
            case NameKind::Input:
            case NameKind::EicStatus: {
                const std::size_t slot = kind == NameKind::Input ? input : kInputCount;
                if (firstAt[slot] != 0) {
                    problems.push_back(at + ": " + name + " repeats column " + std::to_string(firstAt[slot]) +
                                       (names[firstAt[slot] - 1] == name ? "" : " (" + names[firstAt[slot] - 1] + ")"));
                } else {
                    firstAt[slot] = j + 1;
                    if (kind == NameKind::Input) layout.inputOf[j] = input;
                    else layout.eicAt = j;
                }
                break;
            }
            case NameKind::Result:
            case NameKind::Diff:
            case NameKind::Written:
                if (kind == NameKind::Result && layout.compare) {
                    // Kept as given, with its difference after the fields.
                    if (layout.held >> input & 1) {
                        problems.push_back(at + ": " + name + " repeats column " +
                                           std::to_string(layout.oldAt[input] + 1));
                        break;
                    }
                    layout.held |= 1u << input;
                    layout.oldAt[input] = j;
                    break;
                }
                if (layout.replace || layout.compare) {
                    layout.kept[j] = false;  // figured again, written after the fields
                    break;
                }
                problems.push_back(at + ": " + name + " is " +
                                   (kind == NameKind::Result
                                        ? "a result of the calculation, not an input (the output adds it; "
                                        : "a column the batch writes, not an input (") +
                                   "--replace-results figures a file of results again, --compare compares)");
                break;
            case NameKind::Reserved:
                problems.push_back(at + ": " + name + " is a reserved field of the record, not an input");
                break;
            case NameKind::Ambiguous: problems.push_back(at + ": " + AmbiguousName(name, one, other)); break;
            case NameKind::Unknown:
                if (NameKey(name).empty()) {
                    problems.push_back(at + " has no name");
                    break;
                }
                problems.push_back(at + ": " + Quoted(name) + " is no input field of AllTaxRecord" +
                                   UnknownNameHint(name));
                break;
        }
    }
    std::size_t periods;
    KindOfName("PayPeriods", periods);
    if (firstAt[periods] == 0)
        problems.push_back(
            "no PayPeriods column: every paycheck has its pay periods (a count from 1 to 365 or a "
            "pay frequency)");
    if (layout.compare && layout.held == 0)
        problems.push_back(
            "--compare: no column holds a figure to compare (FedTax, ..., Local2Tax, TotalTax, "
            "EicPayment, NetPay)");
    return problems;
}

std::string OtherDelimiter(const std::vector<std::string>& header, char delimiter) {
    if (header.size() != 1) return {};
    for (const Delimiter& d : kDelimiters)
        if (d.character != delimiter && header[0].find(d.character) != std::string::npos)
            return "the header holds " + DelimiterName(d.character) + " and no " + DelimiterName(delimiter).substr(2) +
                   ": --delimiter " + std::string(d.name) + " reads such a file";
    return {};
}

bool ReadCsvHeader(CsvRowReader& csv, Layout& layout, const std::string& name, std::size_t maxErrors,
                   const std::function<void(const std::string&)>& say) {
    FieldStore raw, store;
    RawRow header;
    // A header past the limit ends the batch where the limit is.
    switch (csv.Next(raw, header, false)) {
        case CsvRowReader::Status::End:
            say(name + ": the file holds no header row: expected the names of the columns");
            return false;
        case CsvRowReader::Status::OpenQuote:
            say(name + ":" + std::to_string(csv.OpenLine()) + ": character " + std::to_string(csv.OpenColumn()) +
                ": the quote that opens a field here is never closed");
            return false;
        case CsvRowReader::Status::Row:
            if (!header.problem.empty()) break;
            SplitCsvRow(raw.Field(0), header.line, store, header, layout.delimiter);
            break;
    }
    if (!header.problem.empty()) {
        say(name + ":" + std::to_string(header.problemLine) + ": the header row: " + header.problem);
        return false;
    }
    for (std::size_t j = 0; j < header.fieldCount; ++j) layout.header.emplace_back(store.Field(header.firstField + j));
    std::vector<std::string> problems = CheckHeader(layout);
    const std::string other = OtherDelimiter(layout.header, layout.delimiter);
    if (!problems.empty() && !other.empty()) problems.insert(problems.begin(), other);
    for (std::size_t k = 0; k < problems.size() && k < maxErrors; ++k)
        say(name + ":" + std::to_string(header.line) + ": " + problems[k]);
    if (problems.size() > maxErrors)
        say("levycalc: ... and " + std::to_string(problems.size() - maxErrors) + " more in the header");
    if (!problems.empty()) {
        say("levycalc: the columns are the input fields of AllTaxRecord (levycalc batch --help); no output written");
        return false;
    }
    bool dated = false;
    for (std::size_t input : layout.inputOf)
        dated = dated || (input < kInputCount && kColumns[input].name == "TaxDate");
    if (!dated) say("levycalc: note: " + name + " has no TaxDate column: every row takes the oldest rules");
    return true;
}

std::string HeaderLine(const Layout& layout) {
    std::string line;
    if (layout.out != Format::Csv) return line;
    const auto add = [&](std::string_view name) {
        if (!line.empty()) line += layout.delimiter;
        AppendCsvField(line, name, layout.delimiter);
    };
    if (layout.in == Format::Csv) {
        for (std::size_t j = 0; j < layout.header.size(); ++j)
            if (layout.kept[j]) add(layout.header[j]);
    } else {
        for (const Column& c : kColumns) add(c.name);
        if (layout.eicColumn) add(kEicStatusName);
    }
    for (std::size_t i = 0; i < kResultCount; ++i)
        if (!(layout.held >> i & 1)) add(kFigureNames[i]);
    for (std::size_t i : layout.extras)
        if (!(layout.held >> i & 1)) add(kFigureNames[i]);
    for (std::size_t i = 0; i < kFigureCount; ++i)
        if (layout.held >> i & 1) add(std::string(kFigureNames[i]) + "Diff");
    const auto both = [&](std::size_t i) {
        add(std::string(kFigureNames[i]) + std::string(kPublishedSuffix));
        add(std::string(kFigureNames[i]) + std::string(kDifferenceSuffix));
    };
    if (layout.both) {
        for (std::size_t i = 0; i < kResultCount; ++i) both(i);
        for (std::size_t i : layout.extras) both(i);
    }
    if (layout.warnings) add("Warnings");
    if (layout.keepGoing) {
        add("Error");
        add("Input");
    }
    line += '\n';
    return line;
}

std::optional<Format> InputFormat(Reader& in, std::optional<Format> given, const std::string& name,
                                  const std::function<void(const std::string&)>& say) {
    const int first = in.PeekPastBlanks();
    if (first < 0 && in.Peek() < 0) {
        say(name + ": the file is empty: expected a header row of CSV, or JSON objects one per line");
        return std::nullopt;
    }
    return given.value_or(first == '{' ? Format::Jsonl : Format::Csv);
}

RowSource::RowSource(Reader& in, Format format, char delimiter) : in_(in) {
    if (format == Format::Csv) csv_.emplace(in, delimiter);
    else lines_.emplace(in);
}

bool RowSource::ReadHeader(Layout& layout, std::size_t maxErrors, const std::function<void(const std::string&)>& say) {
    return !csv_ || ReadCsvHeader(*csv_, layout, in_.Name(), maxErrors, say);
}

bool RowSource::Next(FieldStore& store, RawRow& row) {
    if (ended_) return false;
    if (csv_) {
        const CsvRowReader::Status s = csv_->Next(store, row);
        if (s == CsvRowReader::Status::OpenQuote)
            openQuote_ = in_.Name() + ":" + std::to_string(csv_->OpenLine()) + ": character " +
                         std::to_string(csv_->OpenColumn()) +
                         ": the quote that opens a field here is never closed, so the rows after it "
                         "cannot be told apart";
        ended_ = s != CsvRowReader::Status::Row;
    } else {
        ended_ = !lines_->Next(store, row);
    }
    return !ended_;
}

void BatchTally::CountBad(const std::vector<BadRow>& bad, const std::string& name, std::size_t maxErrors,
                          const std::function<void(const std::string&)>& say) {
    for (const BadRow& b : bad) {
        if (badRows < maxErrors) say(name + ":" + std::to_string(b.line) + ": " + b.detail);
        ++badRows;
    }
}

int EndBatch(const BatchTally& tally, const Layout& layout, std::size_t maxErrors, const std::function<void()>& commit,
             const std::function<void(const std::string&)>& say) {
    // What a failed batch leaves: nothing in a file, the rows already gone
    // to standard output, a pipe or a device.
    const std::string outcome = tally.rowsOut == 0
                                    ? std::string("no output written")
                                    : "the output stops after its first " + std::to_string(tally.rowsOut) +
                                          (tally.rowsOut == 1 ? " row" : " rows");
    if (!tally.openQuote.empty()) {
        say(tally.openQuote);
        say("levycalc: " + outcome);
        return 1;
    }
    const bool failed = tally.badRows > 0 && !layout.keepGoing;
    if (!failed) {
        // The output stands; with bad rows kept, each holds its error.
        commit();
        for (const std::string& line : tally.warned.Summary(layout.warnings)) say(line);
    }
    if (tally.badRows == 0) return 0;
    if (tally.badRows > maxErrors)
        say("levycalc: ... and " + std::to_string(tally.badRows - maxErrors) + " more bad rows");
    say("levycalc: bad rows: " + std::to_string(tally.badRows) + " of " + std::to_string(tally.rows) +
        (failed ? "; " + outcome + " (--keep-going writes every row, each bad one with its error)"
                : std::string(", written with their error in the Error column")));
    return 1;
}

}  // namespace levycalc::cli
