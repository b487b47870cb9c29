"""The Python module against the library it wraps: its structures match the
header field by field, its paycheck gives what the entry points give for the
same record (filled byte by byte here), its arguments are checked against
the C fields before anything is figured, every field is a keyword in help(),
and the README's example prints what the README says. Run by ctest with LEVYCALC_LIBRARY, PYTHONPATH and
LEVYCALC_README set."""

import contextlib
import ctypes
import dataclasses
import decimal
import enum
import inspect
import io
import json
import math
import os
import pydoc
import re
import typing
import unittest

import levycalc

HERE = os.path.dirname(os.path.abspath(__file__))
HEADER = os.path.join(HERE, "..", "..", "include", "levycalc_engine.h")

# Byte offsets in AllTaxRecord (levycalc.h).
TAX_DATE, GROSS, YTD, INCOME_TAX_DEDUCTIONS, PRETAX = 0, 23, 29, 41, 47
LOCAL1_RATE = 101
RESULTS = {"fed_tax": 113, "fica_tax": 119, "state_tax": 125, "sdi_tax": 131, "med_tax": 137,
           "local1_tax": 143, "local2_tax": 149}
PERIODS, FED_EXEMPTIONS, STATE_EXEMPTIONS = 161, 165, 169
FED_STATUS, STATE_STATUS, STATE_CODE, SDI_CODE, LOCAL1_CODE, LOCAL2_CODE = 173, 175, 177, 180, 183, 194


def record_path(lib, **v):
    """The figures of T1CalculateAllTax for the record the values make."""
    rec = (ctypes.c_ubyte * 205)()
    base = ctypes.addressof(rec)

    def at(offset):
        return ctypes.c_void_p(base + offset)

    lib.levy_date_set(at(TAX_DATE), v.get("year", 0), v.get("month", 0), v.get("day", 0))
    for name, offset in (("gross_wages_cents", GROSS), ("ytd_wages_cents", YTD),
                         ("income_tax_deductions_cents", INCOME_TAX_DEDUCTIONS),
                         ("pretax_deductions_cents", PRETAX)):
        lib.levy_real6_from_cents(at(offset), ctypes.c_int64(v.get(name, 0)))
    lib.levy_real6_from_text(at(LOCAL1_RATE), v.get("local1_rate", "").encode())
    for name, offset in (("pay_periods", PERIODS), ("fed_exemptions", FED_EXEMPTIONS),
                         ("state_exemptions", STATE_EXEMPTIONS)):
        ctypes.c_int32.from_address(base + offset).value = v.get(name, 0)
    for name, offset, setter in (("fed_status", FED_STATUS, lib.levy_string1_set),
                                 ("state_status", STATE_STATUS, lib.levy_string1_set),
                                 ("state_code", STATE_CODE, lib.levy_string2_set),
                                 ("sdi_state_code", SDI_CODE, lib.levy_string2_set),
                                 ("local1_code", LOCAL1_CODE, lib.levy_string10_set),
                                 ("local2_code", LOCAL2_CODE, lib.levy_string10_set)):
        setter(at(offset), v.get(name, "").encode())
    lib.T1CalculateAllTax(rec)
    return {name: lib.levy_real6_to_double(at(offset)) for name, offset in RESULTS.items()}


PAYCHECKS = [
    dict(year=2008, month=6, day=13, pay_periods=26, gross_wages_cents=250000, fed_status="S",
         fed_exemptions=1, state_code="CA", state_status="S", state_exemptions=1),
    dict(year=2005, month=3, day=4, pay_periods=52, gross_wages_cents=123456, ytd_wages_cents=8900000,
         pretax_deductions_cents=5000, fed_status="M", fed_exemptions=3, state_code="NY", state_status="M",
         state_exemptions=2, local1_code="NYC", local2_code="YONKERS"),
    dict(year=2001, month=11, day=30, pay_periods=12, gross_wages_cents=700000,
         income_tax_deductions_cents=20000, fed_status="S", state_code="MD", state_status="S",
         local1_code="60", sdi_state_code="NJ"),
    dict(year=2007, month=1, day=5, pay_periods=24, gross_wages_cents=310077, fed_status="S",
         state_code="OH", local1_rate="1.75", local1_code="PHL"),
]


