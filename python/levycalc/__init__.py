"""levycalc: United States payroll tax withholding, from Python.

A thin layer over the plain values of levycalc_engine.h, with ctypes and
nothing else from outside the standard library:

    import levycalc
    r = levycalc.paycheck(year=2008, month=6, day=13, pay_periods=26,
                          gross_wages_cents=250000, fed_status="S", fed_exemptions=1)
    print(r.fed_tax.cents, [w.message for w in r.warnings])

Every field of the paycheck is a keyword argument of its own (see
help(levycalc.Engine.paycheck)); amounts are whole cents, as int. A value of
the wrong type raises TypeError, a value the field cannot hold ValueError,
each naming the field, before anything is figured. levycalc.cents() turns
dollars (Decimal or text) into cents, refusing fractions of a cent.

The library is found through the environment variable LEVYCALC_LIBRARY (a
path), then inside this package (pip install), then where cmake --install put
it (<prefix>/lib), then by the system's search for "levycalc".
Engine(library=...) takes a path as well.

An Engine is not to be used by two threads at once; give each thread its own.

Each Result lists the departures from the published rules its figures took
(Result.departures: where the compatible rules, the default, depart from
what the government or the state published; see Departure). Engine.explain
figures a paycheck as Engine.paycheck does and gives the statement of the
calculation: every step of every tax, in the order it was taken (see
Statement and Step).

levycalc.WARNINGS maps each warning code of the library found so to its name
(levy_warning_name: "DATE_AFTER_RULES", ...); it is read from the library the
first time it is asked for.
"""

import ctypes
import ctypes.util
import decimal
import inspect
import json
import operator
import os
import textwrap
from dataclasses import dataclass
from typing import Dict, List, Optional, Tuple, Union

__all__ = ["Engine", "paycheck", "cents", "Amount", "PaycheckWarning", "Departure", "Result", "Step",
           "Statement", "load_library", "WARNINGS", "STATE_NO_FORMULA", "STATE_FORMULA", "STATE_NO_INCOME_TAX"]

STATE_NO_FORMULA, STATE_FORMULA, STATE_NO_INCOME_TAX = 0, 1, 2

_INT_FIELDS = ("year", "month", "day", "pay_periods", "fed_exemptions", "state_exemptions")
_CENTS_FIELDS = ("gross_wages_cents", "ytd_wages_cents", "income_tax_deductions_cents",
                 "pretax_deductions_cents", "fed_extra_amount_cents", "fed_fixed_amount_cents",
                 "state_extra_amount_cents", "state_fixed_amount_cents")
# Decimal texts: read by the library as numbers, of any length.
_NUMBER_FIELDS = ("fed_extra_percent", "fed_fixed_percent", "state_extra_percent",
                  "state_fixed_percent", "local1_rate", "local2_rate")
# Codes and statuses, with the width of the record's field each is copied to.
_CODE_FIELDS = {"fed_status": 1, "state_status": 1, "state_code": 2, "sdi_state_code": 2,
                "local1_code": 10, "local2_code": 10, "eic_status": 1}
_TEXT_FIELDS = _NUMBER_FIELDS + tuple(_CODE_FIELDS)
_AMOUNTS = ("fed_tax", "fica_tax", "med_tax", "state_tax", "sdi_tax", "local1_tax", "local2_tax",
            "eic_payment")
_MAX_WARNINGS = 32
_MAX_DEPARTURES = 16
_VALUE_TEXT_SIZE = 48

_INT32 = (-2**31, 2**31 - 1)
_INT64 = (-2**63, 2**63 - 1)

# What a decimal text field takes: text, or a number written as text.
Number = Union[str, bytes, int, float, decimal.Decimal, None]
Text = Union[str, bytes, None]


# The structures of levycalc_engine.h, each led by its size (the header's rule
# of how they grow): set to ctypes.sizeof of the structure here before a call.
class _Paycheck(ctypes.Structure):
    _fields_ = ([("size", ctypes.c_uint32)]
                + [(n, ctypes.c_int32) for n in _INT_FIELDS]
                + [(n, ctypes.c_int64) for n in _CENTS_FIELDS]
                + [(n, ctypes.c_char_p) for n in _TEXT_FIELDS])


