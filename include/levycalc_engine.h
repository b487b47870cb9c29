/*
 * levycalc: engines, plain values and warnings.
 *
 * The calculations of levycalc.h for hosts of any kind:
 *
 *   - Engines. An engine holds what the entry points of levycalc.h keep between
 *     calls (the effective date, the yearly federal amounts, the state code the
 *     local taxes read). Engines share nothing that changes: each thread may use
 *     an engine of its own without locks. One engine must not be used by two
 *     threads at once. The entry points of levycalc.h are a library-wide engine
 *     of their own, which these functions never touch.
 *   - Plain values. A paycheck of ordinary C values (amounts in cents,
 *     percentages as decimal text, codes as NUL-terminated text, the pay date
 *     as year, month and day) goes through the combined calculation and comes
 *     back as amounts in cents, with warnings about what looked wrong.
 *   - Warnings alone: the judgement of a packed record's values (as a host
 *     passes it to the combined calculation) or of a paycheck's, without
 *     figuring it.
 *   - Helpers to fill the packed records of levycalc.h by hand.
 *
 * Results are the ones the entry points give for the same records, to the last
 * bit: every result is a LevyReal6 value, and a double holds every LevyReal6
 * value exactly, so these functions return double and lose nothing.
 *
 * These functions are in liblevycalc (shared and static) and in the static
 * library of a Windows build; LEVYCALC.DLL exports only the entry points of
 * levycalc.h.
 */
#ifndef LEVYCALC_ENGINE_H
#define LEVYCALC_ENGINE_H

#include <stddef.h>
#include <string.h>

#include "levycalc.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The version of the library the program runs with ("3.1.0"), to compare with
 * LEVYCALC_VERSION_STRING of the header it was compiled with. */
LEVYCALC_API const char *levy_version(void);

/* ---- Engines ----------------------------------------------------------- */

typedef struct LevyEngine LevyEngine;

/* A new engine, in the state the entry points start in: no date set (the
 * yearly federal amounts are 0 until levy_set_date or a calculation that sets
 * the date from its record), no state code. NULL when memory runs out. */
LEVYCALC_API LevyEngine *levy_engine_create(void);
/* Frees an engine; NULL is ignored. */
LEVYCALC_API void levy_engine_free(LevyEngine *engine);

/* The rules an engine withholds by. LEVY_RULES_COMPATIBLE, the rule set of a
 * new engine and always that of the entry points of levycalc.h, gives their
 * results to the bit. LEVY_RULES_PUBLISHED applies, for each pay date, the
 * rule as the government or the state published it wherever these rules are
 * known to depart from it (docs/COVERAGE.md lists each departure). */
#define LEVY_RULES_COMPATIBLE 0
#define LEVY_RULES_PUBLISHED 1
/* Sets the rule set; the yearly amounts of a date already set are derived
 * again. Returns 0, or -1 (and changes nothing) for a NULL engine or a value
 * that names no rule set. */
LEVYCALC_API int levy_engine_set_rules(LevyEngine *engine, int32_t rules);
/* The engine's rule set; LEVY_RULES_COMPATIBLE for NULL. */
LEVYCALC_API int32_t levy_engine_rules(const LevyEngine *engine);

/* Each function below is the entry point of levycalc.h with the same name
 * (T1SetDate, T1CalculateFICATax, ...), working on the given engine instead of
 * the library-wide one. levy_calculate_state_supp_tax_rate leaves out the two
 * arguments the entry point does not read. A calculation may record what it did
 * on its engine, so none takes a const engine.
 *
 * A NULL engine or record changes nothing and gives 0.0, which cannot be told
 * from a tax (or rate) of 0: a program that may pass NULL checks its pointers
 * itself (levy_calculate_paycheck, below, gives -1 instead). */
