// The statement of a calculation: what each tax looked up and worked out, in
// the order the calculation does it, and the departures from the published
// rules it took. An engine keeps one when its host asks for it; a calculation
// notes each step where it performs it, through the engine state's Notes,
// which is null on every engine that records nothing (the library-wide engine
// of the entry points included), so a calculation that records nothing pays
// one test of a pointer per step.
//
// The values noted are those the calculation holds at that point, never worked
// out again beside it: a store is noted with the value stored, a row with the
// row the lookup found.
#pragma once

#include <cstddef>
#include <cstdint>

#include "taxtypes/departures.h"
#include "taxtypes/engine_state.h"
#include "taxtypes/extended_value.h"

namespace levycalc {

struct Cutover;

// The tax a step belongs to, numbered as LEVY_TAX_... in the C header.
enum class TaxOf : std::uint8_t {
    None = 0,
    PayDate = 1,  // the yearly amounts the pay date sets
    SocialSecurity = 2,
    Medicare = 3,
    Federal = 4,
    State = 5,
    Disability = 6,
    Local1 = 7,
    Local2 = 8,
    EarnedIncomeCredit = 9,
    SupplementalRate = 10,
};
inline constexpr int kLastTax = 10;

// What a step is, numbered as LEVY_STEP_... in the C header.
enum class StepKind : std::uint8_t {
    Period = 1,      // a dated rule looked up: the period in force, its first day and its source
    Amount = 2,      // an amount the calculation reads or works out (not stored)
    Store = 3,       // a named amount stored as a Real6, with the value stored
    Allowance = 4,   // exemptions or allowances taken off: Operands count and amount each
    Row = 5,         // the table row used (Operands threshold, base tax, rate) and the bracket tax
    Divide = 6,      // the annual amount divided by the pay periods (Operands annual amount, count)
    Round = 7,       // the rounding applied (Name its rule), Operands the amount rounded
    Override = 8,    // a fixed amount or percent in place of the formula
    Extra = 9,       // an extra amount or percent on top of the formula
    Result = 10,     // the tax of the period, as the calculation returns it
    Departure = 11,  // a value or formula that departs from the published rule
    Rule = 12,       // a rule of the calculation that decides the result (Name says which)
};

// How a step's value reads to a person.
enum class ValueForm : std::uint8_t {
    Full = 0,   // every digit of the value
    Cents = 1,  // an amount in cents: two decimals
    Count = 2,  // a whole count (pay periods, exemptions)
    Rate = 3,   // a rate or factor, every digit
    None = 4,   // no value
};

struct TrailStep {
    TaxOf Tax;
    StepKind Kind;
    ValueForm Form;
    DepartureCode Departure;
    std::uint8_t OperandCount;
    const char* Name;     // static text: the amount's name or the rule
    const char* Source;   // the publication, for a period looked up; else null
    const Cutover* From;  // the first day of the period looked up; else null
    Extended Value;
    Extended Operands[3];
};

// The statement an engine keeps. Steps past the capacity are counted in
// Dropped, not kept. Every departure a calculation takes is kept in
// Departures, whether steps are recorded or not, with the tax it was taken in.
struct Trail {
    static constexpr std::size_t kMaxDepartures = 16;
    struct DepartureUse {
        DepartureCode Code;
        TaxOf Tax;
    };

    TrailStep* Steps = nullptr;  // null: no steps are recorded, only departures
    std::uint32_t Capacity = 0;
    std::uint32_t Count = 0;
    std::uint32_t Dropped = 0;
    TaxOf Section = TaxOf::None;
    std::uint32_t DepartureCount = 0;
    DepartureUse Departures[kMaxDepartures] = {};

    void Clear() noexcept {
        Count = 0;
        Dropped = 0;
        Section = TaxOf::None;
        DepartureCount = 0;
    }

    // The next step of the current section, or null when steps are not kept
    // (or there is no room).
    [[gnu::cold]] TrailStep* Add(StepKind kind, const char* name, Extended value, ValueForm form) noexcept;
    // A departure taken in the current section, noted once per tax.
    [[gnu::cold]] void Depart(DepartureCode code) noexcept;
};

// Runs note(trail) when the engine keeps a statement: the cost of a step on
// an engine that keeps none is the test of the pointer.
template <class Note>
inline void Noting(const EngineState& engine, Note&& note) noexcept {
    if (Trail* trail = engine.Notes) [[unlikely]]
        note(*trail);
}

inline void NoteStep(const EngineState& engine, StepKind kind, const char* name, Extended value,
                     ValueForm form = ValueForm::Full) noexcept {
    Noting(engine, [&](Trail& t) { t.Add(kind, name, value, form); });
}

inline void NoteStep(const EngineState& engine, StepKind kind, const char* name, Extended value, ValueForm form,
                     Extended a, Extended b = Extended(0), Extended c = Extended(0), int operands = 0) noexcept {
    Noting(engine, [&](Trail& t) {
        if (TrailStep* s = t.Add(kind, name, value, form)) {
            s->Operands[0] = a;
            s->Operands[1] = b;
            s->Operands[2] = c;
            s->OperandCount = static_cast<std::uint8_t>(operands);
        }
    });
}

// A rule that decides the result without an amount ("no pay periods").
inline void NoteRule(const EngineState& engine, const char* rule) noexcept {
    Noting(engine, [&](Trail& t) { t.Add(StepKind::Rule, rule, Extended(0), ValueForm::None); });
}

inline void NoteResult(const EngineState& engine, Extended result) noexcept {
    Noting(engine, [&](Trail& t) { t.Add(StepKind::Result, "result", result, ValueForm::Cents); });
}

// A departure taken: kept for the result, and a step of the statement with
// the value these rules used and, where the published rule gives one, the
// published value beside it.
inline void NoteDeparture(const EngineState& engine, DepartureCode code) noexcept {
    Noting(engine, [&](Trail& t) {
        t.Depart(code);
        if (TrailStep* s = t.Add(StepKind::Departure, "departure", Extended(0), ValueForm::None)) s->Departure = code;
    });
}
inline void NoteDeparture(const EngineState& engine, DepartureCode code, Extended used, Extended published,
                          ValueForm form) noexcept {
    Noting(engine, [&](Trail& t) {
        t.Depart(code);
        if (TrailStep* s = t.Add(StepKind::Departure, "departure", used, form)) {
            s->Departure = code;
            s->Operands[0] = published;
            s->OperandCount = 1;
        }
    });
}

// The section of the steps noted while it lives: the tax being figured. A
// tax figured inside another (Maryland's state formula takes its county's
// local tax) notes its steps under its own section, then the outer one goes
// on.
class TrailSection {
 public:
    TrailSection(const EngineState& engine, TaxOf tax) noexcept : trail_(engine.Notes) {
        if (trail_) [[unlikely]] {
            outer_ = trail_->Section;
            trail_->Section = tax;
        }
    }
    ~TrailSection() {
        if (trail_) [[unlikely]]
            trail_->Section = outer_;
    }
    TrailSection(const TrailSection&) = delete;
    TrailSection& operator=(const TrailSection&) = delete;

 private:
    Trail* trail_;
    TaxOf outer_ = TaxOf::None;
};

}  // namespace levycalc