class _Amount(ctypes.Structure):
    _fields_ = [("cents", ctypes.c_int64), ("value", ctypes.c_double), ("whole_cents", ctypes.c_int32)]


class _Warning(ctypes.Structure):
    _fields_ = [("code", ctypes.c_int32), ("field", ctypes.c_int32)]


class _DepartureUse(ctypes.Structure):
    _fields_ = [("code", ctypes.c_int32), ("tax", ctypes.c_int32)]


class _Result(ctypes.Structure):
    _fields_ = ([("size", ctypes.c_uint32)]
                + [(n, _Amount) for n in _AMOUNTS]
                + [("state_kind", ctypes.c_int32), ("warning_flags", ctypes.c_uint32),
                   ("warning_count", ctypes.c_int32), ("warnings", _Warning * _MAX_WARNINGS),
                   ("departure_count", ctypes.c_int32), ("departures", _DepartureUse * _MAX_DEPARTURES)])


class _TrailStep(ctypes.Structure):
    _fields_ = [("size", ctypes.c_uint32), ("tax", ctypes.c_int32), ("kind", ctypes.c_int32),
                ("form", ctypes.c_int32), ("departure", ctypes.c_int32), ("operand_count", ctypes.c_int32),
                ("name", ctypes.c_char_p), ("source", ctypes.c_char_p), ("from_", ctypes.c_char * 11),
                ("value", ctypes.c_double), ("value_text", ctypes.c_char * _VALUE_TEXT_SIZE),
                ("operands", ctypes.c_double * 3), ("operand_texts", (ctypes.c_char * _VALUE_TEXT_SIZE) * 3)]


# The names of a step's operands by its kind, as the library's JSON statement
# gives them: read from it, these where it gives none.
_OPERAND_NAMES = {"ALLOWANCE": ("count", "amount"), "ROW": ("threshold", "base_tax", "rate"),
                  "DIVIDE": ("amount", "periods"), "ROUND": ("amount",), "DEPARTURE": ("published",),
                  "OVERRIDE": ("amount", "percent"), "EXTRA": ("amount", "percent")}
# The members of a step of the JSON statement that are no operand.
_STEP_MEMBERS = {"step", "kind", "name", "value", "form", "from", "source", "departure"}
_FORMS = ("FULL", "CENTS", "COUNT", "RATE", "NONE")
_STANDINGS = {1: "CORRECTED", 2: "SECONDARY", 3: "OPEN"}


@dataclass(frozen=True)
class Amount:
    """One result.

    cents: rounded to the nearest cent (halves away from zero).
    value: the result exactly, in dollars.
    whole_cents: False where the result keeps digits below the cent (a local
    tax from an override rate, North Dakota's share of the federal tax before
    2002, Ohio's per-period amount), or lies a unit of its last place beside
    the cents after an extra amount is added."""
    cents: int
    value: float
    whole_cents: bool


@dataclass(frozen=True)
class PaycheckWarning:
    """Something that looked wrong in the paycheck; it never changes a figure.

    code: a key of WARNINGS; name: its name, as levy_warning_name gives it
    (DATE_AFTER_RULES, ...);
    field: the paycheck field it concerns (year/month/day for the date);
    message: the library's text for the code."""
    code: int
    name: str
    field: str
    message: str


@dataclass(frozen=True)
class Departure:
    """A place where the figure of a tax departs from the rule the
    government or the state published for the pay date.

    code: the library's number (LEVY_DEPARTURE_...); name: its name without
    that prefix ("MI_RATE_2007"); tax: the tax whose figure took it
    ("STATE", "FEDERAL", ...); standing: "CORRECTED" (the published rules,
    Engine(rules="published"), correct it), "SECONDARY" (only a payroll
    vendor's coding gives the published value) or "OPEN" (no publication
    confirms it); text: what these rules take against what was published."""
    code: int
    name: str
    tax: str
    standing: str
    text: str


