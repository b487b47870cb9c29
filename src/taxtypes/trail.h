// The statement of a calculation: what each tax looked up and worked out, in
// the order the calculation does it, and the departures from the published
// rules it took.
//
// The calculations are compiled twice. The build that notes the steps
// (LEVYCALC_NOTING 1, its names in the namespace levycalc_noted) runs for an
// engine that keeps a statement (its Notes set); every other engine, the
// library-wide one of the entry points included, runs the build without them,
// in which the notes below compile to nothing: a calculation that keeps no
// statement pays nothing for it. The departures from the published rules are
// noted in both builds, through Taken, which an engine of the interface sets
// (its results carry them) and the library-wide engine does not.
//
// The values noted are those the calculation holds at that point, never worked
// out again beside it: a store is noted with the value stored, a row with the
// row the lookup found. The statement's types stand outside the library's
// namespace so that both builds share them; they hold values as their bits.
#pragma once

#include <cstddef>
#include <cstdint>

#include "taxtypes/departures.h"
#include "taxtypes/engine_state.h"
#include "taxtypes/extended_value.h"
#include "taxtypes/real6.h"

#ifndef LEVYCALC_NOTING
#define LEVYCALC_NOTING 0
#endif

namespace levy_trail {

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

// An extended value as its significand and its sign and exponent word.
struct ValueBits {
    std::uint64_t Significand;
    std::uint16_t SignExponent;
};

struct Step {
    TaxOf Tax;
    StepKind Kind;
    ValueForm Form;
    std::uint8_t Departure;  // the departure's number, of a departure step; else 0
    std::uint8_t OperandCount;
    const char* Name;    // static text: the amount's name or the rule
    const char* Source;  // the publication, for a period looked up; else null
    const char* From;    // the first day of that period, 10 characters YYYY/MM/DD; else null
    ValueBits Value;
    ValueBits Operands[3];
};

// The statement an engine keeps. Steps past the capacity are counted in
// Dropped, not kept. Every departure a calculation takes is kept in
// Departures, with the tax it was taken in, whether steps are kept or not.
struct Trail {
    static constexpr std::size_t kMaxDepartures = 16;
    struct DepartureUse {
        std::uint8_t Code;
        TaxOf Tax;
    };

    Step* Steps = nullptr;  // null: no steps are recorded, only departures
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
    [[gnu::cold]] Step* Add(StepKind kind, const char* name, ValueBits value, ValueForm form) noexcept {
        if (!Steps) return nullptr;
        if (Count >= Capacity) {
            ++Dropped;
            return nullptr;
        }
        Step& step = Steps[Count++];
        step = Step{};
        step.Tax = Section;
        step.Kind = kind;
        step.Form = form;
        step.Name = name;
        step.Value = value;
        return &step;
    }

    // A departure taken in a tax, kept once per tax.
    [[gnu::cold]] void Depart(std::uint8_t code, TaxOf tax) noexcept {
        for (std::uint32_t i = 0; i < DepartureCount; ++i)
            if (Departures[i].Code == code && Departures[i].Tax == tax) return;
        if (DepartureCount < kMaxDepartures) Departures[DepartureCount++] = {code, tax};
    }
};

}  // namespace levy_trail

