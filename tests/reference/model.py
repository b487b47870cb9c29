"""Reference model of the levycalc withholding calculations, in exact arithmetic.

Every value is a fractions.Fraction. Each arithmetic step of the library runs on
the x87 in 80-bit extended precision, so each +, -, x and / here is rounded to a
64-bit significand, round to nearest even (x87 extended; payroll values never
leave its exponent range). Each value the withholding rules store is rounded to
the 6-byte Real6: the 64-bit significand is cut to 40 bits and the first
discarded bit is added (ties away from zero), a carry raising the exponent.

The model works on the record bytes themselves: each calculation takes the
record as a bytearray, returns the result of the period and leaves in the
bytearray what the library writes back into the host's record.
"""

from fractions import Fraction
import functools
import re
import struct

# Loaded with EXACT preset to True (check.py does so to find the amounts that fall
# exactly on a half cent), the model computes the same steps in exact decimal
# arithmetic: no rounding step, no store, constants and amounts as written.
EXACT = globals().get("EXACT", False)
TIES = []  # in that mode: every value handed to a rounding routine

ZERO = Fraction(0)
_TWO64 = 1 << 64
_TWO63 = 1 << 63


# ---------------------------------------------------------------- extended

def rx(q):
    """The x87 extended value nearest to q (64-bit significand, ties to even)."""
    if EXACT:
        return q
    n = q.numerator
    if n == 0:
        return ZERO
    d = q.denominator
    neg = n < 0
    if neg:
        n = -n
    s = 63 - (n.bit_length() - d.bit_length())
    while True:
        if s >= 0:
            num, den = n << s, d
        else:
            num, den = n, d << (-s)
        m, r = divmod(num, den)
        if m < _TWO63:
            s += 1
            continue
        break
    r2 = r << 1
    if r2 > den or (r2 == den and (m & 1)):
        m += 1
    if neg:
        m = -m
    if s >= 0:
        return Fraction(m, 1 << s)
    return Fraction(m << (-s))


def add(a, b):
    return rx(a + b)


def sub(a, b):
    return rx(a - b)


def mul(a, b):
    return rx(a * b)


def div(a, b):
    return rx(a / b)


def lit(text):
    """A long double literal: the extended value nearest to the decimal text."""
    return rx(Fraction(text))  # exact in the EXACT mode