LEVYCALC_API void levy_set_date(LevyEngine *engine, const LevyString10 *date); /* NULL: nothing */
/* NULL engine or record: 0.0, like a tax of 0. */
LEVYCALC_API double levy_calculate_fica_tax(LevyEngine *engine, const FicaTaxRecord *rec);
/* NULL engine or record: 0.0, like a tax of 0. */
LEVYCALC_API double levy_calculate_med_tax(LevyEngine *engine, const MedTaxRecord *rec);
/* NULL engine or record: 0.0, like a tax of 0. */
LEVYCALC_API double levy_calculate_fed_tax(LevyEngine *engine, const FedTaxRecord *rec);
/* NULL engine or record: 0.0, like a tax of 0, and StateTax is not written. */
LEVYCALC_API double levy_calculate_state_tax(LevyEngine *engine, AllTaxRecord *rec);
/* NULL engine or record: 0.0, like a tax of 0. */
LEVYCALC_API double levy_calculate_sdi_tax(LevyEngine *engine, SdiTaxRecord *rec);
/* NULL engine or record: 0.0, like a tax of 0. */
LEVYCALC_API double levy_calculate_one_local_tax(LevyEngine *engine, LocalTaxRecord *rec);
/* NULL engine or record: 0.0, like a payment of 0. */
LEVYCALC_API double levy_calculate_eic_tax(LevyEngine *engine, const EicRecord *rec);
/* NULL engine or record: no result field is written (it keeps what it held). */
LEVYCALC_API void levy_calculate_all_tax(LevyEngine *engine, AllTaxRecord *rec);
/* NULL engine or code: 0.0, like a state without a supplemental rate. */
LEVYCALC_API double levy_calculate_state_supp_tax_rate(LevyEngine *engine, const LevyString2 *stateCode);

/* ---- Plain values ------------------------------------------------------ */

/* How the structures of plain values grow.
 *
 * LevyPaycheck, LevyPaycheckResult and LevyWarnings begin with their size: the
 * program sets it to sizeof the structure as the header it was compiled with
 * declares it, through levy_paycheck_init, levy_paycheck_result_init and
 * levy_warnings_init (below, compiled into the program), before it passes the
 * structure. Fields are only ever added at the end of a structure, each with 0
 * meaning what the library did before the field was added; no field is
 * removed, moved or changed. So a program works with any library of the same
 * SONAME, later or earlier than its header:
 *
 *   - a program compiled with an older header passes a smaller size: the
 *     library reads the fields its paycheck holds, takes every later field as
 *     0, and writes only the fields of the result that its size holds;
 *   - a program compiled with a newer header passes a larger size: the library
 *     takes the paycheck when every byte past the fields it knows is 0 (each
 *     newer field left at its default), refusing it otherwise (the call gives
 *     -1 and writes nothing); it writes 0 into the result's bytes past the
 *     fields it knows.
 *
 * A size smaller than the structures of this header, the first under
 * liblevycalc.so.3, is refused. LevyAmount and LevyWarning never change: a new
 * figure comes as a new field of a result. */

/* One employee's pay period. Start one with levy_paycheck_init: every amount
 * 0, every text NULL (empty).
 *
 *   size               sizeof(LevyPaycheck), as levy_paycheck_init sets it
 *   year, month, day   the pay date, written into the record as MM/DD/YYYY;
 *                      a month or day outside 0..99 or a year outside
 *                      0..9999 cannot be written and gives a blank date (the
 *                      oldest rules), as the entry points read one
 *   ..._cents          amounts in cents; each becomes the LevyReal6 the
 *                      library reads from its decimal text ("1234.56")
 *   ..._percent, local1_rate, local2_rate
 *                      decimal text as the library reads numbers: leading
 *                      blanks, a sign, digits, a point and digits, an
 *                      exponent, nothing after; NULL or "" is 0 (none); a
 *                      text that is no number is read as 0 and warned about
 *   counts             as in the records: 99 exemptions means exempt
 *   codes, statuses    NUL-terminated text, copied as it stands (no trimming,
 *                      no change of case) and cut to the record's field: a
 *                      status has 1 character, a state code 2, a locality
 *                      code 10; NULL is ""
 *
 * An empty state_code runs no state formula (an override or extra amount is
 * still withheld) and, as in the records, gives disability insurance as
 * California's unless sdi_state_code names a state.
 * eic_status NULL or "" figures no advance earned income credit; otherwise
 * "S", "M", "W" (from 2002) or "H" (from 2004) as T1CalculateEICTax reads
 * them, on gross_wages_cents and pay_periods. */
