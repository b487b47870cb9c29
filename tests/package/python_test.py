"""The Python module against the library it wraps: its structures match the
header field by field, its paycheck gives what the entry points give for the
same record (filled byte by byte here), and the README's example prints what
the README says. Run by ctest with LEVYCALC_LIBRARY, PYTHONPATH and
LEVYCALC_README set."""

import contextlib
import ctypes
import io
import os
import re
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


class PythonModule(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.lib = levycalc.load_library()
        for name in ("levy_real6_to_double",):
            getattr(cls.lib, name).restype = ctypes.c_double
        cls.lib.levy_real6_to_double.argtypes = [ctypes.c_void_p]

    def test_structures_follow_the_header(self):
        with open(HEADER) as f:
            header = f.read()
        body = re.search(r"typedef struct LevyPaycheck \{(.*?)\} LevyPaycheck;", header, re.S).group(1)
        c_fields = []
        for ctype, names in re.findall(r"^\s*(int32_t|int64_t|const char \*)\s*([^;]+);", body, re.M):
            for n in names.split(","):
                c_fields.append((n.strip().lstrip("*"), ctype.strip()))
        ctypes_of = {"int32_t": ctypes.c_int32, "int64_t": ctypes.c_int64, "const char *": ctypes.c_char_p}
        self.assertEqual([(n, ctypes_of[t]) for n, t in c_fields], levycalc._Paycheck._fields_)
        codes = {int(v): n for n, v in re.findall(r"#define LEVY_WARN_(\w+) (\d+)", header)}
        self.assertEqual(codes, levycalc.WARNINGS)
        self.assertEqual(int(re.search(r"#define LEVY_MAX_WARNINGS (\d+)", header).group(1)),
                         levycalc._MAX_WARNINGS)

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