def trunc(x):
    """Truncation toward zero, as an exact integer value."""
    n, d = x.numerator, x.denominator
    if n >= 0:
        return Fraction(n // d)
    return Fraction(-((-n) // d))


# ---------------------------------------------------------------- Real6

_R6_MAX = Fraction((1 << 40) - 1, 1 << 39) * Fraction(2) ** 126


def _split64(x):
    """(negative, m, s) with |x| = m / 2^s and 2^63 <= m < 2^64; x must be an extended value."""
    n, d = x.numerator, x.denominator
    neg = n < 0
    if neg:
        n = -n
    s = 63 - (n.bit_length() - d.bit_length())
    while True:
        if s >= 0:
            num, den = n << s, d
        else:
            num, den = n, d << (-s)
        m, r = divmod(num, den)
        if m < _TWO63:
            s += 1
            continue
        if m >= _TWO64:
            s -= 1
            continue
        break
    if r:
        raise ValueError("not an extended value: %r" % (x,))
    return neg, m, s


def r6(x):
    """The Real6 store of the extended value x."""
    if EXACT:
        return x
    if x.numerator == 0:
        return ZERO
    neg, m, s = _split64(x)
    m40 = (m >> 24) + ((m >> 23) & 1)
    # |value| = m40 / 2^(s - 24); m40 may have carried to 2^40.
    e = 63 - s + 129
    if m40 == (1 << 40):
        e += 1
    if e <= 0:
        return ZERO
    if e > 255:
        v = _R6_MAX
    else:
        sh = 24 - s
        v = Fraction(m40 << sh) if sh >= 0 else Fraction(m40, 1 << -sh)
    return -v if neg else v


def r6_bytes(v):
    """The six record bytes of a Real6 value."""
    if v == 0:
        return bytes(6)
    neg, m, s = _split64(v)
    if m & ((1 << 24) - 1):
        raise ValueError("not a Real6 value: %r" % (v,))
    m40 = m >> 24
    e = 63 - s + 129
    if not 1 <= e <= 255:
        raise ValueError("Real6 exponent out of range: %r" % (v,))
    field = (m40 - (1 << 39)) | ((1 << 39) if neg else 0)
    return bytes([e]) + field.to_bytes(5, "little")


def r6_value(b):
    """The value of six Real6 bytes."""
    e = b[0]
    if e == 0:
        return ZERO
    field = int.from_bytes(bytes(b[1:6]), "little")
    neg = bool(field >> 39)
    f = field & ((1 << 39) - 1)
    v = Fraction((1 << 39) + f, 1 << 39) * Fraction(2) ** (e - 129)
    return -v if neg else v


def amount(text):
    """The Real6 a host stores for a decimal amount (through a long double)."""
    return r6(lit(text))


def ext_bytes(x):
    """The ten bytes of an x87 extended value (little-endian)."""
    if x == 0:
        return bytes(10)
    neg, m, s = _split64(x)
    e = 63 - s + 16383
    return m.to_bytes(8, "little") + struct.pack("<H", e | (0x8000 if neg else 0))


# ---------------------------------------------------------------- texts and dates

def cstr(text, cap, fill=0):
    """A CountedString[cap] holding text; the bytes after it are `fill`."""
    if isinstance(text, str):
        text = text.encode("latin-1")
    text = text[:cap]
    return bytes([len(text)]) + text + bytes([fill]) * (cap - len(text))


def cstr_text(b, cap):
    n = min(b[0], cap)
    return bytes(b[1:1 + n])


def is_blank(t):
    return all(c == 32 for c in t)


def trim_trailing(t):
    while t and not 33 <= t[-1] <= 126:
        t = t[:-1]
    return t


def trim_blanks(t):
    while t and t[0] == 32:
        t = t[1:]
    return trim_trailing(t)


_REAL = re.compile(rb" *[+-]?[0-9]+(\.[0-9]+)?([eE][+-]?[0-9]+)?")
_INT = re.compile(rb"[+-]?[0-9]+")


def is_blank_or_zero(t):
    if is_blank(t):
        return True
    t = trim_blanks(t)
    if not _REAL.fullmatch(t):
        return False
    return Fraction(t.decode().strip()) == 0


def parse_int(t):
    t = trim_blanks(t)
    if not _INT.fullmatch(t):
        return 0
    return int(t)


BLANK_DATE = b"    /  /  "


@functools.lru_cache(maxsize=4096)
def normalize_date(d):
    """MM/DD/YYYY (or MM/DD/YY, MMDDYY) as YYYY/MM/DD."""
    if (is_blank_or_zero(d) or trim_blanks(d) == b"/  /"
            or d in (b"00/00/00", b"00/00/0000", b"  /  /    ", b"  /  /  ")):
        return BLANK_DATE
    if len(d) == 10:
        return d[6:10] + b"/" + d[0:2] + b"/" + d[3:5]
    if len(d) == 6:
        yy, mm, dd = d[4:6], d[0:2], d[2:4]
    elif len(d) == 8:
        yy, mm, dd = d[6:8], d[0:2], d[3:5]
    else:
        return b""
    century = b"19" if parse_int(yy) >= 30 else b"20"
    return century + yy + b"/" + mm + b"/" + dd


# ---------------------------------------------------------------- the engine

def on_or_after(eff, cutover):
    return normalize_date(eff) >= normalize_date(cutover.encode())


def dated(eff, chain, oldest):
    """The value of the newest cutover the date is on or after; `chain` runs newest first."""
    for cutover, value in chain:
        if on_or_after(eff, cutover):
            return value
    return oldest


C_062 = lit("0.062")
C_0145 = lit("0.0145")
C_204 = lit("0.204")
C_09588 = lit("0.09588")
C_005 = lit("0.005")
C_3120 = lit("31.20")
C_15756 = lit("157.56")
HUNDRED = Fraction(100)
HALF = Fraction(1, 2)
ONE = Fraction(1)


def round_to_cents(x):
    if EXACT:
        TIES.append(x * 100)
        return _half_away(x * 100) / 100
    s = r6(mul(x, HUNDRED))
    f = r6(sub(s, trunc(s)))
    if s > 0:
        if f >= HALF:
            res = div(add(sub(s, f), ONE), HUNDRED)
        else:
            res = div(sub(s, f), HUNDRED)
    else:
        if f <= -HALF:
            res = div(sub(sub(s, f), ONE), HUNDRED)
        else:
            res = div(sub(s, f), HUNDRED)
    return r6(res)


def round_to_whole(x):
    if EXACT:
        TIES.append(x)
        return _half_away(x)
    f = r6(sub(x, trunc(x)))
    t = trunc(x)
    if x > 0:
        return t + 1 if f >= HALF else t
    return t - 1 if f <= -HALF else t


def _half_away(x):
    t = trunc(x)
    if x - t >= HALF:
        return t + 1
    if x - t <= -HALF:
        return t - 1
    return t


def round_half_away(x):
    """RoundHalfAway: the same rule in 32-bit integers, equal for every payroll amount."""
    return round_to_whole(x)


def i32(b, off):
    return struct.unpack_from("<i", b, off)[0]


_EXACT_FIELDS = {}


def getr(b, off):
    if EXACT:
        key = (id(b), off)
        if key in _EXACT_FIELDS:
            return _EXACT_FIELDS[key]
        # every amount of the generated records is a whole number of cents
        return _half_away(r6_value(b[off:off + 6]) * 100) / 100
    return r6_value(b[off:off + 6])


def putr(b, off, v):
    if EXACT:
        _EXACT_FIELDS[(id(b), off)] = v
        return
    b[off:off + 6] = r6_bytes(v)


def exact_reset():
    TIES.clear()
    _EXACT_FIELDS.clear()


# Federal percentage-method tables: (threshold, base) per row 1..n and the rates.
def _fed(single, married, rates):
    def rows(pairs):
        out = [(ZERO, ZERO, ZERO)]
        for (t, base), rate in zip(pairs, rates):
            out.append((amount(t), amount(base), amount(rate)))
        return out
    return rows(single), rows(married)


_R6 = ["10", "15", "25", "28", "33", "35"]
FED_TABLES = [
    ("01/01/2008", _fed(
        [("2650", "0"), ("10300", "765"), ("33960", "4314"), ("79725", "15755.25"),
         ("166500", "40052.25"), ("359650", "103791.75")],
        [("8000", "0"), ("23550", "1555"), ("72150", "8845"), ("137850", "25270"),
         ("207700", "44828"), ("365100", "96770")], _R6)),
    ("01/01/2007", _fed(
        [("2650", "0"), ("10120", "747"), ("33520", "4257"), ("77075", "15145.75"),
         ("162800", "39148.75"), ("351650", "101469.75")],
        [("8000", "0"), ("23350", "1535"), ("70700", "8637.50"), ("133800", "24412.50"),
         ("203150", "43830.50"), ("357000", "94601")], _R6)),
    ("01/01/2006", _fed(
        [("2650", "0"), ("10000", "735"), ("32240", "4071"), ("73250", "14323.50"),
         ("156650", "37675.50"), ("338400", "97653")],
        [("8000", "0"), ("22900", "1490"), ("68040", "8261"), ("126900", "22976"),
         ("195450", "42170"), ("343550", "91043")], _R6)),
    ("01/01/2005", _fed(
        [("2650", "0"), ("9800", "715"), ("31500", "3970"), ("69750", "13532.50"),
         ("151950", "36548.50"), ("328250", "94727.50")],
        [("8000", "0"), ("22600", "1460"), ("66200", "8000.50"), ("120750", "21637.50"),
         ("189600", "40915.50"), ("333250", "88320")], _R6)),
    ("07/01/2003", _fed(
        [("2650", "0"), ("9700", "705"), ("30800", "3870"), ("68500", "13295"),
         ("148700", "35751"), ("321200", "92676")],
        [("8000", "0"), ("22300", "1430"), ("64750", "7797.50"), ("118050", "21122.50"),
         ("185550", "40022.50"), ("326100", "86404")], _R6)),
    ("01/01/2003", _fed(
        [("2650", "0"), ("8550", "590"), ("30100", "3822.50"), ("65920", "13493.90"),
         ("145200", "37277.90"), ("313650", "96235.40")],
        [("6450", "0"), ("18450", "1200"), ("52350", "6285"), ("111800", "22336.50"),
         ("179600", "42676.50"), ("316850", "90714.50")],
        ["10", "15", "27", "30", "35", "38.6"])),
    ("01/01/2002", _fed(
        [("2650", "0"), ("8550", "590"), ("29650", "3755"), ("64820", "13250.90"),
         ("142950", "36689.90"), ("308750", "94719.90")],
        [("6450", "0"), ("18450", "1200"), ("51550", "6165"), ("109700", "21865.50"),
         ("176800", "41995.50"), ("311900", "89280.50")],
        ["10", "15", "27", "30", "35", "38.6"])),
    ("07/01/2001", _fed(
        [("2650", "0"), ("28700", "3907.50"), ("62200", "12952.50"), ("138400", "35812.50"),
         ("299000", "92022.50")],
        [("6450", "0"), ("49900", "6517.50"), ("105200", "21448.50"), ("171200", "41248.50"),
         ("302050", "87046.50")],
        ["15", "27", "30", "35", "38.6"])),
]
FED_OLDEST = _fed(
    [("2650", "0"), ("28700", "3907.50"), ("62200", "13287.50"), ("138400", "36909.50"),
     ("299000", "94725.50")],
    [("6450", "0"), ("49900", "6517.50"), ("105200", "22001.50"), ("171200", "42461.50"),
     ("302050", "89567.50")],
    ["15", "28", "31", "36", "39.6"])

# Advance EIC schedules: status -> (phase-in limit, phase-out start, maximum credit).
def _eic(s, m, w, h=True):
    rows = {b"S": s, b"M": m}
    if w:
        rows[b"W"] = w
    if h:
        rows[b"H"] = s
    return {k: tuple(Fraction(x) for x in v) for k, v in rows.items()}


EIC_CHAIN = [
    ("01/01/2008", _eic((8580, 15740, 1750), (4290, 9370, 875), (8580, 18740, 1750))),
    ("01/01/2007", _eic((8390, 15390, 1712), (4195, 8695, 856), (8390, 17390, 1712))),
    ("01/01/2006", _eic((8080, 14810, 1648), (4040, 8405, 824), (8080, 16810, 1648))),
    ("01/01/2005", _eic((7830, 14370, 1597), (3915, 8185, 799), (7830, 16370, 1597))),
    ("01/01/2004", _eic((7660, 14040, 1563), (3830, 7520, 781), (7660, 15040, 1563))),
    ("01/01/2003", _eic((7490, 13730, 1528), (3745, 7365, 764), (7490, 14730, 1528), h=False)),
    ("01/01/2002", _eic((7370, 13520, 1503), (3685, 7260, 752), (7370, 14520, 1503), h=False)),
]
EIC_OLDEST = _eic((7140, 13090, 1457), (3570, 6545, 728), None, h=False)

# Disability insurance: code -> (chain newest first, oldest) of (wage base, rate).
def _sdi(base, rate):
    return (amount(base), r6(lit(rate)))


SDI = {
    b"AK": ([], _sdi("23200", "0.005")),
    b"CA": ([("01/01/2008", _sdi("86698", "0.008")), ("01/01/2007", _sdi("83389", "0.006")),
             ("01/01/2006", _sdi("79418", "0.008")), ("01/01/2005", _sdi("79418", "0.0108")),
             ("01/01/2004", _sdi("68829", "0.0118")), ("01/01/2003", _sdi("56916", "0.009"))],
            _sdi("46327", "0.009")),
    b"NJ": ([("01/01/2007", _sdi("26600", "0.00925")), ("01/01/2006", _sdi("25800", "0.00925")),
             ("01/01/2005", _sdi("24900", "0.00925")), ("01/01/2004", _sdi("24300", "0.00925")),
             ("01/01/2003", _sdi("23900", "0.00925")), ("01/01/2002", _sdi("23500", "0.00925"))],
            _sdi("22100", "0.00925")),
    b"RI": ([("01/01/2007", _sdi("52100", "0.013")), ("01/01/2006", _sdi("50600", "0.014")),
             ("01/01/2005", _sdi("49000", "0.015"))], _sdi("38000", "0.012")),
    b"PA": ([("01/01/2004", _sdi("999999999", "0.0009")), ("01/01/2003", _sdi("999999999", "0.0002"))],
            _sdi("999999999", "0")),
    b"PR": ([], _sdi("9000", "0.003")),
    b"HI": ([], (amount("31500"), ZERO)),
    b"NY": ([], (amount("999999999"), ZERO)),
}

# ---------------------------------------------------------------- A to L bracket tables

A2L_ROWS = 10
A2L_SENTINEL = amount("999999999.99")


def _rows(cells):
    """Rows (threshold, base, rate) from decimal texts, padded with the reset rows."""
    out = [(amount(t), amount(b), amount(r)) for t, b, r in cells]
    while len(out) < A2L_ROWS:
        out.append((A2L_SENTINEL, ZERO, ZERO))
    return out


def _reset():
    return [(ZERO, ZERO, ZERO)] + [(A2L_SENTINEL, ZERO, ZERO)] * (A2L_ROWS - 1)


AR_ROWS = _rows([("0", "0", "0.01"), ("3000", "30", "0.025"), ("6000", "105", "0.035"),
                 ("9000", "210", "0.045"), ("15000", "480", "0.06"), ("25000", "1080", "0.07")])

def _pairs(text):
    return [tuple(p.strip().replace(",", "").split(" / ")) for p in text.split(";")]


_CA_RATES = ["0.01", "0.02", "0.04", "0.06", "0.08", "0.093", "0.103"]


def _ca(text):
    """A California Table 5 set: rows 1 up as "threshold / base"; row 0 is 0 / 0 at 1 percent."""
    pairs = [("0", "0")] + _pairs(text)
    return _rows([(t, b, r) for (t, b), r in zip(pairs, _CA_RATES)])


# California DE 44 Method B, Table 5 (annual payroll period), by the first pay
# date each set applies to; "M" married, "H" head of household, any other
# letter single. The sets before 2005 stop at the 9.3 percent bracket.
CA_TABLES = [
    ("01/01/2008", {
        "M": _ca("13,654 / 136.54; 32,370 / 510.86; 51,088 / 1,259.58; 70,920 / 2,449.50; "
                 "89,628 / 3,946.14; 999,999 / 88,610.64"),
        "H": _ca("13,662 / 136.62; 32,370 / 510.78; 41,728 / 885.10; 51,643 / 1,480.00; "
                 "61,000 / 2,228.56; 999,999 / 89,555.47"),
        "S": _ca("6,827 / 68.27; 16,185 / 255.43; 25,544 / 629.79; 35,460 / 1,224.75; "
                 "44,814 / 1,973.07; 999,999 / 90,805.28")}),
    ("01/01/2007", {
        "M": _ca("13,244 / 132.44; 31,396 / 495.48; 49,552 / 1,221.72; 68,788 / 2,375.88; "
                 "86,934 / 3,827.56; 999,999 / 88,742.61"),
        "H": _ca("13,251 / 132.51; 31,397 / 495.43; 40,473 / 858.47; 50,090 / 1,435.49; "
                 "59,166 / 2,161.57; 999,999 / 89,659.04"),
        "S": _ca("6,622 / 66.22; 15,698 / 247.74; 24,776 / 610.86; 34,394 / 1,187.94; "
                 "43,467 / 1,913.78; 999,999 / 90,871.26")}),
    ("01/01/2006", {
        "M": _ca("12,638 / 126.38; 29,958 / 472.78; 47,282 / 1,165.74; 65,638 / 2,267.10; "
                 "82,952 / 3,652.22; 999,999 / 88,937.59"),
        "H": _ca("12,644 / 126.44; 29,959 / 472.74; 38,619 / 819.14; 47,796 / 1,369.76; "
                 "56,456 / 2,062.56; 999,999 / 89,812.06"),
        "S": _ca("6,319 / 63.19; 14,979 / 236.39; 23,641 / 582.87; 32,819 / 1,133.55; "
                 "41,476 / 1,826.11; 999,999 / 90,968.75")}),
    ("01/01/2005", {
        "M": _ca("12,294 / 122.94; 29,142 / 459.90; 45,994 / 1,133.98; 63,850 / 2,205.34; "
                 "80,692 / 3,552.70; 999,999 / 89,048.25"),
        "H": _ca("12,300 / 123; 29,143 / 459.86; 37,567 / 796.82; 46,494 / 1,332.44; "
                 "54,918 / 2,006.36; 999,999 / 89,898.89"),
        "S": _ca("6,147 / 61.47; 14,571 / 229.95; 22,997 / 566.99; 31,925 / 1,102.67; "
                 "40,346 / 1,776.35; 999,999 / 91,024.08")}),
    ("01/01/2004", {
        "M": _ca("11,924 / 119.24; 28,266 / 446.08; 44,612 / 1,099.92; 61,930 / 2,139; "
                 "78,266 / 3,445.88"),
        "H": _ca("11,930 / 119.30; 28,267 / 446.04; 36,437 / 772.84; 45,096 / 1,292.38; "
                 "53,267 / 1,946.06"),
        "S": _ca("5,962 / 59.62; 14,133 / 223.04; 22,306 / 549.96; 30,965 / 1,069.50; "
                 "39,133 / 1,722.94")}),
    ("01/01/2003", {
        "M": _ca("11,668 / 116.68; 27,658 / 436.48; 43,652 / 1,076.24; 60,596 / 2,092.88; "
                 "76,582 / 3,371.76"),
        "H": _ca("11,673 / 116.73; 27,659 / 436.45; 35,653 / 756.21; 44,125 / 1,264.53; "
                 "52,120 / 1,904.13"),
        "S": _ca("5,834 / 58.34; 13,829 / 218.24; 21,826 / 538.12; 30,298 / 1,046.44; "
                 "38,291 / 1,685.88")}),
    ("01/01/2002", {
        "M": _ca("11,496 / 114.96; 27,250 / 430.04; 43,006 / 1,060.28; 59,700 / 2,061.92; "
                 "75,450 / 3,321.92"),
        "H": _ca("11,500 / 115; 27,250 / 430; 35,126 / 745.04; 43,473 / 1,245.86; "
                 "51,350 / 1,876.02"),
        "S": _ca("5,748 / 57.48; 13,625 / 215.02; 21,503 / 530.14; 29,850 / 1,030.96; "
                 "37,725 / 1,660.96")}),
    ("01/01/2001", {
        "M": _ca("10,918 / 109.18; 25,878 / 408.38; 40,842 / 1,006.94; 56,696 / 1,958.18; "
                 "71,652 / 3,154.66"),
        "H": _ca("10,921 / 109.21; 25,878 / 408.35; 33,358 / 707.55; 41,285 / 1,183.17; "
                 "48,765 / 1,781.57"),
        "S": _ca("5,459 / 54.59; 12,939 / 204.19; 20,421 / 503.47; 28,348 / 979.09; "
                 "35,826 / 1,577.33")}),
]
# the 2000 tables, for every earlier pay date
CA_OLDEST = {
    "M": _ca("10,528 / 105.28; 24,954 / 393.80; 39,384 / 971; 54,674 / 1,888.40; "
             "69,096 / 3,042.16"),
    "H": _ca("10,531 / 105.31; 24,955 / 393.79; 32,168 / 682.31; 39,812 / 1,140.95; "
             "47,025 / 1,717.99"),
    "S": _ca("5,264 / 52.64; 12,477 / 196.90; 19,692 / 485.50; 27,337 / 944.20; "
             "34,548 / 1,521.08")}
# Low-income exemption limits (group 1, group 2), standard deductions (group 1,
# group 2) and the credit per allowance: DE 44 Tables 1, 3 and 4.
CA_SCALARS = [
    ("01/01/2008", (11630, 23259, 3516, 7032, 94)),
    ("01/01/2007", (11271, 22542, 3410, 6820, 91)),
    ("01/01/2006", (10764, 21527, 3254, 6508, 87)),
    ("01/01/2005", (10492, 20931, 3165, 6330, 85)),
    ("01/01/2004", (10177, 20302, 3070, 6140, 82)),
    ("01/01/2003", (9958, 19885, 3004, 6008, 80)),
    ("01/01/2002", (9811, 19571, 2960, 5920, 79)),
    ("01/01/2001", (9291, 18582, 2811, 5622, 75)),
]
CA_SCALARS_OLDEST = (8405, 16810, 2711, 5422, 72)


def _check_continuous(rows, within=Fraction(1, 200)):
    """Each base tax is the row below's base plus its rate over the bracket, to the cent
    (within a dollar for a table whose bases are whole dollars): catches a digit
    slipped while copying a table."""
    for (t0, b0, r0), (t1, b1, _) in zip(rows, rows[1:]):
        if t1 == A2L_SENTINEL:
            break
        exact = _dec(b0) + _dec(r0) * (_dec(t1) - _dec(t0))
        if abs(exact - _dec(b1)) > within:
            raise AssertionError("table row at %s does not follow from the row below" % float(t1))


def _dec(v):
    """The decimal a table cell was written as (cells are whole cents or short rates)."""
    return Fraction(round(v * 1000000), 1000000)


for _set in [s for _, s in CA_TABLES] + [CA_OLDEST]:
    for _r in _set.values():
        _check_continuous(_r)


_ID_RATES_NEW = ["0", "0.016", "0.036", "0.041", "0.051", "0.061", "0.071", "0.074", "0.078"]
_ID_RATES_OLD = ["0", "0.02", "0.04", "0.045", "0.055", "0.065", "0.075", "0.078", "0.082"]


def _id(pairs, rates):
    return _rows([("0", "0", rates[0])] + [(t, b, r) for (t, b), r in zip(pairs, rates[1:])])


ID_TABLES = [
    ("01/01/2005",
     _id(_pairs("6,800 / 0; 9,118 / 37; 11,436 / 120; 13,754 / 215; 16,072 / 333; 18,388 / 474; "
                "24,184 / 886; 53,156 / 3,030"), _ID_RATES_NEW),
     _id(_pairs("1,800 / 0; 2,959 / 19; 4,118 / 61; 5,277 / 109; 6,436 / 168; 7,594 / 239; "
                "10,492 / 445; 24,978 / 1,517"), _ID_RATES_NEW)),
    ("07/01/2004",
     _id(_pairs("6,600 / 0; 8,858 / 36; 11,116 / 117; 13,374 / 210; 15,630 / 325; 17,888 / 463; "
                "23,532 / 864; 51,754 / 2,952"), _ID_RATES_NEW),
     _id(_pairs("1,750 / 0; 2,879 / 18; 4,008 / 59; 5,137 / 105; 6,265 / 163; 7,394 / 232; "
                "10,216 / 432; 24,327 / 1,476"), _ID_RATES_NEW)),
    ("01/01/2001",
     _id(_pairs("6,200 / 0; 8,312 / 34; 10,426 / 110; 12,538 / 197; 14,652 / 305; 16,764 / 434; "
                "22,048 / 809; 48,458 / 2,763"), _ID_RATES_NEW),
     _id(_pairs("1,650 / 0; 2,706 / 17; 3,763 / 55; 4,819 / 98; 5,876 / 152; 6,932 / 216; "
                "9,573 / 404; 22,779 / 1,381"), _ID_RATES_NEW)),
]
ID_OLDEST = (
    _id(_pairs("4,450 / 0; 6,450 / 40; 8,450 / 120; 10,450 / 210; 12,450 / 320; 14,450 / 450; "
               "19,450 / 825; 44,450 / 2,775"), _ID_RATES_OLD),
    _id(_pairs("1,550 / 0; 2,550 / 20; 3,550 / 60; 4,550 / 105; 5,550 / 160; 6,550 / 225; "
               "9,050 / 412.50; 21,550 / 1,387.50"), _ID_RATES_OLD))
ID_ALLOWANCE = [("01/01/2005", 3200), ("07/01/2004", 3100), ("01/01/2001", 2900)]

KY_NEW = _rows([("0", "0", "0.02"), ("3000", "60", "0.03"), ("4000", "90", "0.04"),
                ("5000", "130", "0.05"), ("8000", "280", "0.058"), ("75000", "4166", "0.06")])
KY_OLD = _rows([("0", "0", "0.02"), ("3000", "60", "0.03"), ("4000", "90", "0.04"),
                ("5000", "130", "0.05"), ("8000", "280", "0.06")])
KY_DEDUCTION = [("01/01/2007", 2050), ("01/01/2006", 1970), ("01/01/2005", 1910),
                ("01/01/2004", 1870), ("01/01/2001", 1750)]


# Colorado: (first pay date, allowance per exemption, threshold "M", threshold
# other, rate), newest first.
CO_PERIODS = [("01/01/2007", (3400, 7200, 1900, "0.0463")), ("01/01/2006", (3300, 7000, 1850, "0.0463")),
              ("01/01/2001", (2850, 6150, 1650, "0.0463"))]
CO_OLDEST = (2750, 4450, 1550, "0.05")

# Connecticut personal exemption: (full exemption, wages up to which it is
# full, wages above which none is left) and the lower bounds of the 28 personal
# tax credit bands (factors 0.25 up to 1.00, the last band open above).
CT_FACTORS = ["0.%d" % f for f in range(25, 90, 5)] + ["0.%d" % f for f in range(86, 100)] + ["1.00"]


def _bands(text):
    return [Fraction(x.strip().replace(",", "")) for x in text.split(";")]


CT_H = ((19000, 38000, 56000), _bands(
    "19,000; 24,000; 24,500; 25,000; 25,500; 26,000; 26,500; 27,000; 27,500; 34,000; 34,500; "
    "35,000; 35,500; 44,000; 44,500; 45,000; 45,500; 46,000; 74,000; 74,500; 75,000; 75,500; "
    "76,000; 76,500; 77,000; 77,500; 78,000; 78,500"))
CT_M = ((24000, 48000, 71000), _bands(
    "24,000; 30,000; 30,500; 31,000; 31,500; 32,000; 32,500; 33,000; 33,500; 40,000; 40,500; "
    "41,000; 41,500; 50,000; 50,500; 51,000; 51,500; 52,000; 96,000; 96,500; 97,000; 97,500; "
    "98,000; 98,500; 99,000; 99,500; 100,000; 100,500"))
# "S", newest first: the state's single tables of 2004, July 2002, January 2002
# and July 2000 (the exemption limits before 2002 as 25,000 and 37,000).
CT_S = [
    ("01/01/2004", ((12000, 24000, 35000), _bands(
        "12,000; 15,000; 15,500; 16,000; 16,500; 17,000; 17,500; 18,000; 18,500; 20,000; 20,500; "
        "21,000; 21,500; 25,000; 25,500; 26,000; 26,500; 27,000; 48,000; 48,500; 49,000; 49,500; "
        "50,000; 50,500; 51,000; 51,500; 52,000; 52,500"))),
    ("07/01/2002", ((12500, 25000, 37000), _bands(
        "12,500; 15,600; 16,100; 16,600; 17,100; 17,600; 18,100; 18,600; 19,100; 20,800; 21,300; "
        "21,800; 22,300; 26,000; 26,500; 27,000; 27,500; 28,000; 50,000; 50,500; 51,000; 51,500; "
        "52,000; 52,500; 53,000; 53,500; 54,000; 54,500"))),
    ("01/01/2002", ((12750, 25500, 37500), _bands(
        "12,750; 15,900; 16,400; 16,900; 17,400; 17,900; 18,400; 18,900; 19,400; 21,300; 21,800; "
        "22,300; 22,800; 26,600; 27,100; 27,600; 28,100; 28,600; 51,000; 51,500; 52,000; 52,500; "
        "53,000; 53,500; 54,000; 54,500; 55,000; 55,500"))),
]
CT_S_OLDEST = ((12250, 25000, 37000), _bands(
    "12,250; 15,300; 15,800; 16,300; 16,800; 17,300; 17,800; 18,300; 18,800; 20,400; 20,900; "
    "21,400; 21,900; 25,500; 26,000; 26,500; 27,000; 27,500; 49,000; 49,500; 50,000; 50,500; "
    "51,000; 51,500; 52,000; 52,500; 53,000; 53,500"))
# First bracket at 3 percent and the tax at its top.
CT_FIRST = {b"S": (10000, 300), b"H": (16000, 480), b"M": (20000, 600)}
CT_UPPER = [("01/01/2004", "0.05"), ("03/01/2003", "0.0525")]
CT_UPPER_OLDEST = "0.045"

for _lim, _b in [v for _, v in CT_S] + [CT_S_OLDEST, CT_H, CT_M]:
    assert len(_b) == 28 and _b == sorted(_b) and _b[0] == _lim[0], "Connecticut bands"

DE_ROWS = _rows([("0", "0", "0"), ("2000", "0", "0.022"), ("5000", "66", "0.039"),
                 ("10000", "261", "0.048"), ("20000", "741", "0.052"), ("25000", "1001", "0.0555"),
                 ("60000", "2943.50", "0.0595")])


def _tbr(text):
    """Rows 1 up as "threshold / base / rate"; row 0 is (0, 0, 0)."""
    cells = [tuple(c.strip().replace(",", "") for c in p.split(" / ")) for p in text.split(";")]
    return _rows([("0", "0", "0")] + cells)


# District of Columbia: (exemption amount, rows "S", rows of the other letters or None when
# every letter has the same rows), by the first pay date each set applies to.
_DC_2002 = _tbr("2,000 / 0 / 0.05; 10,000 / 400 / 0.075; 30,000 / 1,900 / 0.093")
DC_PERIODS = [
    ("01/01/2008", (1675, _tbr("2,000 / 0 / 0.04; 10,000 / 320 / 0.06; 40,000 / 2,120 / 0.085"), None)),
    ("01/01/2007", (1500, _tbr("2,500 / 0 / 0.04; 10,000 / 300 / 0.06; 40,000 / 2,100 / 0.085"), None)),
    ("01/01/2006", (1500, _tbr("2,500 / 0 / 0.045; 10,000 / 337.50 / 0.07; 40,000 / 2,437.50 / 0.087"),
                    None)),
    ("01/01/2005", (1370, _tbr("2,000 / 0 / 0.05; 10,000 / 400 / 0.075; 30,000 / 1,900 / 0.09"), None)),
    ("01/01/2002", (1370, _DC_2002, None)),
    ("01/01/2001", (1370, _DC_2002,
                    _tbr("1,000 / 0 / 0.05; 10,000 / 450 / 0.075; 30,000 / 1,950 / 0.093"))),
]
DC_OLDEST = (1370, _tbr("2,000 / 0 / 0.05; 10,000 / 400 / 0.075; 20,000 / 1,150 / 0.095"),
             _tbr("1,000 / 0 / 0.05; 10,000 / 450 / 0.075; 20,000 / 1,250 / 0.095"))

_GA_RATES = ["0.01", "0.02", "0.03", "0.04", "0.05", "0.06"]
GA_MARRIED = _rows([(t, b, r) for (t, b), r in zip(
    [("0", "0")] + _pairs("1,000 / 10; 3,000 / 50; 5,000 / 110; 7,000 / 190; 10,000 / 340"), _GA_RATES)])
GA_SINGLE = _rows([(t, b, r) for (t, b), r in zip(
    [("0", "0")] + _pairs("750 / 7.50; 2,250 / 37.50; 3,750 / 82.50; 5,250 / 142.50; 7,000 / 230"),
    _GA_RATES)])


def _hi(text, rates):
    pairs = [("0", "0")] + _pairs(text)
    return _rows([(t, b, r) for (t, b), r in zip(pairs, rates.split(", "))])


_HI_NEW = "0.014, 0.032, 0.055, 0.064, 0.068, 0.072, 0.076"
# Hawaii: (married rows, single rows) by the first pay date each set applies to.
HI_TABLES = [
    ("01/01/2007", (
     _hi("4,800 / 67; 9,600 / 221; 19,200 / 749; 28,800 / 1,363; 38,400 / 2,016; 48,000 / 2,707", _HI_NEW),
     _hi("2,400 / 34; 4,800 / 110; 9,600 / 374; 14,400 / 682; 19,200 / 1,008; 24,000 / 1,354", _HI_NEW))),
    ("01/01/2002", (
     _hi("4,000 / 56; 8,000 / 184; 16,000 / 624; 24,000 / 1,136; 32,000 / 1,680; 40,000 / 2,256", _HI_NEW),
     _hi("2,000 / 28; 4,000 / 92; 8,000 / 312; 12,000 / 568; 16,000 / 840; 20,000 / 1,128", _HI_NEW))),
    ("01/01/2001", (
     _hi("4,000 / 60; 8,000 / 208; 16,000 / 720; 24,000 / 1,272; 32,000 / 1,856",
         "0.015, 0.037, 0.064, 0.069, 0.073, 0.076"),
     _hi("2,000 / 30; 4,000 / 104; 8,000 / 360; 12,000 / 636; 16,000 / 928",
         "0.015, 0.037, 0.064, 0.069, 0.073, 0.076"))),
]
HI_OLDEST = (
    _hi("4,000 / 64; 8,000 / 220; 16,000 / 764; 24,000 / 1,340; 32,000 / 1,940",
        "0.016, 0.039, 0.068, 0.072, 0.075, 0.078"),
    _hi("2,000 / 32; 4,000 / 110; 8,000 / 382; 12,000 / 670; 16,000 / 970",
        "0.016, 0.039, 0.068, 0.072, 0.075, 0.078"))

# Iowa from 04/01/2006 and before.
IA_NEW = _rows([("0", "0", "0.0036"), ("1300", "4.68", "0.0072"), ("2600", "14.04", "0.0243"),
                ("5200", "77.22", "0.045"), ("11700", "369.72", "0.0612"), ("19500", "847.08", "0.0648"),
                ("26000", "1268.28", "0.068"), ("39000", "2152.28", "0.0792"),
                ("58500", "3696.68", "0.0898")])
IA_OLD = _rows([("0", "0", "0.0036"), ("1100", "3.96", "0.0072"), ("2150", "11.52", "0.0243"),
                ("4300", "63.77", "0.0486"), ("9750", "328.64", "0.0653"), ("16250", "753.09", "0.0698"),
                ("22000", "1154.44", "0.0752"), ("33000", "1981.64", "0.0842"),
                ("49000", "3328.84", "0.0898")])

KS_MARRIED = _rows([("0", "0", "0"), ("6000", "0", "0.035"), ("36000", "1050", "0.0625"),
                    ("66000", "2925", "0.0645")])
KS_SINGLE = _rows([("0", "0", "0"), ("3000", "0", "0.035"), ("18000", "525", "0.0625"),
                   ("33000", "1462.50", "0.0645")])

for _r in [DE_ROWS, GA_MARRIED, GA_SINGLE, IA_NEW, IA_OLD, KS_MARRIED, KS_SINGLE] + [
        v[1] for _, v in DC_PERIODS] + [DC_PERIODS[-1][1][2], DC_OLDEST[1]]:
    _check_continuous(_r)
# Hawaii's bases are whole dollars, each rounded from the exact sum below it
for _r in [r for _, v in HI_TABLES for r in v] + list(HI_OLDEST):
    _check_continuous(_r, within=Fraction(1))


def find_bracket(rows, x):
    last = len(rows) - 1
    if x <= rows[1][0]:
        return 0
    for k in range(1, last):
        if rows[k][0] < x <= rows[k + 1][0]:
            return k
    if x > rows[last][0]:
        return last_written(rows)
    return 0


def last_written(rows):
    """The last row a fill wrote: every row above it holds the reset value (the
    table's sentinel threshold, base 0, rate 0). An amount above the sentinel stays
    in that row, the top bracket having no upper bound; the sentinel only ends the
    table. Row 0 when nothing was written."""
    k = len(rows) - 1
    while k > 0 and rows[k] in ((A2L_SENTINEL, ZERO, ZERO), (LOCAL_SENTINEL, ZERO, ZERO)):
        k -= 1
    return k


def bracket_tax(rows, x):
    t, base, rate = rows[find_bracket(rows, x)]
    return r6(add(base, mul(rate, sub(x, t))))


# AllTaxRecord offsets.
O_DATE, O_GROSS, O_YTD, O_ITD, O_PRETAX = 0, 23, 29, 41, 47
O_FED_EA, O_FED_EP, O_FED_FA, O_FED_FP = 53, 59, 65, 71
O_ST_EA, O_ST_EP, O_ST_FA, O_ST_FP = 77, 83, 89, 95
O_FEDTAX, O_FICATAX, O_STATETAX, O_MEDTAX = 113, 119, 125, 137
O_PP, O_FEDEX, O_STEX = 161, 165, 169
O_FEDST, O_STST, O_STCODE, O_SDICODE = 173, 175, 177, 180
ALL_SIZE = 205


def state_code_of(rec):
    """The state code a formula family compares; a length byte above 2 equals no code
    (the state code kept for the local taxes still takes its first two characters)."""
    if rec[O_STCODE] > 2:
        return None
    return cstr_text(rec[O_STCODE:O_STCODE + 3], 2)


class Engine:
    """The library's process-wide state and its calculations."""

    def __init__(self):
        self.eff = b""
        self.ss_base = ZERO
        self.allowance = ZERO
        self.std_single = ZERO
        self.std_married = ZERO
        self.state_code = b""

    def after(self, cutover):
        return on_or_after(self.eff, cutover)

    # ---- effective date and yearly federal amounts
    def set_date(self, date_bytes):
        self.eff = cstr_text(date_bytes, 10)
        if self.after("01/01/2003"):
            self.ss_base = Fraction(dated(self.eff, [
                ("01/01/2007", 97500), ("01/01/2006", 94200), ("01/01/2005", 90000),
                ("01/01/2004", 87900)], 87000))
            self.allowance = Fraction(dated(self.eff, [
                ("01/01/2008", 3500), ("01/01/2007", 3400), ("01/01/2006", 3300),
                ("01/01/2005", 3200), ("07/01/2003", 3100)], 3050))
            self.std_single, self.std_married = Fraction(4700), Fraction(7850)
        elif self.after("01/01/2002"):
            self.ss_base, self.allowance = Fraction(84900), Fraction(3000)
            self.std_single, self.std_married = Fraction(4700), Fraction(7850)
        else:
            self.ss_base, self.allowance = Fraction(80400), Fraction(2900)
            self.std_single, self.std_married = Fraction(4550), Fraction(7600)

    # ---- Social Security and Medicare
    def fica(self, rec):
        ytd, gross, pretax = getr(rec, 11), getr(rec, 17), getr(rec, 23)
        tax = ZERO
        if not ytd >= self.ss_base:
            net = sub(gross, pretax)
            if add(ytd, net) < self.ss_base:
                tax = r6(mul(net, C_062))
            else:
                tax = r6(mul(sub(net, sub(add(ytd, net), self.ss_base)), C_062))
        if tax < 0:
            tax = ZERO
        return round_to_cents(tax)

    def med(self, rec):
        tax = r6(mul(sub(getr(rec, 0), getr(rec, 6)), C_0145))
        if tax < 0:
            tax = ZERO
        return round_to_cents(tax)

    # ---- federal income tax
    def fed(self, rec):
        gross, itd, pretax = getr(rec, 0), getr(rec, 6), getr(rec, 12)
        extra_amt, extra_pct = getr(rec, 18), getr(rec, 24)
        fixed_amt, fixed_pct = getr(rec, 30), getr(rec, 36)
        status = cstr_text(rec[42:44], 1)
        letter = rec[43]
        exemptions, periods = i32(rec, 44), i32(rec, 48)
        result = ZERO
        if exemptions == 99 or gross <= 0:
            pass
        elif fixed_amt > 0:
            result = fixed_amt
        elif fixed_pct > 0:
            wages = r6(sub(sub(gross, pretax), itd))
            result = r6(mul(wages, div(fixed_pct, HUNDRED)))
            result = round_to_cents(result)
        elif periods <= 0:
            result = ZERO  # no pay periods: no table tax and no extras
        else:
            p = Fraction(periods)
            annual = r6(sub(mul(sub(gross, pretax), p), mul(self.allowance, Fraction(exemptions))))
            if annual < 0:
                annual = ZERO
            else:
                annual = r6(sub(annual, mul(itd, p)))
            single, married = self.fed_tables()
            table = married if letter == ord("M") else single
            index = self.fed_index(table, annual)
            if status == b"M":
                t, base, rate = married[index]
                tax = r6(add(div(mul(sub(annual, t), rate), HUNDRED), base))
            else:
                t, base, rate = single[index]
                tax = r6(add(mul(sub(annual, t), div(rate, HUNDRED)), base))
            result = round_to_cents(r6(div(tax, p)))
            if extra_amt > 0:
                result = r6(add(result, extra_amt))
            elif extra_pct > 0:
                part = div(mul(sub(sub(gross, pretax), itd), extra_pct), HUNDRED)
                result = round_to_cents(r6(add(result, part)))
        if result < 0:
            result = ZERO
        return result

    def fed_tables(self):
        return dated(self.eff, FED_TABLES, FED_OLDEST)

    def fed_index(self, t, x):
        top = 6 if self.after("01/01/2002") else 5
        for i in range(1, top):
            if t[i][0] < x <= t[i + 1][0]:
                return i
        if x > t[top][0]:
            return top
        return 0

    # ---- advance earned income credit
    def eic(self, rec):
        gross, periods = getr(rec, 0), i32(rec, 6)
        status = cstr_text(rec[10:12], 1)
        if periods <= 0:
            return ZERO
        p = Fraction(periods)
        credit = ZERO
        annual = r6(mul(gross, p))
        if annual > 0:
            row = dated(self.eff, EIC_CHAIN, EIC_OLDEST).get(status)
            if row is not None:
                lim, start, cmax = row
                if annual <= lim:
                    credit = r6(mul(annual, C_204))
                elif annual <= start:
                    credit = r6(cmax)
                else:
                    credit = r6(sub(cmax, mul(sub(annual, start), C_09588)))
        credit = round_to_cents(r6(div(credit, p)))
        if credit < 0:
            credit = ZERO
        return credit

    # ---- disability insurance
    def sdi(self, rec):
        if is_blank(cstr_text(rec[3:6], 2)):
            rec[3:6] = cstr("CA", 2)
        if is_blank(cstr_text(rec[0:3], 2)):
            n = min(rec[3], 2)
            rec[0] = n
            rec[1:1 + n] = rec[4:4 + n]
        code = cstr_text(rec[0:3], 2)
        ytd, ytd_sdi, gross, pretax = getr(rec, 6), getr(rec, 12), getr(rec, 18), getr(rec, 24)
        periods = i32(rec, 30)
        base, rate = amount("999999999"), ZERO
        if code in SDI:
            chain, oldest = SDI[code]
            base, rate = dated(self.eff, chain, oldest)
        net = sub(gross, pretax)
        c = ZERO
        if code in (b"AK", b"CA", b"NJ", b"PA", b"PR", b"RI"):
            if not ytd >= base:
                if add(net, ytd_sdi) < base:
                    c = r6(mul(net, rate))
                else:
                    c = r6(mul(sub(net, sub(add(net, ytd_sdi), base)), rate))
                c = round_to_cents(c)
        elif code == b"NY":
            if periods > 0:
                cap = div(C_3120, Fraction(periods))
                part = mul(net, C_005)
                c = round_to_cents(r6(part if part < cap else cap))
        elif code == b"HI":
            if periods > 0 and not ytd >= 31500:
                cap = div(C_15756, Fraction(periods))
                part = mul(net, C_005)
                c = round_to_cents(r6(part if part < cap else cap))
        if c < 0:
            c = ZERO
        return c

    # ---- state entry
    def state(self, rec):
        self.set_date(rec[O_DATE:O_DATE + 11])
        self.state_code = cstr_text(rec[O_STCODE:O_STCODE + 3], 2)
        putr(rec, O_STATETAX, ZERO)
        gross = getr(rec, O_GROSS)
        if i32(rec, O_STEX) == 99 or gross <= 0:
            pass
        elif getr(rec, O_ST_FA) > 0:
            putr(rec, O_STATETAX, getr(rec, O_ST_FA))
        elif getr(rec, O_ST_FP) > 0:
            t = r6(mul(gross, div(getr(rec, O_ST_FP), HUNDRED)))
            putr(rec, O_STATETAX, round_to_cents(t))
        else:
            first = rec[O_STCODE + 1]
            if ord("A") <= first <= ord("L"):
                self.a2l(rec)
            elif ord("M") <= first <= ord("Z"):
                self.m2z(rec)
            tax = getr(rec, O_STATETAX)
            if getr(rec, O_ST_EA) > 0:
                putr(rec, O_STATETAX, r6(add(tax, getr(rec, O_ST_EA))))
            elif getr(rec, O_ST_EP) > 0:
                t = r6(add(tax, div(mul(gross, getr(rec, O_ST_EP)), HUNDRED)))
                putr(rec, O_STATETAX, round_to_cents(t))
        if getr(rec, O_STATETAX) < 0:
            putr(rec, O_STATETAX, ZERO)
        return getr(rec, O_STATETAX)

    # ---- A to L frame
    def a2l(self, rec):
        putr(rec, O_STATETAX, ZERO)
        if is_blank(cstr_text(rec[O_STCODE:O_STCODE + 3], 2)):
            rec[O_STCODE:O_STCODE + 3] = cstr("CA", 2)
        periods = i32(rec, O_PP)
        if periods <= 0:
            return  # no pay periods: the annual tax cannot be divided back
        p = Fraction(periods)
        gross, pretax, itd = getr(rec, O_GROSS), getr(rec, O_PRETAX), getr(rec, O_ITD)
        annual = r6(sub(mul(sub(gross, pretax), p), mul(itd, p)))
        if annual < 0:
            return
        code = state_code_of(rec)
        ctx = {
            "A": annual, "E": i32(rec, O_STEX), "P": p,
            "status": cstr_text(rec[O_STST:O_STST + 2], 1), "letter": rec[O_STST + 1],
            "fedtax": getr(rec, O_FEDTAX),
        }
        block = {b"AL": self.alabama, b"AZ": self.arizona, b"AK": None, b"AR": self.arkansas,
                 b"CA": self.california, b"CO": self.colorado, b"CT": self.connecticut,
                 b"DE": self.delaware, b"DC": self.district_of_columbia, b"FL": None, b"FR": None,
                 b"GA": self.georgia, b"HI": self.hawaii, b"ID": self.idaho, b"IL": self.illinois,
                 b"IN": self.indiana, b"IA": self.iowa, b"KS": self.kansas, b"KY": self.kentucky,
                 b"LA": self.louisiana}.get(code)
        tax = ZERO
        if block is not None:
            tax = block(ctx)
        if tax > 0:
            tax = r6(div(tax, p))
            if code in (b"ID", b"CO"):
                tax = r6(Fraction(round_to_whole(tax)))
            else:
                tax = round_to_cents(tax)
        else:
            tax = ZERO
        putr(rec, O_STATETAX, tax)

    # ---- M to Z frame
    def m2z(self, rec):
        putr(rec, O_STATETAX, ZERO)
        if is_blank(cstr_text(rec[O_STCODE:O_STCODE + 3], 2)):
            rec[O_STCODE:O_STCODE + 3] = cstr("CA", 2)
        periods = i32(rec, O_PP)
        p = Fraction(periods)
        gross, pretax, itd = getr(rec, O_GROSS), getr(rec, O_PRETAX), getr(rec, O_ITD)
        annual = r6(sub(mul(sub(gross, pretax), p), mul(itd, p)))
        if annual < 0:
            return
        code = state_code_of(rec)
        ctx = {
            "W": annual, "A": annual, "E": i32(rec, O_STEX), "P": p,
            "status": cstr_text(rec[O_STST:O_STST + 2], 1), "letter": rec[O_STST + 1],
            "fedtax": getr(rec, O_FEDTAX), "ficatax": getr(rec, O_FICATAX),
            "medtax": getr(rec, O_MEDTAX), "ytd": getr(rec, O_YTD), "rec": rec,
            "per_period": False,
        }
        block = M2Z_BLOCKS.get(code)
        tax = ZERO
        if block is not None:
            tax = block(self, ctx)
        if not tax > 0:
            tax = ZERO
        elif ctx["per_period"]:
            pass  # already the amount of one period: neither divided nor rounded
        elif periods <= 0:
            tax = ZERO  # no pay periods: the annual tax cannot be divided back
        else:
            tax = r6(div(tax, p))
            if code == b"MO":
                tax = r6(Fraction(round_half_away(tax)))
            elif code in (b"OK", b"ME"):
                tax = r6(Fraction(round_to_whole(tax)))
            else:
                tax = round_to_cents(tax)
        putr(rec, O_STATETAX, tax)

    @staticmethod
    def annual_fed(c):
        return mul(c["fedtax"], c["P"])

    def alabama(self, c):
        if self.after("01/01/2007"):
            return self.alabama_2007(c)
        return self.alabama_old(c)

    def alabama_2007(self, c):
        a, e, st = c["A"], c["E"], c["status"]
        tax = ZERO
        g = a
        if e == 0 or st == b"S":
            sched = (2500, 25, 2000)
        elif st == b"M":
            sched = (7500, 175, 4000)
        elif st == b"H":
            sched = (4700, 135, 2000)
        else:
            sched = None
        if sched is not None:
            top, step, low = sched
            if g <= 20000:
                ded = Fraction(top)
            elif g <= 30000:
                q = div(sub(g, Fraction(20000)), Fraction(500))
                red = r6(mul(trunc(q), Fraction(step)))
                if sub(q, trunc(q)) > 0:
                    red = add(red, Fraction(step))
                ded = sub(Fraction(top), red)
            else:
                ded = Fraction(low)
            a = r6(sub(a, ded))
        a = r6(sub(a, self.annual_fed(c)))
        if e > 0:
            a = r6(sub(a, Fraction(3000 if st in (b"M", b"H") else 1500)))
            if g <= 20000:
                per = 1000
            elif g <= 100000:
                per = 500
            else:
                per = 300
            a = r6(sub(a, Fraction(e * per)))
        if e == 0 or st == b"S" or st == b"H":
            hi, lo = 3000, 500
        else:
            hi, lo = 6000, 1000
        if a > hi:
            tax = r6(mul(sub(a, Fraction(hi)), lit("0.05")))
            a = Fraction(hi)
        if a > lo:
            tax = r6(add(tax, mul(sub(a, Fraction(lo)), lit("0.04"))))
            a = Fraction(lo)
        tax = r6(add(tax, mul(a, lit("0.02"))))
        return tax

    def alabama_old(self, c):
        a, e, st = c["A"], c["E"], c["status"]
        f = self.annual_fed(c)
        tax = ZERO
        if st == b"M" and e != 0:
            d = mul(a, lit("0.2"))
            if not d <= 4000:
                d = Fraction(4000)
            a = r6(sub(sub(a, d), f))
            if e > 1:
                a = r6(sub(sub(a, Fraction(3000)), Fraction((e - 1) * 300)))
            else:
                a = r6(sub(a, Fraction(3000)))
            if 0 < a <= 1000:
                tax = r6(mul(a, lit("0.02")))
            elif 1000 < a <= 6000:
                tax = r6(add(mul(sub(a, Fraction(1000)), lit("0.04")), Fraction(20)))
            elif a > 6000:
                tax = r6(add(mul(sub(a, Fraction(6000)), lit("0.05")), Fraction(220)))
        elif st in (b"S", b"H") or e == 0:
            d = mul(a, lit("0.2"))
            if not d <= 2000:
                d = Fraction(2000)
            a = r6(sub(sub(a, d), f))
            if e != 0:
                a = r6(sub(sub(a, Fraction(1500)), Fraction(e * 300)))
            if 0 < a <= 500:
                tax = r6(mul(a, lit("0.02")))
            elif 500 < a <= 3000:
                tax = r6(add(mul(sub(a, Fraction(500)), lit("0.04")), Fraction(10)))
            elif a > 3000:
                tax = r6(add(mul(sub(a, Fraction(3000)), lit("0.05")), Fraction(110)))
        return tax

    def arizona(self, c):
        a, e = c["A"], c["E"]
        f = self.annual_fed(c)
        if self.after("01/01/2002"):
            limit, high = 18, lit("0.18")
        else:
            limit, high = 17, lit("0.20")
        if e < limit:
            return r6(mul(f, lit("0.10") if a <= 15000 else high))
        if e < 99:
            return r6(mul(f, mul(Fraction(e), lit("0.01"))))
        return ZERO

    def arkansas(self, c):
        a = r6(sub(c["A"], Fraction(2000)))
        tax = bracket_tax(AR_ROWS, a)
        return r6(sub(tax, Fraction(c["E"] * 20)))

    def california(self, c):
        a, e, st = c["A"], c["E"], c["status"]
        lim1, lim2, sd1, sd2, credit = (Fraction(x) for x in dated(self.eff, CA_SCALARS,
                                                                   CA_SCALARS_OLDEST))
        group1 = st == b"S" or (e <= 1 and st != b"H")
        if a <= (lim1 if group1 else lim2):
            return ZERO
        a = r6(sub(a, sd1 if group1 else sd2))
        if a < 1:
            return ZERO
        letter = chr(c["letter"])
        rows = dated(self.eff, CA_TABLES, CA_OLDEST)[letter if letter in ("M", "H") else "S"]
        tax = bracket_tax(rows, a)
        if tax < 0:
            return ZERO
        return r6(sub(tax, e * credit))

    def colorado(self, c):
        a, e, st = c["A"], c["E"], c["status"]
        per, th_m, th_other, rate = dated(self.eff, CO_PERIODS, CO_OLDEST)
        a = r6(sub(a, Fraction(e * per)))
        if a < 0:
            return ZERO
        th = Fraction(th_m if st == b"M" else th_other)
        if a <= th:
            return ZERO
        return r6(mul(sub(a, th), lit(rate)))

    def connecticut(self, c):
        a, st = c["A"], c["status"]
        if a <= 0 or st not in CT_FIRST:
            return ZERO
        if st == b"S":
            (full, upto, none_above), bands = dated(self.eff, CT_S, CT_S_OLDEST)
        else:
            (full, upto, none_above), bands = CT_H if st == b"H" else CT_M
        if a <= upto:
            exemption = Fraction(full)
        elif a > none_above:
            exemption = ZERO
        elif st != b"S" or self.after("01/01/2004"):
            # from the whole and the fractional thousands of the wages
            q = r6(div(a, Fraction(1000)))
            k = r6(trunc(q))
            f = r6(sub(q, k))
            top = none_above // 1000
            exemption = (top + 1 - k) * 1000 if f == 0 else (top - k) * 1000
        else:
            # the older single tables: 1,000 less for each 1,000 of wages, or part
            # of 1,000, above the limit
            over = -((-(a - upto)) // 1000)
            exemption = max(Fraction(full) - 1000 * over, ZERO)
        t = r6(sub(a, exemption))
        first, at_top = CT_FIRST[st]
        if t <= first:
            tax = r6(mul(t, lit("0.03")))
        else:
            upper = lit(dated(self.eff, CT_UPPER, CT_UPPER_OLDEST))
            tax = r6(add(mul(sub(t, Fraction(first)), upper), Fraction(at_top)))
        for i, low in enumerate(bands):
            high = bands[i + 1] if i + 1 < len(bands) else None
            if low < a and (high is None or a <= high):
                tax = r6(mul(tax, lit(CT_FACTORS[i])))
        return tax

    def delaware(self, c):
        a, e = c["A"], c["E"]
        a = r6(sub(a, Fraction(6500 if c["status"] == b"M" else 3250)))
        if a < 1:
            return ZERO
        return r6(sub(bracket_tax(DE_ROWS, a), Fraction(e * 110)))

    def district_of_columbia(self, c):
        a, e = c["A"], c["E"]
        per, rows_s, rows_other = dated(self.eff, DC_PERIODS, DC_OLDEST)
        a = r6(sub(a, Fraction(e * per)))
        if a < 1:
            return ZERO
        rows = rows_s if rows_other is None or c["letter"] == ord("S") else rows_other
        return bracket_tax(rows, a)

    def georgia(self, c):
        a, e, st = c["A"], c["E"], c["status"]
        deduction = {b"S": e * 2300 + 2300, b"H": e * 3000 + 2300, b"M": e * 3000 + 3000}.get(st)
        if deduction is not None:
            a = r6(sub(a, Fraction(deduction)))
        if a < 1:
            return ZERO
        rows = GA_MARRIED if c["letter"] in (ord("H"), ord("M")) else GA_SINGLE
        return bracket_tax(rows, a)

    def hawaii(self, c):
        a = r6(sub(c["A"], Fraction(c["E"] * 1040)))
        if a < 1:
            return ZERO
        m, s = dated(self.eff, HI_TABLES, HI_OLDEST)
        return bracket_tax(m if c["letter"] == ord("M") else s, a)

    def illinois(self, c):
        a, e, st = c["A"], c["E"], c["status"]
        if e >= 1 and st in (b"S", b"H"):
            a = r6(sub(sub(a, Fraction(2000)), Fraction((e - 1) * 1000)))
        elif e == 1 and st == b"M":
            a = r6(sub(a, Fraction(2000)))
        elif e >= 2 and st == b"M":
            a = r6(sub(sub(a, Fraction(4000)), Fraction((e - 2) * 1000)))
        if a < 1:
            return ZERO
        return r6(mul(a, lit("0.03")))

    def indiana(self, c):
        a = r6(sub(c["A"], Fraction(c["E"] * 1000)))
        if a < 1:
            return ZERO
        return r6(mul(a, lit("0.034")))

    def iowa(self, c):
        a, e = c["A"], c["E"]
        new = self.after("04/01/2006")
        if new:
            deduction = 1650 if e < 2 else 4060
            credit = e * 40
        else:
            deduction = 1500 if e < 2 else 3600
            credit = e * 20 if e < 3 else 40 + (e - 2) * 40
        a = r6(sub(sub(a, self.annual_fed(c)), Fraction(deduction)))
        tax = ZERO
        if not a < 1:
            tax = bracket_tax(IA_NEW if new else IA_OLD, a)
        return r6(sub(tax, Fraction(credit)))

    def kansas(self, c):
        a = r6(sub(c["A"], Fraction(c["E"] * 2250)))
        if a < 1:
            return ZERO
        return bracket_tax(KS_MARRIED if c["letter"] == ord("M") else KS_SINGLE, a)

    def idaho(self, c):
        a, e = c["A"], c["E"]
        allowance = dated(self.eff, ID_ALLOWANCE, 2750)
        a = r6(sub(a, Fraction(e * allowance)))
        if a < 1:
            return ZERO
        married, single = None, None
        for cutover, m, s in ID_TABLES:
            if self.after(cutover):
                married, single = m, s
                break
        else:
            married, single = ID_OLDEST
        return bracket_tax(married if c["letter"] == ord("M") else single, a)

    def kentucky(self, c):
        a = r6(sub(c["A"], Fraction(dated(self.eff, KY_DEDUCTION, 1500))))
        if a < 1:
            return ZERO
        rows = KY_NEW if self.after("09/01/2005") else KY_OLD
        tax = bracket_tax(rows, a)
        return r6(sub(tax, Fraction(c["E"] * 20)))

    def louisiana(self, c):
        a, e, p, st = c["A"], c["E"], c["P"], c["status"]
        if self.after("01/01/2003"):
            single = st == b"S"
            l1, l2 = (Fraction(12500), Fraction(25000)) if single else (Fraction(25000), Fraction(30000))
            r1, r2 = lit("0.021"), lit("0.0135")
            w = r6(div(a, p))
            t1 = r6(mul(w, r1)) if w > 0 else ZERO
            l1p, l2p = div(l1, p), div(l2, p)
            t2 = r6(mul(sub(w, l1p), r2)) if w > l1p else ZERO
            t3 = r6(mul(sub(w, l2p), r2)) if w > l2p else ZERO
            x = e * 1000 + (4500 if single else 9000)
            xp = div(Fraction(x), p)
            c1 = r6(mul(xp, r1))
            c2 = r6(mul(xp, r2)) if x > l1 else ZERO
            tax = r6(sub(add(add(t1, t2), t3), add(c1, c2)))
            if tax < 0:
                return ZERO
            return r6(mul(tax, p))
        if st == b"M" and e >= 2:
            b = r6(sub(sub(a, Fraction(9000)), Fraction((e - 2) * 1000)))
            u = r6(sub(sub(sub(a, Fraction(15000)), Fraction(9000)), Fraction((e - 2) * 1000)))
        elif st == b"M":
            b = r6(sub(a, Fraction(4500)))
            u = r6(sub(sub(a, Fraction(5000)), Fraction(4500)))
        elif e == 0:
            b = a
            u = r6(sub(a, Fraction(5000)))
        else:
            b = r6(sub(sub(a, Fraction(4500)), Fraction((e - 1) * 1000)))
            u = r6(sub(sub(sub(a, Fraction(5000)), Fraction(4500)), Fraction((e - 1) * 1000)))
        if u < 1:
            u = ZERO
        return r6(add(mul(u, lit("0.01")), mul(b, lit("0.02"))))


# ---------------------------------------------------------------- M to Z blocks

# The M to Z blocks live in the files below, read into this module (and into its
# exact copy) so that they compute with this module's arithmetic. Each block is
# a function (engine, ctx) -> annual tax, registered in M2Z_BLOCKS under its code;
# ctx["A"] and ctx["W"] are the annual wages, ctx["per_period"] marks a result
# that is already the period's. A code with a None block owes no income tax.
M2Z_ROWS = 11
M2Z_BLOCKS = {b"NH": None, b"NV": None}


def m2z_rows(cells):
    """Rows (threshold, base, rate) from decimal texts, padded to the M to Z table's 11 rows."""
    out = [(amount(t), amount(b), amount(r)) for t, b, r in cells]
    while len(out) < M2Z_ROWS:
        out.append((A2L_SENTINEL, ZERO, ZERO))
    return out


def _read_parts():
    import os
    here = os.path.dirname(os.path.abspath(__file__))
    for name in sorted(os.listdir(here)):
        if name.startswith("model_") and name.endswith(".py"):
            path = os.path.join(here, name)
            with open(path, encoding="utf-8") as f:
                exec(compile(f.read(), path, "exec"), globals())


_read_parts()