typedef struct LevyPaycheck {
    uint32_t size;
    int32_t year, month, day;
    int32_t pay_periods;
    int32_t fed_exemptions;
    int32_t state_exemptions;
    int64_t gross_wages_cents;
    int64_t ytd_wages_cents;
    int64_t income_tax_deductions_cents;
    int64_t pretax_deductions_cents;
    int64_t fed_extra_amount_cents;
    int64_t fed_fixed_amount_cents;
    int64_t state_extra_amount_cents;
    int64_t state_fixed_amount_cents;
    const char *fed_extra_percent;
    const char *fed_fixed_percent;
    const char *state_extra_percent;
    const char *state_fixed_percent;
    const char *local1_rate;
    const char *local2_rate;
    const char *fed_status;
    const char *state_status;
    const char *state_code;
    const char *sdi_state_code;
    const char *local1_code;
    const char *local2_code;
    const char *eic_status;
} LevyPaycheck;

/* One result. value is the result exactly, in dollars. cents is value in
 * cents, rounded to the nearest cent (halves away from zero; limited to the
 * 64-bit range), and whole_cents is 1 when value is exactly the LevyReal6 of
 * that many cents, which is so for every result the rules round to cents.
 * whole_cents is 0 where a result keeps digits below the cent: a local tax
 * figured from local1_rate or local2_rate, North Dakota's 14 percent of the
 * federal tax before 2002, Ohio's per-period amount. It can also be 0 for a
 * federal or state tax with an extra amount, which the rules add as it stands:
 * the sum of two amounts in cents, stored as a LevyReal6 once more, may lie a
 * unit of its last place beside the LevyReal6 of the cents (cents is then
 * still the sum in cents). */
typedef struct LevyAmount {
    int64_t cents;
    double value;
    int32_t whole_cents;
} LevyAmount;

/* Warning codes. A warning never changes a figure: the results are those of
 * the same values without it. levy_warning_name gives the name of a code as
 * spelled here without LEVY_WARN_, levy_warning_text its message. The codes
 * are numbered from 1 without gaps, and a code keeps its number and name. */
#define LEVY_WARN_DATE_NOT_A_DAY 1    /* year, month, day name no calendar day */
#define LEVY_WARN_DATE_BEFORE_RULES 2 /* before 2001: the oldest rules apply */
#define LEVY_WARN_DATE_AFTER_RULES 3  /* after 2008: the 2008 rules apply */
#define LEVY_WARN_STATE_NO_FORMULA 4  /* a state code with no formula (not one without income tax) */
#define LEVY_WARN_LOCAL_NO_FORMULA 5  /* a locality code with no formula for the employee */
#define LEVY_WARN_STATUS_UNKNOWN 6    /* a filing status the tax does not know */
#define LEVY_WARN_PAY_PERIODS 7       /* pay_periods 0 or less */
#define LEVY_WARN_OUT_OF_RANGE 8      /* a value outside its range (see levy_warning_text) */
#define LEVY_WARN_NOT_A_NUMBER 9      /* a decimal text that is no number: read as 0 */
#define LEVY_WARN_TEXT_TOO_LONG 10    /* a text longer than its field: cut */
#define LEVY_WARNING_FLAG(code) (UINT32_C(1) << (code))

/* The paycheck field a warning concerns. */
#define LEVY_FIELD_PAY_DATE 1 /* year, month, day */
#define LEVY_FIELD_PAY_PERIODS 2
#define LEVY_FIELD_FED_EXEMPTIONS 3
#define LEVY_FIELD_STATE_EXEMPTIONS 4
#define LEVY_FIELD_GROSS_WAGES 5
#define LEVY_FIELD_YTD_WAGES 6
#define LEVY_FIELD_INCOME_TAX_DEDUCTIONS 7
#define LEVY_FIELD_PRETAX_DEDUCTIONS 8
#define LEVY_FIELD_FED_EXTRA_AMOUNT 9
#define LEVY_FIELD_FED_FIXED_AMOUNT 10
#define LEVY_FIELD_STATE_EXTRA_AMOUNT 11
#define LEVY_FIELD_STATE_FIXED_AMOUNT 12
#define LEVY_FIELD_FED_EXTRA_PERCENT 13
#define LEVY_FIELD_FED_FIXED_PERCENT 14
#define LEVY_FIELD_STATE_EXTRA_PERCENT 15
#define LEVY_FIELD_STATE_FIXED_PERCENT 16
#define LEVY_FIELD_LOCAL1_RATE 17
#define LEVY_FIELD_LOCAL2_RATE 18
#define LEVY_FIELD_FED_STATUS 19
#define LEVY_FIELD_STATE_STATUS 20
#define LEVY_FIELD_STATE_CODE 21
#define LEVY_FIELD_SDI_STATE_CODE 22
#define LEVY_FIELD_LOCAL1_CODE 23
#define LEVY_FIELD_LOCAL2_CODE 24
#define LEVY_FIELD_EIC_STATUS 25