# The Michigan worked example of 2007, where the published rules give 806.64.
MICHIGAN = dict(year=2007, month=10, day=6, pay_periods=26, state_code="MI", state_status="M", state_exemptions=4,
                gross_wages_cents=1995884, income_tax_deductions_cents=89232, eic_status="S")


# Arguments refused before anything is figured: each a value the C field
# cannot hold or would take as something else (the old module wrapped, cut or
# coerced each of them silently), the error, and the parameter it must name.
REFUSED = [
    (dict(gross_wages_cents=2**64 + 250000), ValueError, "gross_wages_cents"),  # wrapped to 2,500.00
    (dict(ytd_wages_cents=2**63), ValueError, "ytd_wages_cents"),
    (dict(pretax_deductions_cents=-2**63 - 1), ValueError, "pretax_deductions_cents"),
    (dict(fed_exemptions=2**31), ValueError, "fed_exemptions"),  # wrapped to -2**31
    (dict(state_exemptions=-2**31 - 1), ValueError, "state_exemptions"),
    (dict(year=2**32 + 2008), ValueError, "year"),
    (dict(pay_periods=26.9), TypeError, "pay_periods"),  # cut to 26
    (dict(gross_wages_cents=2500.99), TypeError, "gross_wages_cents"),  # cut to 2500
    (dict(gross_wages_cents=decimal.Decimal("2500.00")), TypeError, "gross_wages_cents"),  # dollars or cents?
    (dict(fed_exemptions=True), TypeError, "fed_exemptions"),
    (dict(month="6"), TypeError, "month"),
    (dict(state_code=["NY"]), TypeError, "state_code"),  # taken as the text "['NY']"
    (dict(fed_status=1), TypeError, "fed_status"),
    (dict(local1_rate=[1.75]), TypeError, "local1_rate"),
    (dict(fed_extra_percent=True), TypeError, "fed_extra_percent"),
    (dict(state_code="N\0Y"), ValueError, "state_code"),  # cut to "N"
    (dict(sdi_state_code=b"N\0"), ValueError, "sdi_state_code"),
    (dict(local2_rate="1.5\0"), ValueError, "local2_rate"),
    (dict(state_code="N\u00dd"), ValueError, "state_code"),  # Latin-1, once passed as its byte
    (dict(local1_code="\u6771\u4eac"), ValueError, "local1_code"),  # once a bare UnicodeEncodeError
    (dict(local2_code=b"YONKERS\xff"), ValueError, "local2_code"),
    (dict(local1_code="ANNE ARUNDEL"), ValueError, "local1_code"),  # 12 characters for 10
    (dict(fed_status="SM"), ValueError, "fed_status"),
    (dict(eic_status="SS"), ValueError, "eic_status"),
    (dict(state_code="NYC"), ValueError, "state_code"),
]