@dataclass(frozen=True)
class Step:
    """One step of a calculation, as the engine recorded it where it took it.

    tax: the tax it belongs to ("PAY_DATE", "SOCIAL_SECURITY", "MEDICARE",
    "FEDERAL", "STATE", "DISABILITY", "LOCAL1", "LOCAL2", "EIC"; "" while a
    step names none); kind: what it is ("PERIOD", "AMOUNT", "STORE",
    "ALLOWANCE", "ROW", "DIVIDE", "ROUND", "OVERRIDE", "EXTRA", "RESULT",
    "DEPARTURE", "RULE"); name: what the step is; value: its value as a float
    and value_text every digit of it as the library writes it ("" for a step
    without a value; form: how it reads, "CENTS", "COUNT", "RATE", "FULL" or
    "NONE"); source: the publication of a PERIOD looked up (else None);
    from_date: a PERIOD's first day, MM/DD/YYYY ("" for the oldest period);
    departure: the name of the departure a DEPARTURE step took (else None);
    operands: the texts of its operands by name, as the JSON statement names
    them (ROW: threshold, base_tax, rate; ALLOWANCE: count, amount; DIVIDE:
    amount, periods; ROUND: amount; DEPARTURE: published), operand_values the
    same as floats."""
    tax: str
    kind: str
    name: str
    value: float
    value_text: str
    form: str
    source: Optional[str]
    from_date: str
    departure: Optional[str]
    operands: Dict[str, str]
    operand_values: Dict[str, float]


@dataclass(frozen=True)
class Result:
    """The figures of one paycheck: each tax withheld, the advance earned
    income credit paid, how the state code was taken (STATE_FORMULA,
    STATE_NO_INCOME_TAX or STATE_NO_FORMULA) and the warnings, in the order
    of the fields."""
    fed_tax: Amount
    fica_tax: Amount
    med_tax: Amount
    state_tax: Amount
    sdi_tax: Amount
    local1_tax: Amount
    local2_tax: Amount
    eic_payment: Amount
    state_kind: int
    warnings: List[PaycheckWarning]
    departures: List[Departure]


@dataclass(frozen=True)
class Statement:
    """The statement of one paycheck's calculation (Engine.explain).

    rules: "COMPATIBLE" or "PUBLISHED", the rules it was figured by; steps:
    every step, in the order the calculation took them; departures: those
    the figures took; dropped: the steps a statement too long for the
    engine's room left out (0 for any paycheck); json: the library's own
    JSON object of the same statement; result: the figures, as
    Engine.paycheck gives them."""
    rules: str
    steps: List[Step]
    departures: List[Departure]
    dropped: int
    json: str
    result: Result

    def taxes(self) -> Dict[str, List[Step]]:
        """The steps by tax, each tax in the order it first appears."""
        by_tax: Dict[str, List[Step]] = {}
        for step in self.steps:
            by_tax.setdefault(step.tax, []).append(step)
        return by_tax


_LIBRARY_NAME = "liblevycalc.so.3"


def _library_path() -> Optional[str]:
    path = os.environ.get("LEVYCALC_LIBRARY")
    if path:
        return path
    here = os.path.dirname(os.path.abspath(__file__))
    # A wheel carries the library inside the package.
    candidate = os.path.join(here, _LIBRARY_NAME)
    if os.path.exists(candidate):
        return candidate
    # cmake --install writes where it put the library, from this directory.
    try:
        from ._installed import LIBRARY
    except ImportError:
        pass
    else:
        candidate = os.path.normpath(os.path.join(here, LIBRARY))
        if os.path.exists(candidate):
            return candidate
    return ctypes.util.find_library("levycalc")


_loaded: Dict[str, ctypes.CDLL] = {}