/* At most one warning per field, so there is always room. */
#define LEVY_MAX_WARNINGS 32

typedef struct LevyWarning {
    int32_t code;  /* LEVY_WARN_... */
    int32_t field; /* LEVY_FIELD_... */
} LevyWarning;

/* A departure from the published rules that a figure took: the departure
 * (LEVY_DEPARTURE_...) and the tax whose figure took it (LEVY_TAX_...). */
typedef struct LevyDepartureUse {
    int32_t code;
    int32_t tax;
} LevyDepartureUse;

/* At most one use of each departure per tax; no paycheck takes more. */
#define LEVY_MAX_DEPARTURES 16

/* How the library takes a state code. */
#define LEVY_STATE_NO_FORMULA 0    /* no formula: no state income tax is figured */
#define LEVY_STATE_FORMULA 1       /* a state income tax formula */
#define LEVY_STATE_NO_INCOME_TAX 2 /* accepted: a state without income tax on wages */

/* The figures and warnings of one paycheck. size: sizeof(LevyPaycheckResult),
 * as levy_paycheck_result_init sets it before the call; the library writes
 * every other field. */
typedef struct LevyPaycheckResult {
    uint32_t size;
    LevyAmount fed_tax;
    LevyAmount fica_tax;
    LevyAmount med_tax;
    LevyAmount state_tax;
    LevyAmount sdi_tax;
    LevyAmount local1_tax;
    LevyAmount local2_tax;
    LevyAmount eic_payment; /* the advance credit, paid to the employee */
    int32_t state_kind;     /* LEVY_STATE_... of state_code */
    uint32_t warning_flags; /* LEVY_WARNING_FLAG of each code in warnings */
    int32_t warning_count;
    LevyWarning warnings[LEVY_MAX_WARNINGS]; /* in the order of the fields */
    /* Added in 3.1.0: the departures from the published rules the figures
     * took (see "Departures", below), in the order they were taken. */
    int32_t departure_count;
    LevyDepartureUse departures[LEVY_MAX_DEPARTURES];
} LevyPaycheckResult;

/* Zero-fill a paycheck or a result and set its size: the way to start one,
 * compiled into the program with the program's own sizeof. */
static inline void levy_paycheck_init(LevyPaycheck *paycheck) {
    memset(paycheck, 0, sizeof *paycheck);
    paycheck->size = (uint32_t)sizeof *paycheck;
}
static inline void levy_paycheck_result_init(LevyPaycheckResult *result) {
    memset(result, 0, sizeof *result);
    result->size = (uint32_t)sizeof *result;
}

/* The warnings alone, at most one per field, in the order of the fields. size:
 * sizeof(LevyWarnings), as levy_warnings_init sets it before the call. */
typedef struct LevyWarnings {
    uint32_t size;
    uint32_t warning_flags; /* LEVY_WARNING_FLAG of each code in warnings */
    int32_t warning_count;
    LevyWarning warnings[LEVY_MAX_WARNINGS];
} LevyWarnings;

static inline void levy_warnings_init(LevyWarnings *warnings) {
    memset(warnings, 0, sizeof *warnings);
    warnings->size = (uint32_t)sizeof *warnings;
}

/* Figures one paycheck on the engine: the combined calculation
 * (T1CalculateAllTax) of the record the values make, then the advance credit
 * when eic_status is given. The engine keeps the date and state code of the
 * paycheck afterwards, as the entry points do. Returns the number of warnings,
 * or -1 (and writes nothing) when an argument is NULL or a size is refused
 * (see "How the structures of plain values grow"). */
LEVYCALC_API int32_t levy_calculate_paycheck(LevyEngine *engine, const LevyPaycheck *paycheck,
                                             LevyPaycheckResult *result);

