"""levycalc: United States payroll tax withholding, from Python.

A thin layer over the plain values of levycalc_engine.h, with ctypes and
nothing else from outside the standard library:

    import levycalc
    r = levycalc.paycheck(year=2008, month=6, day=13, pay_periods=26,
                          gross_wages_cents=250000, fed_status="S", fed_exemptions=1)
    print(r.fed_tax.cents, [w.message for w in r.warnings])

The library is found through the environment variable LEVYCALC_LIBRARY (a
path), then next to an installed copy of this file (<prefix>/lib), then by the
system's search for "levycalc". Engine(library=...) takes a path as well.

An Engine is not to be used by two threads at once; give each thread its own.
"""

import ctypes
import ctypes.util
import os
from dataclasses import dataclass
from typing import List, Optional

__all__ = ["Engine", "paycheck", "Amount", "PaycheckWarning", "Result", "load_library",
           "WARNINGS", "STATE_NO_FORMULA", "STATE_FORMULA", "STATE_NO_INCOME_TAX"]

# The warning codes of levycalc_engine.h, by name.
WARNINGS = {
    1: "DATE_NOT_A_DAY",
    2: "DATE_BEFORE_RULES",
    3: "DATE_AFTER_RULES",
    4: "STATE_NO_FORMULA",
    5: "LOCAL_NO_FORMULA",
    6: "STATUS_UNKNOWN",
    7: "PAY_PERIODS",
    8: "OUT_OF_RANGE",
    9: "NOT_A_NUMBER",
    10: "TEXT_TOO_LONG",
}

STATE_NO_FORMULA, STATE_FORMULA, STATE_NO_INCOME_TAX = 0, 1, 2

_INT_FIELDS = ("year", "month", "day", "pay_periods", "fed_exemptions", "state_exemptions")
_CENTS_FIELDS = ("gross_wages_cents", "ytd_wages_cents", "income_tax_deductions_cents",
                 "pretax_deductions_cents", "fed_extra_amount_cents", "fed_fixed_amount_cents",
                 "state_extra_amount_cents", "state_fixed_amount_cents")
_TEXT_FIELDS = ("fed_extra_percent", "fed_fixed_percent", "state_extra_percent",
                "state_fixed_percent", "local1_rate", "local2_rate", "fed_status", "state_status",
                "state_code", "sdi_state_code", "local1_code", "local2_code", "eic_status")
_AMOUNTS = ("fed_tax", "fica_tax", "med_tax", "state_tax", "sdi_tax", "local1_tax", "local2_tax",
            "eic_payment")
_MAX_WARNINGS = 32


class _Paycheck(ctypes.Structure):
    _fields_ = ([(n, ctypes.c_int32) for n in _INT_FIELDS]
                + [(n, ctypes.c_int64) for n in _CENTS_FIELDS]
                + [(n, ctypes.c_char_p) for n in _TEXT_FIELDS])


class _Amount(ctypes.Structure):
    _fields_ = [("cents", ctypes.c_int64), ("value", ctypes.c_double), ("whole_cents", ctypes.c_int32)]


class _Warning(ctypes.Structure):
    _fields_ = [("code", ctypes.c_int32), ("field", ctypes.c_int32)]


class _Result(ctypes.Structure):
    _fields_ = ([(n, _Amount) for n in _AMOUNTS]
                + [("state_kind", ctypes.c_int32), ("warning_flags", ctypes.c_uint32),
                   ("warning_count", ctypes.c_int32), ("warnings", _Warning * _MAX_WARNINGS)])


@dataclass(frozen=True)
class Amount:
    """One result: cents, rounded to the cent; value, exact, in dollars;
    whole_cents, False where the result keeps digits below the cent."""
    cents: int
    value: float
    whole_cents: bool


@dataclass(frozen=True)
class PaycheckWarning:
    code: int
    name: str
    field: str
    message: str


@dataclass(frozen=True)
class Result:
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


def _library_path() -> Optional[str]:
    path = os.environ.get("LEVYCALC_LIBRARY")
    if path:
        return path
    here = os.path.dirname(os.path.abspath(__file__))
    for libdir in ("lib", "lib64"):  # <prefix>/share/levycalc/python -> <prefix>/<libdir>
        candidate = os.path.join(here, "..", "..", "..", libdir, "liblevycalc.so.2")
        if os.path.exists(candidate):
            return candidate
    return ctypes.util.find_library("levycalc")


_loaded = {}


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
    for name in ("levy_warning_text", "levy_field_name"):
        getattr(lib, name).restype = ctypes.c_char_p
        getattr(lib, name).argtypes = [ctypes.c_int32]
    _loaded[path] = lib
    return lib


def _text(value) -> Optional[bytes]:
    if value is None:
        return None
    if isinstance(value, bytes):
        return value
    return str(value).encode("latin-1")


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

    def state_kind(self, code: str) -> int:
        """STATE_FORMULA, STATE_NO_INCOME_TAX or STATE_NO_FORMULA."""
        return self._lib.levy_state_kind(_text(code))

    def paycheck(self, **values) -> Result:
        """One paycheck: the fields of LevyPaycheck by name (amounts in cents,
        percentages and codes as text); the ones not given are 0 or empty."""
        if not self._handle:
            raise ValueError("the engine is closed")
        p = _Paycheck()
        texts = []  # the encoded texts live until the call returns
        for name, value in values.items():
            if name in _INT_FIELDS or name in _CENTS_FIELDS:
                setattr(p, name, int(value))
            elif name in _TEXT_FIELDS:
                encoded = _text(value)
                texts.append(encoded)
                setattr(p, name, encoded)
            else:
                raise TypeError(f"no paycheck field {name!r}")
        r = _Result()
        count = self._lib.levy_calculate_paycheck(self._handle, ctypes.byref(p), ctypes.byref(r))
        if count < 0:
            raise RuntimeError("levy_calculate_paycheck refused its arguments")
        warnings = []
        for w in r.warnings[:count]:
            warnings.append(PaycheckWarning(w.code, WARNINGS.get(w.code, str(w.code)),
                                    self._lib.levy_field_name(w.field).decode(),
                                    self._lib.levy_warning_text(w.code).decode()))
        amounts = {n: Amount(getattr(r, n).cents, getattr(r, n).value, bool(getattr(r, n).whole_cents))
                   for n in _AMOUNTS}
        return Result(state_kind=r.state_kind, warnings=warnings, **amounts)


def paycheck(library: Optional[str] = None, rules: str = "compatible", **values) -> Result:
    """One paycheck on an engine of its own (see Engine.paycheck)."""
    with Engine(library, rules) as engine:
        return engine.paycheck(**values)