def load_library(path: Optional[str] = None) -> ctypes.CDLL:
    """The shared library with the argument and result types of the calls used here."""
    path = path or _library_path()
    if not path:
        raise OSError("liblevycalc not found: set LEVYCALC_LIBRARY to its path")
    if path in _loaded:
        return _loaded[path]
    lib = ctypes.CDLL(path)
    lib.levy_version.restype = ctypes.c_char_p
    lib.levy_version.argtypes = []
    lib.levy_engine_create.restype = ctypes.c_void_p
    lib.levy_engine_create.argtypes = []
    lib.levy_engine_free.restype = None
    lib.levy_engine_free.argtypes = [ctypes.c_void_p]
    lib.levy_engine_set_rules.restype = ctypes.c_int
    lib.levy_engine_set_rules.argtypes = [ctypes.c_void_p, ctypes.c_int32]
    lib.levy_calculate_paycheck.restype = ctypes.c_int32
    lib.levy_calculate_paycheck.argtypes = [ctypes.c_void_p, ctypes.POINTER(_Paycheck),
                                            ctypes.POINTER(_Result)]
    lib.levy_state_kind.restype = ctypes.c_int32
    lib.levy_state_kind.argtypes = [ctypes.c_char_p]
    for name in ("levy_warning_name", "levy_warning_text", "levy_field_name", "levy_departure_name",
                 "levy_departure_text", "levy_tax_name", "levy_step_kind_name"):
        getattr(lib, name).restype = ctypes.c_char_p
        getattr(lib, name).argtypes = [ctypes.c_int32]
    lib.levy_departure_standing.restype = ctypes.c_int32
    lib.levy_departure_standing.argtypes = [ctypes.c_int32]
    lib.levy_engine_set_trail.restype = ctypes.c_int
    lib.levy_engine_set_trail.argtypes = [ctypes.c_void_p, ctypes.c_int]
    for name in ("levy_trail_count", "levy_trail_dropped"):
        getattr(lib, name).restype = ctypes.c_int32
        getattr(lib, name).argtypes = [ctypes.c_void_p]
    lib.levy_trail_step.restype = ctypes.c_int
    lib.levy_trail_step.argtypes = [ctypes.c_void_p, ctypes.c_int32, ctypes.POINTER(_TrailStep)]
    lib.levy_trail_json.restype = ctypes.c_int64
    lib.levy_trail_json.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_size_t]
    _loaded[path] = lib
    _warning_names[id(lib)] = _read_warning_names(lib)
    return lib


# The name of each warning code, by library: the codes run from 1 without gaps,
# up to the first that has no name.
_warning_names: Dict[int, Dict[int, str]] = {}


def _read_warning_names(lib: ctypes.CDLL) -> Dict[int, str]:
    names = {}
    while True:
        name = lib.levy_warning_name(len(names) + 1).decode()
        if not name:
            return names
        names[len(names) + 1] = name


def __getattr__(name: str):
    # WARNINGS, of the library found as the module's documentation says, read
    # when it is first asked for: importing the module loads no library.
    if name == "WARNINGS":
        return dict(_warning_names[id(load_library())])
    raise AttributeError(f"module {__name__!r} has no attribute {name!r}")


# ---- Argument checks: each value fits its C field, or the call is refused.

def _integer(name: str, value, limits, what: str) -> int:
    # bool is an int to Python, but True exemptions or cents is a slip, not a count.
    if isinstance(value, bool):
        raise TypeError(f"{name} must be {what} (int), not bool")
    try:
        number = operator.index(value)
    except TypeError:
        hint = ""
        if isinstance(value, decimal.Decimal) and name in _CENTS_FIELDS:
            hint = "; levycalc.cents() turns dollars into cents"
        raise TypeError(f"{name} must be {what} (int), not {type(value).__name__} {value!r}{hint}") from None
    low, high = limits
    if not low <= number <= high:
        raise ValueError(f"{name} must lie in {low}..{high}, not {number}")
    return number


def _ascii(name: str, value) -> bytes:
    if isinstance(value, str):
        if not value.isascii():
            raise ValueError(f"{name} must be ASCII text, not {value!r}")
        data = value.encode("ascii")
    elif isinstance(value, bytes):
        if not value.isascii():
            raise ValueError(f"{name} must be ASCII text, not {value!r}")
        data = value
    else:
        raise TypeError(f"{name} must be text (str), not {type(value).__name__} {value!r}")
    # The library reads a C string: a NUL would end the text where it stands.
    if b"\0" in data:
        raise ValueError(f"{name} must not hold a NUL character: {value!r}")
    return data


def _code(name: str, value: Text) -> Optional[bytes]:
    if value is None:
        return None
    data = _ascii(name, value)
    width = _CODE_FIELDS[name]
    if len(data) > width:
        raise ValueError(f"{name} has room for {width} character{'s' if width > 1 else ''}, "
                         f"not {len(data)}: {value!r}")
    return data


def _number(name: str, value: Number) -> Optional[bytes]:
    if value is None:
        return None
    if isinstance(value, bool):
        raise TypeError(f"{name} must be a decimal text or a number, not bool")
    # A number is passed as its decimal text, which the library reads back
    # exactly (the shortest text of a float, every digit of a Decimal).
    if isinstance(value, (int, float, decimal.Decimal)):
        return str(value).encode("ascii")
    try:
        return _ascii(name, value)
    except TypeError:
        raise TypeError(f"{name} must be a decimal text or a number, "
                        f"not {type(value).__name__} {value!r}") from None