/* The judgement of a record's values: the warnings about the values of a
 * packed record as the host passes it to levy_calculate_all_tax (or
 * T1CalculateAllTax), and about eic_status, the status of the advance credit
 * the host figures for it (NULL or empty: none). Each warning names the field
 * of the record that a paycheck's field of the same LEVY_FIELD_ fills (the
 * date TaxDate, gross_wages_cents GrossWages, ...; LEVY_FIELD_EIC_STATUS is
 * eic_status).
 *
 * The record is judged as the combined calculation takes it: the pay date and
 * each code as it stands, every amount at its nearest cent (halves away from
 * zero), the rules of the engine's rule set in force on the record's date. It
 * needs no calculation before or after, changes nothing on the engine and
 * writes nothing to the record; judged before or after its calculation, a
 * record whose texts are zero-filled past their length gives the same
 * warnings. A record's fields hold no text too long and no decimal text, so
 * LEVY_WARN_TEXT_TOO_LONG and LEVY_WARN_NOT_A_NUMBER are a paycheck's alone.
 * Returns the number of warnings, or -1 (writing nothing) when engine, rec or
 * out is NULL or out's size is refused. */
LEVYCALC_API int32_t levy_record_warnings(const LevyEngine *engine, const AllTaxRecord *rec,
                                          const LevyString1 *eic_status, LevyWarnings *out);

/* The warnings levy_calculate_paycheck gives for a paycheck, without figuring
 * it: the judgement of the record its values make (levy_record_warnings),
 * then, for a field with none of those, the warnings about its plain value (a
 * decimal text that is no number, a text too long for its field). Returns
 * their number, or -1 (writing nothing) for a NULL argument or a size
 * refused. */
LEVYCALC_API int32_t levy_paycheck_warnings(const LevyEngine *engine, const LevyPaycheck *paycheck, LevyWarnings *out);

/* How the library takes a state code (the text as a paycheck passes it). */
LEVYCALC_API int32_t levy_state_kind(const char *code);

/* The name of a warning code as this header spells it without LEVY_WARN_
 * ("DATE_AFTER_RULES"), the message of a code, and the name of a field as in
 * LevyPaycheck; "" for a number that is none (levy_warning_name of the number
 * after the last code is the first ""). The texts are stable. */
LEVYCALC_API const char *levy_warning_name(int32_t code);
LEVYCALC_API const char *levy_warning_text(int32_t code);
LEVYCALC_API const char *levy_field_name(int32_t field);

/* ---- Departures from the published rules ------------------------------- */

/* Where the rules of the entry points (the compatible rules) depart from what
 * the government or a state published for the same pay dates, each with one
 * number and name; docs/COVERAGE.md gives each its row, with both values and
 * the sources read. A figure that took one carries it in its result
 * (LevyPaycheckResult's departures) and in the statement of its calculation.
 * The numbers run from 1 without gaps; a departure keeps its number and name. */
#define LEVY_DEPARTURE_SS_WAGE_BASE_2008 1
#define LEVY_DEPARTURE_FED_SINGLE_ROW_2007 2
#define LEVY_DEPARTURE_FED_MARRIED_ROW_BASES 3
#define LEVY_DEPARTURE_GA_ALLOWANCES 4
#define LEVY_DEPARTURE_AL_MARRIED_EXEMPTIONS 5
#define LEVY_DEPARTURE_KY_STANDARD_DEDUCTION_2008 6
#define LEVY_DEPARTURE_KY_TABLES_2005_DATE 7
#define LEVY_DEPARTURE_MT_FORMULA 8
#define LEVY_DEPARTURE_UT_FORMULA_2008 9
#define LEVY_DEPARTURE_UT_ROUNDING_2008 10
#define LEVY_DEPARTURE_RI_EXEMPTION_2008 11
#define LEVY_DEPARTURE_RI_BRACKETS_2008 12
#define LEVY_DEPARTURE_MI_RATE_2007 13
#define LEVY_DEPARTURE_MD_COUNTY_LIST_2008 14
#define LEVY_DEPARTURE_MD_EXEMPTION_2008 15
#define LEVY_DEPARTURE_MD_HOWARD_MONTGOMERY_2008 16
#define LEVY_DEPARTURE_MD_BRACKETS_2008 17
#define LEVY_DEPARTURE_MA_FICA_LIMIT 18
#define LEVY_DEPARTURE_MA_EXEMPTIONS_2008 19
#define LEVY_DEPARTURE_SC_SEVEN_PERCENT_ROW 20
#define LEVY_DEPARTURE_WI_SMALL_WAGES 21
#define LEVY_DEPARTURE_WI_MARRIED_ROW2 22
#define LEVY_DEPARTURE_NE_SINGLE_ROW_2008 23
#define LEVY_DEPARTURE_OK_MARRIED_BASES_2006 24
#define LEVY_DEPARTURE_OR_2006 25
#define LEVY_DEPARTURE_NC_ROUNDING_2008 26