namespace levycalc {

using levy_trail::StepKind;
using levy_trail::TaxOf;
using levy_trail::ValueForm;
using Trail = levy_trail::Trail;
using TrailStep = levy_trail::Step;
using levy_trail::kLastTax;

// True in the build of the calculations that notes their steps.
inline constexpr bool kNoting = LEVYCALC_NOTING != 0;

constexpr levy_trail::ValueBits BitsOf(Extended v) noexcept { return {v.Significand(), v.SignExponent()}; }
constexpr Extended ValueOf(levy_trail::ValueBits bits) noexcept {
    return Extended::OfX87Bits(bits.Significand, bits.SignExponent);
}

// Runs note(trail) when the engine keeps a statement, in the build that
// notes; nothing in the other.
template <class Note>
inline void Noting(const EngineState& engine, Note&& note) noexcept {
    if constexpr (kNoting) {
        if (Trail* trail = engine.Notes) note(*trail);
    }
}

// Runs check() when the engine keeps the departures its calculations take, in
// both builds: the test of a departure's condition costs nothing elsewhere.
template <class Check>
inline void Departing(const EngineState& engine, Check&& check) noexcept {
    if (engine.Taken) [[unlikely]]
        check();
}

inline void NoteStep(const EngineState& engine, StepKind kind, const char* name, Extended value,
                     ValueForm form = ValueForm::Full) noexcept {
    Noting(engine, [&](Trail& t) { t.Add(kind, name, BitsOf(value), form); });
}

inline void NoteStep(const EngineState& engine, StepKind kind, const char* name, Extended value, ValueForm form,
                     Extended a, Extended b = Extended(0), Extended c = Extended(0), int operands = 0) noexcept {
    Noting(engine, [&](Trail& t) {
        if (TrailStep* s = t.Add(kind, name, BitsOf(value), form)) {
            s->Operands[0] = BitsOf(a);
            s->Operands[1] = BitsOf(b);
            s->Operands[2] = BitsOf(c);
            s->OperandCount = static_cast<std::uint8_t>(operands);
        }
    });
}

// count x amount in extended precision (exact for every 32-bit count), not
// stored: the exemptions a frame takes off, noted with both.
inline Extended PerExemptionNoted(const EngineState& engine, std::int32_t count, Extended amount) noexcept {
    const Extended allowances = static_cast<Extended>(count) * amount;
    NoteStep(engine, StepKind::Allowance, "exemptions", allowances, ValueForm::Cents, Extended(count), amount,
             Extended(0), 2);
    return allowances;
}

// A rule that decides the result without an amount ("no pay periods").
inline void NoteRule(const EngineState& engine, const char* rule) noexcept {
    Noting(engine, [&](Trail& t) { t.Add(StepKind::Rule, rule, BitsOf(Extended(0)), ValueForm::None); });
}

inline void NoteResult(const EngineState& engine, Extended result) noexcept {
    Noting(engine, [&](Trail& t) { t.Add(StepKind::Result, "result", BitsOf(result), ValueForm::Cents); });
}

// The tax whose figure a departure changes.
constexpr TaxOf TaxOfDeparture(DepartureCode code) noexcept {
    switch (code) {
        case DepartureCode::SsWageBase2008: return TaxOf::SocialSecurity;
        case DepartureCode::FedSingleRow2007:
        case DepartureCode::FedMarriedRowBases: return TaxOf::Federal;
        case DepartureCode::None: return TaxOf::None;
        default: return TaxOf::State;
    }
}

// A departure taken: kept for the result (where the engine keeps them), and
// a step of the statement with the value these rules used and, where the
// published rule gives one, the published value beside it (form None: no
// value, no published value).
inline void NoteDeparture(const EngineState& engine, DepartureCode code, Extended used, Extended published,
                          ValueForm form) noexcept {
    if (Trail* taken = engine.Taken) [[unlikely]]
        taken->Depart(static_cast<std::uint8_t>(code), TaxOfDeparture(code));
    Noting(engine, [&](Trail& t) {
        if (TrailStep* s = t.Add(StepKind::Departure, "departure", BitsOf(used), form)) {
            s->Departure = static_cast<std::uint8_t>(code);
            if (form == ValueForm::None) return;
            s->Operands[0] = BitsOf(published);
            s->OperandCount = 1;
        }
    });
}
inline void NoteDeparture(const EngineState& engine, DepartureCode code) noexcept {
    NoteDeparture(engine, code, Extended(0), Extended(0), ValueForm::None);
}

// A working amount of a block: every assignment is the store the rules make
// (as a Real6Local's), and is noted in the engine's statement with the value
// stored, in the build of the calculations that notes.
#if LEVYCALC_NOTING
class NotedAmount : public Real6Cell {
 public:
    NotedAmount(Trail* notes, const char* name, Extended v) noexcept : Real6Cell(v), notes_(notes), name_(name) {}
    NotedAmount(const NotedAmount&) = delete;
    NotedAmount& operator=(const NotedAmount& other) noexcept { return *this = other.Value; }
    NotedAmount& operator=(Extended v) noexcept {
        static_cast<Real6Cell&>(*this) = v;
        if (notes_) notes_->Add(StepKind::Store, name_, BitsOf(Value), ValueForm::Cents);
        return *this;
    }

 private:
    Trail* notes_;
    const char* name_;
};
#else
class NotedAmount : public Real6Cell {
 public:
    NotedAmount(Trail*, const char*, Extended v) noexcept : Real6Cell(v) {}
    NotedAmount(const NotedAmount&) = delete;
    NotedAmount& operator=(const NotedAmount& other) noexcept { return *this = other.Value; }
    NotedAmount& operator=(Extended v) noexcept {
        static_cast<Real6Cell&>(*this) = v;
        return *this;
    }
};
#endif

// A named amount a block stores as a Real6 of its own (as a Real6Local),
// noted at its first store and at each one after.
class StoredAmount : public NotedAmount {
 public:
    StoredAmount(const EngineState& engine, const char* name, Extended v) noexcept
        : NotedAmount(engine.Notes, name, v) {
        NoteStep(engine, StepKind::Store, name, Value, ValueForm::Cents);
    }
    using NotedAmount::operator=;
};

// The section of the steps noted while it lives: the tax being figured. A
// tax figured inside another (Maryland's state formula takes its county's
// local tax) notes its steps under its own section, then the outer one goes
// on. Nothing in the build that does not note.
class TrailSection {
 public:
    TrailSection(const EngineState& engine, TaxOf tax) noexcept {
        if constexpr (kNoting) {
            trail_ = engine.Notes;
            if (trail_) {
                outer_ = trail_->Section;
                trail_->Section = tax;
            }
        }
    }
    ~TrailSection() {
        if constexpr (kNoting) {
            if (trail_) trail_->Section = outer_;
        }
    }
    TrailSection(const TrailSection&) = delete;
    TrailSection& operator=(const TrailSection&) = delete;

 private:
    Trail* trail_ = nullptr;
    TaxOf outer_ = TaxOf::None;
};

}  // namespace levycalc