class PythonModule(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.lib = levycalc.load_library()
        for name in ("levy_real6_to_double",):
            getattr(cls.lib, name).restype = ctypes.c_double
        cls.lib.levy_real6_to_double.argtypes = [ctypes.c_void_p]
        cls.lib.levy_departures_taken.restype = ctypes.c_int32
        cls.lib.levy_departures_taken.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_int32]

    def test_structures_follow_the_header(self):
        with open(HEADER) as f:
            header = f.read()
        body = re.search(r"typedef struct LevyPaycheck \{(.*?)\} LevyPaycheck;", header, re.S).group(1)
        c_fields = []
        for ctype, names in re.findall(r"^\s*(uint32_t|int32_t|int64_t|const char \*)\s*([^;]+);", body, re.M):
            for n in names.split(","):
                c_fields.append((n.strip().lstrip("*"), ctype.strip()))
        ctypes_of = {"uint32_t": ctypes.c_uint32, "int32_t": ctypes.c_int32, "int64_t": ctypes.c_int64,
                     "const char *": ctypes.c_char_p}
        self.assertEqual([(n, ctypes_of[t]) for n, t in c_fields], levycalc._Paycheck._fields_)
        codes = {int(v): n for n, v in re.findall(r"#define LEVY_WARN_(\w+) (\d+)", header)}
        self.assertEqual(codes, levycalc.WARNINGS)
        self.assertEqual(int(re.search(r"#define LEVY_MAX_WARNINGS (\d+)", header).group(1)),
                         levycalc._MAX_WARNINGS)
        # The result's fields after its warnings, added at its end.
        result = re.search(r"typedef struct LevyPaycheckResult \{(.*?)\} LevyPaycheckResult;", header, re.S).group(1)
        tail = re.findall(r"^\s*(?:int32_t|LevyDepartureUse) (\w+)(?:\[(\w+)\])?;", result.split("warnings[")[1], re.M)
        self.assertEqual([n for n, _ in tail], [n for n, _ in levycalc._Result._fields_[-2:]])
        self.assertEqual(int(re.search(r"#define LEVY_MAX_DEPARTURES (\d+)", header).group(1)),
                         levycalc._MAX_DEPARTURES)
        self.assertEqual(int(re.search(r"#define LEVY_VALUE_TEXT_SIZE (\d+)", header).group(1)),
                         levycalc._VALUE_TEXT_SIZE)

    def test_paycheck_gives_the_figures_of_the_record(self):
        for values in PAYCHECKS:
            with self.subTest(state=values.get("state_code")):
                expected = record_path(self.lib, **values)
                result = levycalc.paycheck(**values)
                self.assertTrue(any(expected.values()))
                for name, value in expected.items():
                    amount = getattr(result, name)
                    self.assertEqual(amount.value, value, name)
                    self.assertEqual(amount.cents, round(value * 100), name)

    def test_warnings_and_kinds(self):
        with levycalc.Engine() as engine:
            r = engine.paycheck(year=2009, month=2, day=3, pay_periods=0, state_code="XX", fed_status="S")
            self.assertEqual([(w.name, w.field) for w in r.warnings],
                             [("DATE_AFTER_RULES", "year/month/day"), ("PAY_PERIODS", "pay_periods"),
                              ("STATE_NO_FORMULA", "state_code")])
            self.assertTrue(all(w.message for w in r.warnings))
            self.assertEqual(r.state_kind, levycalc.STATE_NO_FORMULA)
            self.assertEqual(engine.state_kind("TX"), levycalc.STATE_NO_INCOME_TAX)
            self.assertEqual(engine.state_kind("WI"), levycalc.STATE_FORMULA)
            ohio = engine.paycheck(**PAYCHECKS[3])
            self.assertFalse(ohio.state_tax.whole_cents)
            self.assertFalse(ohio.local1_tax.whole_cents)
            self.assertTrue(ohio.fed_tax.whole_cents)

    def test_engine_use(self):
        engine = levycalc.Engine()
        self.assertEqual(engine.library_version, self.lib.levy_version().decode())
        with self.assertRaises(TypeError):
            engine.paycheck(gross_wages=1)
        engine.close()
        engine.close()
        with self.assertRaises(ValueError):
            engine.paycheck()

    def test_rule_sets(self):
        # Montana, 09/01/2006, semimonthly, married with 4 exemptions: the
        # rules withhold 40.99; the state's revised 2005 formula, rounded to
        # the dollar, 43.
        values = dict(year=2006, month=9, day=1, gross_wages_cents=133171, pay_periods=24, state_code="MT",
                      state_status="M", state_exemptions=4)
        self.assertEqual(levycalc.paycheck(**values).state_tax.cents, 4099)
        self.assertEqual(levycalc.paycheck(rules="published", **values).state_tax.cents, 4300)
        with levycalc.Engine(rules="compatible") as engine:
            self.assertEqual(engine.paycheck(**values).state_tax.cents, 4099)
        with self.assertRaises(ValueError):
            levycalc.Engine(rules="as published")

    def test_explain_gives_the_steps_of_the_library_statement(self):
        # Each step read through levy_trail_step, as the library's own JSON
        # statement of the same calculation gives it, tax by tax.
        for values in PAYCHECKS + [MICHIGAN]:
            with self.subTest(state=values.get("state_code")), levycalc.Engine() as engine:
                statement = engine.explain(**values)
                self.assertEqual(statement.result, levycalc.paycheck(**values))
                self.assertEqual(statement.departures, statement.result.departures)
                document = json.loads(statement.json)
                self.assertEqual(statement.rules, document["rules"])
                self.assertEqual(statement.dropped, document["dropped"])
                self.assertTrue(statement.steps)
                by_tax = statement.taxes()
                self.assertEqual(list(by_tax), [t["tax"] for t in document["taxes"]])
                for section in document["taxes"]:
                    steps = by_tax[section["tax"]]
                    self.assertEqual(len(steps), len(section["steps"]))
                    for step, expected in zip(steps, section["steps"]):
                        self.assertEqual((step.kind, step.name), (expected["kind"], expected["name"]))
                        self.assertEqual(step.value_text, expected.get("value", ""))
                        self.assertEqual(step.from_date, expected.get("from", ""))
                        self.assertEqual(step.source, expected.get("source"))
                        self.assertEqual(step.departure, expected.get("departure"))
                        for name, text in step.operands.items():
                            self.assertEqual(text, expected[name], name)
                            self.assertTrue(math.isclose(step.operand_values[name], float(text), rel_tol=1e-9), name)
                self.assertEqual([(d.name, d.tax, d.standing, d.text) for d in statement.departures],
                                 [(d["code"], d["tax"], d["standing"], d["text"]) for d in document["departures"]])
                periods = [s for s in statement.steps if s.kind == "PERIOD"]
                self.assertTrue(periods and all(s.source for s in periods))
                self.assertTrue(all(re.fullmatch(r"(\d\d/\d\d/\d{4})?", s.from_date) for s in periods))
                # Kept for that call only: the next paycheck keeps none.
                engine.paycheck(**values)
                self.assertEqual(self.lib.levy_trail_count(engine._handle), 0)
        with levycalc.Engine() as engine:
            with self.assertRaises(TypeError):
                engine.explain(gross_wages=1)
            with self.assertRaises(ValueError):
                engine.explain(**{**MICHIGAN, "state_code": "MIC"})

    def test_departures_are_the_library_s(self):
        # The published rules correct the Michigan rate of 2007; what a
        # result lists are the departures the engine took, by name.
        compatible = levycalc.paycheck(**MICHIGAN)
        published = levycalc.paycheck(rules="published", **MICHIGAN)
        self.assertEqual((compatible.state_tax.cents, published.state_tax.cents), (72319, 80664))
        taken = (ctypes.c_int32 * 2 * 16)()
        with levycalc.Engine() as engine:
            engine.paycheck(**MICHIGAN)
            n = self.lib.levy_departures_taken(ctypes.c_void_p(engine._handle), taken, 16)
            self.assertEqual([(d.code, d.tax) for d in compatible.departures],
                             [(taken[i][0], self.lib.levy_tax_name(taken[i][1]).decode()) for i in range(n)])
            for d in compatible.departures:
                self.assertEqual(d.name, self.lib.levy_departure_name(d.code).decode())
                self.assertIn(d.standing, ("CORRECTED", "SECONDARY", "OPEN"))
                self.assertTrue(d.text)
            mi = engine._departure(13, 5)
        self.assertEqual((mi.name, mi.tax, mi.standing), ("MI_RATE_2007", "STATE", "CORRECTED"))
        self.assertNotIn("MI_RATE_2007", [d.name for d in published.departures])

    def test_wrong_arguments_are_refused_naming_the_field(self):
        base = dict(PAYCHECKS[0])
        for change, error, name in REFUSED:
            for call in (levycalc.paycheck, levycalc.Engine().paycheck):
                with self.subTest(change=change, call=call.__qualname__):
                    with self.assertRaises(error) as caught:
                        call(**{**base, **change})
                    self.assertRegex(str(caught.exception), rf"^{name}\b")
        with self.assertRaises(TypeError):
            levycalc.Engine().state_kind(["NY"])

    def test_arguments_at_the_limits_of_their_fields_are_figured(self):
        # The largest values the C fields hold reach the library, which
        # warns about what lies outside the rules' ranges.
        r = levycalc.paycheck(**{**PAYCHECKS[0], "gross_wages_cents": 2**63 - 1, "fed_exemptions": 2**31 - 1})
        self.assertEqual({(w.name, w.field) for w in r.warnings},
                         {("OUT_OF_RANGE", "gross_wages_cents"), ("OUT_OF_RANGE", "fed_exemptions")})
        r = levycalc.paycheck(**{**PAYCHECKS[0], "ytd_wages_cents": -2**63, "state_exemptions": -2**31})
        self.assertIn(("OUT_OF_RANGE", "ytd_wages_cents"), {(w.name, w.field) for w in r.warnings})

    def test_equal_spellings_give_equal_figures(self):
        # A rate as text, bytes, float or Decimal, a code as str or bytes,
        # a count as any integer type: as the module always took them.
        ohio = PAYCHECKS[3]
        expected = levycalc.paycheck(**ohio)
        for change in (dict(local1_rate=1.75), dict(local1_rate=decimal.Decimal("1.75")),
                       dict(local1_rate=b"1.75"), dict(state_code=b"OH", fed_status=b"S"),
                       dict(pay_periods=enum.IntEnum("Frequency", {"SEMIMONTHLY": 24}).SEMIMONTHLY), dict(local1_rate=" 1.75")):
            with self.subTest(change=change):
                self.assertEqual(levycalc.paycheck(**{**ohio, **change}), expected)
        with_rate = levycalc.paycheck(**{**ohio, "fed_extra_percent": 2})
        self.assertEqual(with_rate, levycalc.paycheck(**{**ohio, "fed_extra_percent": "2"}))
        self.assertGreater(with_rate.fed_tax.cents, expected.fed_tax.cents)

    def test_cents_of_dollars(self):
        for dollars, cents in ((decimal.Decimal("2500.00"), 250000), ("12.34", 1234), (5, 500),
                               (decimal.Decimal("-0.01"), -1), ("1E2", 10000), (decimal.Decimal("0.5"), 50),
                               ("123456789012345678901234567.89", 12345678901234567890123456789)):
            with self.subTest(dollars=dollars):
                self.assertEqual(levycalc.cents(dollars), cents)
                self.assertIs(type(levycalc.cents(dollars)), int)
        for dollars, error in ((decimal.Decimal("0.001"), ValueError), ("12.345", ValueError),
                               ("12345678901234567890123456.789", ValueError),  # 29 digits, not rounded to 28
                               ("1,250.00", ValueError), ("NaN", ValueError), (decimal.Decimal("Infinity"), ValueError),
                               (12.5, TypeError), (True, TypeError), (None, TypeError)):
            with self.subTest(dollars=dollars):
                with self.assertRaises(error):
                    levycalc.cents(dollars)

    def test_every_field_is_a_keyword_in_help(self):
        fields = [name for name, _ in levycalc._Paycheck._fields_ if name != "size"]
        for function, leading in ((levycalc.paycheck, ["library", "rules"]), (levycalc.Engine.paycheck, ["self"])):
            with self.subTest(function=function.__qualname__):
                parameters = inspect.signature(function).parameters
                self.assertEqual(list(parameters), leading + fields)
                self.assertTrue(all(parameters[n].kind is inspect.Parameter.KEYWORD_ONLY for n in fields))
                hints = typing.get_type_hints(function)
                self.assertTrue(set(fields) <= set(hints))
                self.assertIs(hints["return"], levycalc.Result)
                shown = pydoc.render_doc(function, renderer=pydoc.plaintext)
                for name in fields:
                    self.assertIn(name, shown)
        result = levycalc.paycheck(**PAYCHECKS[0])
        self.assertEqual([f.name for f in dataclasses.fields(result)],
                         ["fed_tax", "fica_tax", "med_tax", "state_tax", "sdi_tax", "local1_tax", "local2_tax",
                          "eic_payment", "state_kind", "warnings", "departures"])
        self.assertTrue(dataclasses.is_dataclass(result.fed_tax))

    def test_readme_example(self):
        with open(os.environ["LEVYCALC_README"]) as f:
            readme = f.read()
        found = re.search(r"```python\n(.*?)```\s*```text\n(.*?)```", readme, re.S)
        self.assertIsNotNone(found, "no ```python example with its ```text output in the README")
        code, output = found.groups()
        self.assertEqual(len(code.strip().splitlines()), 5)
        printed = io.StringIO()
        with contextlib.redirect_stdout(printed):
            exec(compile(code, "README.md", "exec"), {})
        self.assertEqual(printed.getvalue(), output)


if __name__ == "__main__":
    unittest.main()