def cents(dollars: Union[decimal.Decimal, str, int]) -> int:
    """An amount in dollars as whole cents: cents(Decimal("2500.00")) is
    250000, cents("12.34") is 1234. ValueError for a fraction of a cent or a
    text that is no amount; TypeError for a float, whose dollars are seldom
    exact cents (pass Decimal or text)."""
    if isinstance(dollars, (bool, float)) or not isinstance(dollars, (decimal.Decimal, str, int)):
        raise TypeError(f"dollars must be a Decimal, a text or an int, not {type(dollars).__name__}")
    try:
        amount = decimal.Decimal(dollars)
    except decimal.InvalidOperation:
        raise ValueError(f"not an amount of dollars: {dollars!r}") from None
    if not amount.is_finite():
        raise ValueError(f"not an amount of dollars: {dollars!r}")
    # Exactly: in the default context a long amount would be rounded to 28
    # digits, and a fraction of a cent could round to a whole one.
    scaled = amount.scaleb(2, decimal.Context(prec=len(amount.as_tuple().digits)))
    if scaled != scaled.to_integral_value():
        raise ValueError(f"{dollars!r} dollars is not a whole number of cents")
    return int(scaled)


def _fill(values: dict) -> Tuple[_Paycheck, list]:
    """The C record of the paycheck's values, each checked against its field,
    and the encoded texts, which must live until the call returns."""
    p = _Paycheck(size=ctypes.sizeof(_Paycheck))
    texts = []
    for name in _INT_FIELDS:
        setattr(p, name, _integer(name, values[name], _INT32, "a whole number"))
    for name in _CENTS_FIELDS:
        setattr(p, name, _integer(name, values[name], _INT64, "a whole number of cents"))
    for name in _TEXT_FIELDS:
        encoded = _number(name, values[name]) if name in _NUMBER_FIELDS else _code(name, values[name])
        texts.append(encoded)
        setattr(p, name, encoded)
    return p, texts


_RULES = {"compatible": 0, "published": 1}