/* How sure a departure is. CORRECTED: a publication was read, and an engine
 * on LEVY_RULES_PUBLISHED applies the published rule instead (from the dates
 * COVERAGE gives). SECONDARY: only a payroll vendor's coding gives the
 * published value; OPEN: no publication confirms the exact value or date.
 * Both rule sets keep these rules for those two, so their figures carry the
 * departure under either. */
#define LEVY_DEPARTURE_CORRECTED 1
#define LEVY_DEPARTURE_SECONDARY 2
#define LEVY_DEPARTURE_OPEN 3

/* The name of a departure as spelled above without LEVY_DEPARTURE_
 * ("MT_FORMULA"), its text (what these rules take against what was
 * published) and its standing; "" (and 0) for a number that is none. */
LEVYCALC_API const char *levy_departure_name(int32_t code);
LEVYCALC_API const char *levy_departure_text(int32_t code);
LEVYCALC_API int32_t levy_departure_standing(int32_t code);

/* The departures the engine's last calculation took (each calculation on an
 * engine starts the list again), at most capacity of them into out. Returns
 * their number, or -1 for a NULL engine or a NULL out with capacity above 0. */
LEVYCALC_API int32_t levy_departures_taken(const LevyEngine *engine, LevyDepartureUse *out, int32_t capacity);

/* ---- The statement of a calculation ------------------------------------ */

/* An engine can keep the statement of its last calculation: every step each
 * tax took, in the order the calculation took them, recorded where it takes
 * them (not worked out again beside it). Off on a new engine; the entry
 * points of levycalc.h never keep one. Each calculation on the engine
 * (levy_set_date, the levy_calculate_ functions, levy_calculate_paycheck)
 * starts a new statement. */

/* The taxes a step belongs to. */
#define LEVY_TAX_PAY_DATE 1 /* the yearly amounts the pay date sets */
#define LEVY_TAX_SOCIAL_SECURITY 2
#define LEVY_TAX_MEDICARE 3
#define LEVY_TAX_FEDERAL 4
#define LEVY_TAX_STATE 5
#define LEVY_TAX_DISABILITY 6
#define LEVY_TAX_LOCAL1 7
#define LEVY_TAX_LOCAL2 8
#define LEVY_TAX_EIC 9 /* the advance earned income credit */
#define LEVY_TAX_SUPPLEMENTAL_RATE 10

/* What a step is. */
#define LEVY_STEP_PERIOD 1     /* a dated rule looked up: source, from (its first day) */
#define LEVY_STEP_AMOUNT 2     /* an amount read or worked out, not stored */
#define LEVY_STEP_STORE 3      /* a named amount stored as a LevyReal6: value is the value stored */
#define LEVY_STEP_ALLOWANCE 4  /* exemptions or allowances: operands count and amount each */
#define LEVY_STEP_ROW 5        /* the table row used: operands threshold, base tax, rate */
#define LEVY_STEP_DIVIDE 6     /* by the pay periods: operands the amount and the count */
#define LEVY_STEP_ROUND 7      /* the rounding named by name; operand the amount rounded */
#define LEVY_STEP_OVERRIDE 8   /* a fixed amount or percent in place of the formula */
#define LEVY_STEP_EXTRA 9      /* an extra amount or percent added */
#define LEVY_STEP_RESULT 10    /* the tax of the period, as the calculation gives it */
#define LEVY_STEP_DEPARTURE 11 /* a departure taken (departure); operand the published value, if known */
#define LEVY_STEP_RULE 12      /* a rule that decides the result without an amount */

/* How a value reads: every digit, an amount (two decimals when it is a
 * whole number of cents, else every digit), a count, a rate, or none. */
#define LEVY_FORM_FULL 0
#define LEVY_FORM_CENTS 1
#define LEVY_FORM_COUNT 2
#define LEVY_FORM_RATE 3
#define LEVY_FORM_NONE 4

/* Room for a value's text: every digit of the library's extended values. */
#define LEVY_VALUE_TEXT_SIZE 48

/* One step. size: sizeof(LevyTrailStep), set by levy_trail_step_init. The
 * texts of name and source are the library's own and live as long as it is
 * loaded. value is the value as a double (exact for every stored amount),
 * value_text every digit of it (see LEVY_FORM_); the operands likewise. */
typedef struct LevyTrailStep {
    uint32_t size;
    int32_t tax;       /* LEVY_TAX_ */
    int32_t kind;      /* LEVY_STEP_ */
    int32_t form;      /* LEVY_FORM_ of value */
    int32_t departure; /* LEVY_DEPARTURE_ of a departure step, else 0 */
    int32_t operand_count;
    const char *name;
    const char *source; /* the publication of a period looked up, else NULL */
    char from[11];      /* a period's first day, MM/DD/YYYY; "" for the oldest period */
    double value;
    char value_text[LEVY_VALUE_TEXT_SIZE];
    double operands[3];
    char operand_texts[3][LEVY_VALUE_TEXT_SIZE];
} LevyTrailStep;

static inline void levy_trail_step_init(LevyTrailStep *step) {
    memset(step, 0, sizeof *step);
    step->size = (uint32_t)sizeof *step;
}

/* Keeps the statement (on != 0) or stops keeping it. Returns 0, or -1 for a
 * NULL engine, when memory runs out or in a library compiled without the
 * calculations that note their steps (the engine then keeps none). An engine
 * that keeps one figures every result to the bit as one that keeps none. */
LEVYCALC_API int levy_engine_set_trail(LevyEngine *engine, int on);
/* The number of steps of the last calculation's statement (0 when none is
 * kept), and the number a full statement left out (it keeps 1,024). */
LEVYCALC_API int32_t levy_trail_count(const LevyEngine *engine);
LEVYCALC_API int32_t levy_trail_dropped(const LevyEngine *engine);
/* Step index (from 0) into *out. Returns 0, or -1 (writing nothing) for a NULL
 * argument, an index out of range or a size below the first layout's. */
LEVYCALC_API int levy_trail_step(const LevyEngine *engine, int32_t index, LevyTrailStep *out);
/* The whole statement as one JSON object (docs/statement.md gives its
 * fields), NUL-terminated in buffer when capacity holds it. Returns the length
 * of the text without the NUL, whatever capacity is (call with 0 to learn
 * it), or -1 for a NULL engine. */
LEVYCALC_API int64_t levy_trail_json(const LevyEngine *engine, char *buffer, size_t capacity);
/* The name of a tax ("FEDERAL"), of a step kind ("ROW") and of a form, as
 * spelled above without their prefixes; "" for a number that is none. */
LEVYCALC_API const char *levy_tax_name(int32_t tax);
LEVYCALC_API const char *levy_step_kind_name(int32_t kind);

/* ---- Helpers for the packed records ------------------------------------- */

/* The LevyReal6 nearest to value, by the library's store (ties away from zero,
 * beyond the range the largest LevyReal6 of the sign, not a number 0). */
LEVYCALC_API void levy_real6_from_double(LevyReal6 *out, double value);
/* The LevyReal6 of a decimal text, as the library reads one (see LevyPaycheck).
 * Returns 1 for a number, 0 for NULL or a text that is none (*out is then 0). */
LEVYCALC_API int levy_real6_from_text(LevyReal6 *out, const char *text);
/* The LevyReal6 of an amount in cents, as a paycheck's amounts are read. */
LEVYCALC_API void levy_real6_from_cents(LevyReal6 *out, int64_t cents);
/* The value of a LevyReal6, exactly. */
LEVYCALC_API double levy_real6_to_double(const LevyReal6 *value);

/* A counted string of a C string (NULL is ""), cut to the field. Return 1 when
 * the whole text fitted, 0 when it was cut. */
LEVYCALC_API int levy_string1_set(LevyString1 *out, const char *text);
LEVYCALC_API int levy_string2_set(LevyString2 *out, const char *text);
LEVYCALC_API int levy_string10_set(LevyString10 *out, const char *text);

/* A date field of year, month and day, MM/DD/YYYY, written as a paycheck
 * writes it. Returns 1 when the three name a calendar day, else 0. */
LEVYCALC_API int levy_date_set(LevyString10 *out, int32_t year, int32_t month, int32_t day);

#ifdef __cplusplus
}
#endif

#endif /* LEVYCALC_ENGINE_H */