class Engine:
    """An engine of its own: the date and state code it carries from one
    paycheck to the next are shared with no other engine."""

    def __init__(self, library: Optional[str] = None, rules: str = "compatible"):
        """rules: "compatible" (the default: the results of the entry points,
        to the bit) or "published" (each departure from the published rules
        corrected)."""
        if rules not in _RULES:
            raise ValueError(f"rules must be one of {sorted(_RULES)}, not {rules!r}")
        self._lib = load_library(library)
        self._handle = self._lib.levy_engine_create()
        if not self._handle:
            raise MemoryError("levy_engine_create")
        self._lib.levy_engine_set_rules(self._handle, _RULES[rules])

    def close(self) -> None:
        if getattr(self, "_handle", None):
            self._lib.levy_engine_free(self._handle)
            self._handle = None

    def __enter__(self) -> "Engine":
        return self

    def __exit__(self, *exc) -> None:
        self.close()

    def __del__(self):
        self.close()

    @property
    def library_version(self) -> str:
        return self._lib.levy_version().decode()

    def state_kind(self, code: Text) -> int:
        """STATE_FORMULA, STATE_NO_INCOME_TAX or STATE_NO_FORMULA, for a
        state code as state_code takes it."""
        return self._lib.levy_state_kind(_code("state_code", code))

    def paycheck(self, *,
                 year: int = 0, month: int = 0, day: int = 0, pay_periods: int = 0,
                 fed_exemptions: int = 0, state_exemptions: int = 0,
                 gross_wages_cents: int = 0, ytd_wages_cents: int = 0,
                 income_tax_deductions_cents: int = 0, pretax_deductions_cents: int = 0,
                 fed_extra_amount_cents: int = 0, fed_fixed_amount_cents: int = 0,
                 state_extra_amount_cents: int = 0, state_fixed_amount_cents: int = 0,
                 fed_extra_percent: Number = None, fed_fixed_percent: Number = None,
                 state_extra_percent: Number = None, state_fixed_percent: Number = None,
                 local1_rate: Number = None, local2_rate: Number = None,
                 fed_status: Text = None, state_status: Text = None,
                 state_code: Text = None, sdi_state_code: Text = None,
                 local1_code: Text = None, local2_code: Text = None,
                 eic_status: Text = None) -> Result:
        """One paycheck on this engine: the combined calculation of the
        values, then the advance earned income credit when eic_status is given.
        The engine keeps the paycheck's date and state code afterwards.

        Every field is keyword-only; a field not given is 0 or empty.

        Pay date and counts (int, each within the 32-bit range):
            year, month, day       the pay date (the rules in force on that day)
            pay_periods            pay periods a year (26 biweekly, 52 weekly, ...)
            fed_exemptions, state_exemptions
                                   withholding allowances; 99 means exempt
        Amounts, in whole cents (int, within the 64-bit range; no float, no
        Decimal: levycalc.cents(Decimal("2500.00")) gives 250000):
            gross_wages_cents      the period's gross wages
            ytd_wages_cents        wages of the year before this period
            income_tax_deductions_cents, pretax_deductions_cents
            fed_extra_amount_cents, fed_fixed_amount_cents
            state_extra_amount_cents, state_fixed_amount_cents
                                   an extra amount withheld, or a fixed amount
                                   withheld instead of the formula's
        Percentages and rates, decimal text ("1.75") or a number (written as
        its decimal text); a text that is no number is read as 0 with the
        warning NOT_A_NUMBER:
            fed_extra_percent, fed_fixed_percent
            state_extra_percent, state_fixed_percent
            local1_rate, local2_rate
                                   an override rate for the local tax
        Codes and statuses, ASCII text (str), no longer than the field:
            fed_status, state_status   1 character ("S", "M", ...)
            state_code, sdi_state_code 2 characters ("NY"; sdi_state_code names
                                       the state of disability insurance when
                                       it is not state_code)
            local1_code, local2_code   10 characters ("NYC", "YONKERS", "PHL",
                                       a Maryland county)
            eic_status                 1 character: "S", "M", "W" or "H" to
                                       figure the advance earned income credit

        TypeError for a value of the wrong type (a float or bool where a count
        or cents are asked, a list where a text is), ValueError for a value
        outside its field's range, a text with a NUL or a non-ASCII character,
        or a code longer than its field; each message names the field.
        """
        values = dict(locals())
        del values["self"]
        return self._figure(values)

    def explain(self, **paycheck) -> Statement:
        """The paycheck of the same keyword arguments as Engine.paycheck,
        figured on this engine (which keeps its date and state code
        afterwards, as paycheck does), and the statement of its calculation:
        every step of every tax, and the departures taken. The figures are
        those paycheck gives (Statement.result). The engine keeps the
        statement only for this call."""
        values = dict(inspect.signature(Engine.paycheck).parameters)
        del values["self"]
        unknown = sorted(set(paycheck) - set(values))
        if unknown:
            raise TypeError(f"explain() got an unexpected keyword argument {unknown[0]!r}")
        values = {name: paycheck.get(name, parameter.default) for name, parameter in values.items()}
        if not self._handle:
            raise ValueError("the engine is closed")
        if self._lib.levy_engine_set_trail(self._handle, 1) != 0:
            raise RuntimeError("levy_engine_set_trail: this library keeps no statement of its calculations "
                               "(or memory ran out)")
        try:
            result = self._figure(values)
            dropped = self._lib.levy_trail_dropped(self._handle)
            length = self._lib.levy_trail_json(self._handle, None, 0)
            buffer = ctypes.create_string_buffer(length + 1)
            self._lib.levy_trail_json(self._handle, buffer, length + 1)
            text = buffer.value.decode()
            document = json.loads(text)
            # The names of each step's operands, as the JSON statement gives
            # them (its members beyond the step's own), by the step's number.
            named = {s["step"]: [k for k in s if k not in _STEP_MEMBERS]
                     for t in document["taxes"] for s in t["steps"]}
            steps = [self._step(i, named.get(i + 1)) for i in range(self._lib.levy_trail_count(self._handle))]
        finally:
            self._lib.levy_engine_set_trail(self._handle, 0)
        rules = document["rules"]
        return Statement(rules=rules, steps=steps, departures=result.departures, dropped=dropped, json=text,
                         result=result)

    def _step(self, index: int, names: Optional[List[str]] = None) -> Step:
        s = _TrailStep(size=ctypes.sizeof(_TrailStep))
        if self._lib.levy_trail_step(self._handle, index, ctypes.byref(s)) != 0:
            raise RuntimeError(f"levy_trail_step refused step {index}")
        kind = self._lib.levy_step_kind_name(s.kind).decode()
        if not names or len(names) < min(s.operand_count, 3):
            names = _OPERAND_NAMES.get(kind, ("operand1", "operand2", "operand3"))
        count = min(s.operand_count, 3)
        form = _FORMS[s.form] if 0 <= s.form < len(_FORMS) else str(s.form)
        return Step(tax=self._lib.levy_tax_name(s.tax).decode(), kind=kind,
                    name=(s.name or b"").decode(), value=s.value,
                    value_text="" if form == "NONE" else s.value_text.decode(), form=form,
                    source=s.source.decode() if s.source else None, from_date=s.from_.decode(),
                    departure=self._lib.levy_departure_name(s.departure).decode() if s.departure else None,
                    operands={names[i]: s.operand_texts[i].value.decode() for i in range(count)},
                    operand_values={names[i]: s.operands[i] for i in range(count)})

    def _departure(self, code: int, tax: int) -> Departure:
        lib = self._lib
        return Departure(code=code, name=lib.levy_departure_name(code).decode(),
                         tax=lib.levy_tax_name(tax).decode(),
                         standing=_STANDINGS.get(lib.levy_departure_standing(code), ""),
                         text=lib.levy_departure_text(code).decode())

    def _figure(self, values: dict) -> Result:
        if not self._handle:
            raise ValueError("the engine is closed")
        p, texts = _fill(values)
        r = _Result(size=ctypes.sizeof(_Result))
        count = self._lib.levy_calculate_paycheck(self._handle, ctypes.byref(p), ctypes.byref(r))
        if count < 0:
            raise RuntimeError("levy_calculate_paycheck refused its arguments")
        warnings = []
        names = _warning_names[id(self._lib)]
        for w in r.warnings[:count]:
            warnings.append(PaycheckWarning(w.code, names.get(w.code, str(w.code)),
                                            self._lib.levy_field_name(w.field).decode(),
                                            self._lib.levy_warning_text(w.code).decode()))
        amounts = {n: Amount(getattr(r, n).cents, getattr(r, n).value, bool(getattr(r, n).whole_cents))
                   for n in _AMOUNTS}
        departures = [self._departure(d.code, d.tax) for d in r.departures[:r.departure_count]]
        return Result(state_kind=r.state_kind, warnings=warnings, departures=departures, **amounts)



def paycheck(library: Optional[str] = None, rules: str = "compatible", *,
             year: int = 0, month: int = 0, day: int = 0, pay_periods: int = 0,
             fed_exemptions: int = 0, state_exemptions: int = 0,
             gross_wages_cents: int = 0, ytd_wages_cents: int = 0,
             income_tax_deductions_cents: int = 0, pretax_deductions_cents: int = 0,
             fed_extra_amount_cents: int = 0, fed_fixed_amount_cents: int = 0,
             state_extra_amount_cents: int = 0, state_fixed_amount_cents: int = 0,
             fed_extra_percent: Number = None, fed_fixed_percent: Number = None,
             state_extra_percent: Number = None, state_fixed_percent: Number = None,
             local1_rate: Number = None, local2_rate: Number = None,
             fed_status: Text = None, state_status: Text = None,
             state_code: Text = None, sdi_state_code: Text = None,
             local1_code: Text = None, local2_code: Text = None,
             eic_status: Text = None) -> Result:
    values = dict(locals())
    del values["library"], values["rules"]
    with Engine(library, rules) as engine:
        return engine.paycheck(**values)


# The fields' documentation is Engine.paycheck's, after what is this function's own.
paycheck.__doc__ = """One paycheck on an engine of its own (see Engine), which starts
    with no date and no state code. library: the path of liblevycalc (None:
    found as the module's documentation says); rules: "compatible" or
    "published", as for Engine.
""" + textwrap.indent(textwrap.dedent(Engine.paycheck.__doc__.split("afterwards.\n", 1)[1]), "    ")
