# Local taxes, Maryland's state and county withholding, and the combined
# calculation of one pay period. Read into model.py (and its exact copy), so the
# arithmetic helpers, the record offsets and Engine are those of that module.

import datetime as _dt
import re as _re

# ---------------------------------------------------------------- LocalTaxRecord

L_CODE, L_RATE, L_GROSS, L_PRETAX = 0, 11, 17, 23
L_PP, L_EX, L_INDEX, L_STATUS = 29, 33, 37, 41
LOCAL_SIZE = 43
O_LOCAL1RATE, O_LOCAL2RATE = 101, 107
O_SDITAX, O_LOCAL1TAX, O_LOCAL2TAX = 131, 143, 149
O_LOCAL1CODE, O_LOCAL2CODE = 183, 194

OVERRIDE_NAMES = {1: b"OV LOC 1", 2: b"OV LOC 2"}

# ---------------------------------------------------------------- the local table

LOCAL_ROWS = 10
LOCAL_SENTINEL = amount("9999999.99")


def local_rows(cells):
    """Rows (threshold, base or exclusion, rate) from decimal texts, padded with the
    local table's reset rows."""
    out = [(amount(t), amount(b), amount(r)) for t, b, r in cells]
    while len(out) < LOCAL_ROWS:
        out.append((LOCAL_SENTINEL, ZERO, ZERO))
    return out


_NYC_T = ["0", "8000", "8700", "15000", "25000", "60000"]


def _nyc(cells, upper=()):
    """The six New York City rows ("base; rate" each) over the fixed thresholds, then
    any rows from 100,000 up."""
    rows = [(t,) + tuple(c.split("; ")) for t, c in zip(_NYC_T, cells)]
    rows += [(t,) + tuple(c.split("; ")) for t, c in zip(["100000", "150000", "200000", "500000"],
                                                         upper)]
    return rows


# New York City resident withholding: the six-row sets by period, and the upper
# rows that single and married employees had from July 2003 to the end of 2005.
NYC_2006_CELLS = ["0; 0.019", "152; 0.0265", "171; 0.031", "366; 0.037", "736; 0.039",
                  "2101; 0.04"]
NYC_2006 = _nyc(NYC_2006_CELLS)
NYC_OCT_2001 = _nyc(["0; 0.017", "136; 0.024", "153; 0.028", "329; 0.0335", "664; 0.036",
                     "1924; 0.039"])
NYC_JAN_2001 = _nyc(["0; 0.0175", "140; 0.025", "158; 0.029", "341; 0.0345", "686; 0.037",
                     "1980; 0.04"])
NYC_OLDEST = _nyc(["0; 0.0195", "156; 0.0275", "175; 0.032", "377; 0.0385", "762; 0.0405",
                   "2179; 0.0415"])
NYC_UPPER = {
    "07/01/2003": {"S": ["3701; 0.052", "6301; 0.0808", "10341; 0.052", "25941; 0.056"],
                   "M": ["3701; 0.04", "5701; 0.0966", "10531; 0.052", "26131; 0.056"]},
    "01/01/2004": {"S": ["3701; 0.0453", "5966; 0.0582", "8876; 0.0453", "22466; 0.048"],
                   "M": ["3701; 0.04", "5701; 0.0653", "8966; 0.0453", "22556; 0.048"]},
    "01/01/2005": {"S": ["3701; 0.044", "5901; 0.0544", "8621; 0.044", "21821; 0.048"],
                   "M": ["3701; 0.04", "5701; 0.0603", "8716; 0.044", "21915; 0.048"]},
}

_YK_T = ["0", "8000", "11000", "13000", "20000", "90000", "100000", "150000"]
_YK_BASE = ["0; 0.04", "320; 0.045", "455; 0.0525", "560; 0.059", "973; 0.0685", "5768; 0.0764",
            "6532; 0.0814", "10604; 0.0735"]


def _yonkers(upper=None):
    cells = _YK_BASE if upper is None else _YK_BASE[:6] + upper
    ts = _YK_T if upper is None else _YK_T[:6] + ["100000", "150000", "200000", "500000"]
    return [(t,) + tuple(c.split("; ")) for t, c in zip(ts, cells)]


# Yonkers resident surcharge: the New York State style schedule it is a share of.
YONKERS_BASE = _yonkers()
YONKERS_UPPER = {
    "07/01/2003": {"S": ["6532; 0.0944", "11252; 0.1125", "16877; 0.0865", "42827; 0.0905"],
                   "M": ["6532; 0.0814", "10604; 0.1255", "16877; 0.0865", "42827; 0.0905"]},
    "01/01/2004": {"S": ["6532; 0.0867", "10867; 0.0893", "15322; 0.0788", "38972; 0.082"],
                   "M": ["6532; 0.0814", "10604; 0.0945", "15327; 0.0788", "38967; 0.082"]},
    "01/01/2005": {"S": ["6532; 0.0854", "10802; 0.0855", "15077; 0.0775", "38327; 0.082"],
                   "M": ["6532; 0.0814", "10604; 0.0895", "15077; 0.0775", "38327; 0.082"]},
}

# Nonresident tables: the middle cell is the yearly exclusion of the row.
NYN_ROWS = local_rows([("0", "0", "0.0025"), ("3999.99", "3000", "0.0025"),
                       ("10000", "2000", "0.0025"), ("20000", "1000", "0.0025"),
                       ("30000", "0", "0.0025")])
YONKERSNR_ROWS = local_rows([("0", "0", "0.0025"), ("10000", "3000", "0.0025"),
                             ("20000", "2000", "0.0025"), ("30000", "1000", "0.0025")])

NYC_CODES = (b"NYC", b"5999")
NYN_CODES = (b"NYN", b"5998")
YONKERS_CODES = (b"YONKERS", b"5996")
YONKERSNR_CODES = (b"YONKERSNR", b"YONKERSN", b"5997")
PH_RESIDENT_CODES = (b"PHR", b"PHL", b"3950")
PH_NONRESIDENT_CODES = (b"PHN", b"3951")

_UPPER_CUTS = ["01/01/2005", "01/01/2004", "07/01/2003"]


def local_fill(eng, code, letter):
    """The rows the local table holds after its fill for a code and a status letter
    (None for an empty status, which is no letter at all)."""
    if code in NYN_CODES:
        return NYN_ROWS
    if code in YONKERSNR_CODES:
        return YONKERSNR_ROWS
    if code not in NYC_CODES and code not in YONKERS_CODES:
        return local_rows([])
    nyc = code in NYC_CODES
    married = letter == ord("M")
    if eng.after("01/01/2006"):
        return _filled(nyc, "2006", None)
    for cut in _UPPER_CUTS:
        if eng.after(cut):
            return _filled(nyc, cut, "M" if married else "S")
    if not nyc:
        return _filled(nyc, "2006", None)
    if not eng.after("01/01/2001"):
        return _filled(nyc, "oldest", None)
    if eng.after("06/01/2002"):
        return _filled(nyc, "2006", None)
    if eng.after("10/01/2001"):
        return _filled(nyc, "10/01/2001", None)
    return _filled(nyc, "01/01/2001", None)


def _cells(nyc, period, status):
    """The decimal cells of a New York City or Yonkers set."""
    if nyc:
        six = {"2006": NYC_2006, "oldest": NYC_OLDEST, "10/01/2001": NYC_OCT_2001,
               "01/01/2001": NYC_JAN_2001}
        if status is None:
            return six[period]
        return _nyc(NYC_2006_CELLS, NYC_UPPER[period][status])
    if status is None:
        return YONKERS_BASE
    return _yonkers(YONKERS_UPPER[period][status])


@functools.lru_cache(maxsize=64)
def _filled(nyc, period, status):
    return local_rows(_cells(nyc, period, status))


def _carry_faults():
    """The rows of the New York City and Yonkers sets whose base tax is not the row
    below's base plus its rate over the bracket, to the whole dollar the tables are
    written in: (city, period, status, threshold, written base, carried base)."""
    faults = []
    sets = [(True, p, None) for p in ("2006", "oldest", "10/01/2001", "01/01/2001")]
    sets += [(False, "2006", None)]
    sets += [(nyc, cut, st) for nyc in (True, False) for cut in _UPPER_CUTS for st in "SM"]
    for nyc, period, st in sets:
        rows = [(Fraction(t), Fraction(b), Fraction(r)) for t, b, r in _cells(nyc, period, st)]
        for (t0, b0, r0), (t1, b1, _) in zip(rows, rows[1:]):
            carried = b0 + r0 * (t1 - t0)
            if abs(carried - b1) > 1:
                faults.append(("NYC" if nyc else "YONKERS", period, st, int(t1), int(b1),
                               int(carried)))
    return faults


# The published Yonkers tables do not carry in these rows, which are kept as
# published: the 150,000 row has 10,604 where 6,532 + 50,000 x 0.0814 gives 10,602
# (and the married rows above it follow from 10,604), and the single 2004 row at
# 200,000 has 15,322 where 10,867 + 50,000 x 0.0893 gives 15,332 (so the 500,000
# row above it, 38,972, follows from 15,332 and not from the 15,322 below it). Any
# other row that does not carry is a slip in copying the tables.
KNOWN_CARRY_FAULTS = {
    ("YONKERS", "2006", None, 150000, 10604, 10602),
    ("YONKERS", "07/01/2003", "M", 150000, 10604, 10602),
    ("YONKERS", "07/01/2003", "M", 200000, 16877, 16879),
    ("YONKERS", "01/01/2004", "S", 200000, 15322, 15332),
    ("YONKERS", "01/01/2004", "S", 500000, 38972, 38962),
    ("YONKERS", "01/01/2004", "M", 150000, 10604, 10602),
    ("YONKERS", "01/01/2004", "M", 200000, 15327, 15329),
    ("YONKERS", "01/01/2005", "M", 150000, 10604, 10602),
    ("YONKERS", "01/01/2005", "M", 200000, 15077, 15079),
}
if set(_carry_faults()) != KNOWN_CARRY_FAULTS:
    raise AssertionError("local tables: rows that do not carry: %r" % (_carry_faults(),))


# ---------------------------------------------------------------- Philadelphia

# Resident and nonresident wage tax rates; the cutovers from July 2002 on compare
# the normalized date texts, the older ones compare calendar days.
PH_RATES_TEXT = [("01/01/2008", ("0.04219", "0.037242")), ("01/01/2007", ("0.0426", "0.037557")),
                 ("01/01/2006", ("0.04301", "0.037716")), ("01/01/2005", ("0.04331", "0.038197")),
                 ("07/01/2003", ("0.044625", "0.038801")), ("07/01/2002", ("0.045", "0.039127"))]
PH_RATES_DAY = [(_dt.date(2001, 7, 1), ("0.045385", "0.039462")),
                (_dt.date(2000, 7, 1), ("0.045635", "0.039672")),
                (_dt.date(1999, 7, 1), ("0.046135", "0.040112")),
                (_dt.date(1998, 7, 1), ("0.046869", "0.04075"))]
PH_OLDEST = ("0.0479", "0.041647")

_MDY = _re.compile(rb"([0-9]{1,2})/([0-9]{1,2})/([0-9]{4}|[0-9]{2})")
_MMDDYY = _re.compile(rb"([0-9]{2})([0-9]{2})([0-9]{2})")


def calendar_day(text):
    """The calendar day a date text names (M/D/YYYY, M/D/YY or MMDDYY, spaces around it
    ignored), or None when it names none."""
    t = text.strip(b" ")
    m = _MDY.fullmatch(t) or _MMDDYY.fullmatch(t)
    if m is None:
        return None
    month, day, year = (int(x) for x in m.groups())
    if len(m.group(3)) == 2:
        year += 1900 if year >= 30 else 2000
    try:
        return _dt.date(year, month, day)
    except ValueError:
        return None


def philadelphia_rate(eng, resident):
    for cut, rates in PH_RATES_TEXT:
        if eng.after(cut):
            return rates[0 if resident else 1]
    day = calendar_day(eng.eff)
    if day is not None:
        for cut, rates in PH_RATES_DAY:
            if day >= cut:
                return rates[0 if resident else 1]
    return PH_OLDEST[0 if resident else 1]


# ---------------------------------------------------------------- Maryland counties

_MD_NAMES = ["ALLEGANY", "ANNE ARUND", "BALT CITY", "BALTIMORE", "CALVERT", "CAROLINE", "CARROLL",
             "CECIL", "CHARLES", "DORCHESTER", "FREDERICK", "GARRETT", "HARFORD", "HOWARD", "KENT",
             "MONTGOMERY", "PRINCE GEO", "QUEEN ANNE", "ST. MARYS", "SOMERSET", "TALBOT",
             "WASHINGTON", "WICOMICO", "WORCESTER"]
_MD_OLDEST = ["0.0296", "0.0260", "0.0310", "0.0285", "0.0260", "0.0265", "0.0285", "0.0285",
              "0.0296", "0.0265", "0.0296", "0.0296", "0.0310", "0.0245", "0.0260", "0.0296",
              "0.0310", "0.0285", "0.0310", "0.0315", "0.0179", "0.0285", "0.0310", "0.0125"]
_MD_2004 = ["0.0293", "0.0256", "0.0305", "0.0283", "0.0280", "0.0263", "0.0305", "0.0280",
            "0.0290", "0.0262", "0.0296", "0.0265", "0.0306", "0.0320", "0.0258", "0.0320",
            "0.0320", "0.0285", "0.0310", "0.0315", "0.0225", "0.0280", "0.0310", "0.0125"]
_MD_2008 = ["0.0855", "0.0810", "0.0855", "0.0835", "0.0830", "0.0815", "0.0855", "0.0830",
            "0.0840", "0.0815", "0.0850", "0.0815", "0.0860", None, "0.0835", None,
            "0.0860", "0.0835", "0.0850", "0.0865", "0.0775", "0.0830", "0.0860", "0.0675"]


def county_rates(eng):
    """The county NAME=rate list in force on the effective date."""
    if eng.after("01/01/2008"):
        out = {n: r for n, r in zip(_MD_NAMES, _MD_2008) if r is not None}
        out["NON-RES"] = "0.0675"
        out["DELAWARE"] = "0.03"
        return out
    if eng.after("01/01/2004"):
        out = dict(zip(_MD_NAMES, _MD_2004))
        if eng.after("01/01/2007"):
            out["PRINCE GEO"] = "0.0310"
        if eng.after("01/01/2006"):
            out["ST. MARYS"] = "0.0300"
        return out
    return dict(zip(_MD_NAMES, _MD_OLDEST))


def parse_real(text):
    """ParseReal of a rate text: the 64-bit double nearest to it (the decimal itself in
    the exact mode)."""
    if EXACT:
        return Fraction(text)
    return Fraction(float(Fraction(text)))


def county_key(code):
    """A county name as the list is searched for it: blanks and control characters off
    both ends, letters a to z in upper case."""
    t = code
    while t and t[0] <= 32:
        t = t[1:]
    while t and t[-1] <= 32:
        t = t[:-1]
    return t.upper()  # ASCII letters only


C_015 = lit("0.15")
C_0031 = lit("0.031")
C_00475 = lit("0.0475")


def md_less_deduction(w):
    """W less Maryland's standard deduction: 15 percent of W, at least 1,500 and at most
    2,000, in extended precision (the caller stores it where the rules do)."""
    part = mul(w, C_015)
    if part > 2000:
        return sub(w, Fraction(2000))
    if part < 1500:
        return sub(w, Fraction(1500))
    return sub(w, part)


def county_tax(eng, code, annual, exemptions):
    """The annual county tax of a Maryland county name."""
    if eng.state_code != b"MD":
        return ZERO
    rate_text = county_rates(eng).get(county_key(code).decode("latin-1"))
    if rate_text is None:
        return ZERO
    base = md_less_deduction(annual)  # the base is not stored
    base = sub(base, Fraction(exemptions * 2400))
    if not base > 5000:
        return ZERO
    rate = parse_real(rate_text)
    if rate == 0:
        rate = parse_real("0.031")
    return r6(mul(base, rate))


# ---------------------------------------------------------------- CalculateLocalTax

def calculate_local_tax(eng, code, status, periods, gross, pretax, exemptions):
    """The local tax of one pay period for a locality code, rounded to cents."""
    if periods <= 0:
        return ZERO  # no pay periods: nothing to divide the annual tax by
    tax = ZERO
    if not is_blank(code):
        p = Fraction(periods)
        annual = r6(mul(sub(gross, pretax), p))
        letter = status[0] if status else None
        if annual > 0:
            if code in NYC_CODES or code in YONKERS_CODES:
                nyc = code in NYC_CODES
                # x is a working amount, not stored
                if nyc:
                    x = sub(annual, Fraction(5000 if letter == ord("S") else 5500))
                else:
                    x = sub(annual, Fraction(6975 if letter == ord("S") else 7475))
                x = sub(x, Fraction(exemptions * 1000))
                tax = bracket_tax(local_fill(eng, code, letter), x)
                if not nyc:
                    factor = lit("0.10") if (eng.after("01/01/2006")
                                             or not eng.after("01/01/2001")) else lit("0.05")
                    tax = r6(mul(tax, factor))
            elif code in NYN_CODES or code in YONKERSNR_CODES:
                if code in NYN_CODES and eng.after("06/01/2002"):
                    tax = ZERO
                else:
                    rows = local_fill(eng, code, letter)
                    t, exclusion, rate = rows[find_bracket(rows, annual)]
                    tax = r6(mul(sub(annual, exclusion), rate))
            elif code in PH_RESIDENT_CODES or code in PH_NONRESIDENT_CODES:
                rate = lit(philadelphia_rate(eng, code in PH_RESIDENT_CODES))
                tax = r6(mul(annual, rate))
            else:
                tax = county_tax(eng, code, annual, exemptions)
    if tax > 0:
        return round_to_cents(r6(div(tax, Fraction(periods))))
    return ZERO


# ---------------------------------------------------------------- T1CalculateOneLocalTax

def _local(self, rec):
    gross, pretax = getr(rec, L_GROSS), getr(rec, L_PRETAX)
    periods = i32(rec, L_PP)
    result = ZERO
    if mul(sub(gross, pretax), Fraction(periods)) > 0:
        rate = getr(rec, L_RATE)
        if gross > 0 and rate > 0:
            result = r6(div(mul(gross, rate), HUNDRED))
            name = OVERRIDE_NAMES.get(i32(rec, L_INDEX), b"OV LOCAL")
            rec[L_CODE] = len(name)
            rec[L_CODE + 1:L_CODE + 1 + len(name)] = name
        else:
            result = calculate_local_tax(self, cstr_text(rec[L_CODE:L_CODE + 11], 10),
                                         cstr_text(rec[L_STATUS:L_STATUS + 2], 1), periods,
                                         gross, pretax, i32(rec, L_EX))
            if result < 0:
                result = ZERO
            if self.state_code == b"MD" and self.after("01/01/2002"):
                result = ZERO
    return r6(result)


Engine.local = _local

# ---------------------------------------------------------------- Maryland state block

MD_2004 = m2z_rows([("0", "0", "0"), ("5000", "0", "0.0475")])
MD_2002 = m2z_rows([("0", "0", "0.02"), ("1000", "20", "0.03"), ("2000", "50", "0.04"),
                    ("3000", "90", "0.0475")])
MD_2001 = m2z_rows([("0", "0", "0.02"), ("1000", "20", "0.03"), ("2000", "50", "0.04"),
                    ("3000", "90", "0.048")])
MD_OLDEST = m2z_rows([("0", "0", "0.02"), ("1000", "20", "0.03"), ("2000", "50", "0.04"),
                      ("3000", "90", "0.0485")])
MD_COUNTY_ROWS = {
    b"60": m2z_rows([("0", "0", "0.012"), ("1000", "12", "0.018"), ("2000", "30", "0.024"),
                     ("3000", "54", "0.03")]),
    b"58": m2z_rows([("0", "0", "0.0116"), ("1000", "11.60", "0.0174"), ("2000", "29", "0.0232"),
                     ("3000", "52.20", "0.029")]),
    b"56": m2z_rows([("0", "0", "0.0112"), ("1000", "11.20", "0.0168"), ("2000", "28", "0.0224"),
                     ("3000", "50.40", "0.028")]),
    b"55": m2z_rows([("0", "0", "0.011"), ("1000", "11", "0.0165"), ("2000", "27.50", "0.022"),
                     ("3000", "49.50", "0.0275")]),
    b"50": m2z_rows([("0", "0", "0.01"), ("1000", "10", "0.015"), ("2000", "25", "0.02"),
                     ("3000", "45", "0.025")]),
    b"48": m2z_rows([("0", "0", "0.0096"), ("1000", "9.60", "0.0144"), ("2000", "24", "0.0192"),
                     ("3000", "43.20", "0.024")]),
    b"35": m2z_rows([("0", "0", "0.007"), ("1000", "7", "0.0105"), ("2000", "17.50", "0.014"),
                     ("3000", "31.50", "0.0175")]),
    b"20": m2z_rows([("0", "0", "0.004"), ("1000", "4", "0.006"), ("2000", "10", "0.008"),
                     ("3000", "18", "0.01")]),
}
# County code choice before 2002: the codes in the order they are tried, each with
# the Local1Code values that keep Local2Code from choosing it.
MD_COUNTY_CHOICE = [
    (b"60", (b"20", b"35", b"48", b"50", b"55", b"56", b"58")),
    (b"58", (b"20", b"40", b"35", b"48", b"50", b"55", b"56", b"60")),
    (b"56", (b"20", b"40", b"35", b"48", b"50", b"55", b"58", b"60")),
    (b"55", (b"20", b"35", b"48", b"50", b"56", b"58", b"60")),
    (b"50", (b"20", b"35", b"48", b"55", b"56", b"58", b"60")),
    (b"48", (b"20", b"35", b"50", b"55", b"56", b"58", b"60")),
    (b"35", (b"20", b"48", b"50", b"55", b"56", b"58", b"60")),
    (b"20", (b"35", b"48", b"50", b"55", b"56", b"58", b"60")),
]
_MD_50_UNLESS = (b"20", b"35", b"48", b"55", b"56", b"58", b"60")

for _r in [MD_2002, MD_2001, MD_OLDEST] + list(MD_COUNTY_ROWS.values()):
    _check_continuous(_r)


def md_county_code(local1, local2):
    for code, stops in MD_COUNTY_CHOICE:
        if local1 == code or (local2 == code and local1 not in stops):
            return code
        if code == b"50" and is_blank(local1) and (is_blank(local2) or local2 not in _MD_50_UNLESS):
            return code
    return None


def _write_code(rec, off, text):
    rec[off] = len(text)
    rec[off + 1:off + 1 + len(text)] = text


def maryland(eng, c):
    rec, w, e, p = c["rec"], c["W"], c["E"], c["P"]
    if eng.after("01/01/2002"):
        t = r6(md_less_deduction(w))
        t = r6(sub(t, Fraction(e * 2400)))
        if not t > 5000:
            return ZERO
        rows = MD_2004 if eng.after("01/01/2004") else MD_2002
        tax = r6(mul(t, rows[find_bracket(rows, t)][2]))
        local1 = cstr_text(rec[O_LOCAL1CODE:O_LOCAL1CODE + 11], 10)
        county = r6(calculate_local_tax(eng, local1, cstr_text(rec[O_STST:O_STST + 2], 1),
                                        i32(rec, O_PP), getr(rec, O_GROSS), getr(rec, O_PRETAX),
                                        e))
        if is_blank(local1) or county == 0:
            return r6(add(tax, mul(t, C_0031)))
        return r6(add(tax, mul(county, p)))
    if w < 5000:
        return ZERO
    x = Fraction(2100 if eng.after("01/01/2001") else 1850)
    t = r6(md_less_deduction(w))
    t = r6(sub(t, e * x))
    if t < 0:
        t = ZERO
    rows = MD_2001 if eng.after("01/01/2001") else MD_OLDEST
    s = bracket_tax(rows, t)
    u = r6(md_less_deduction(w))
    u = r6(sub(u, e * x))
    local1 = trim_blanks(cstr_text(rec[O_LOCAL1CODE:O_LOCAL1CODE + 11], 10))
    local2 = trim_blanks(cstr_text(rec[O_LOCAL2CODE:O_LOCAL2CODE + 11], 10))
    _write_code(rec, O_LOCAL1CODE, local1)
    _write_code(rec, O_LOCAL2CODE, local2)
    code = md_county_code(local1, local2)
    if (is_blank(local1) and is_blank(local2)) or code is None:
        k = ZERO  # no county named: no county part
    else:
        k = bracket_tax(MD_COUNTY_ROWS[code], u)
    if s < 0:
        s = ZERO
    if k < 0:
        k = ZERO
    return r6(add(s, k))


M2Z_BLOCKS[b"MD"] = maryland

# ---------------------------------------------------------------- T1CalculateAllTax


def _copy_text(dst, off, cap, src, src_off, src_cap):
    """A counted string copied into a field of a fresh record, at most `cap` characters."""
    text = cstr_text(src[src_off:src_off + src_cap + 1], src_cap)[:cap]
    dst[off] = len(text)
    dst[off + 1:off + 1 + len(text)] = text


def _all_tax(self, rec):
    """The combined calculation: every tax of the period into its field of the record."""
    self.set_date(rec[O_DATE:O_DATE + 11])
    temps = []  # kept to the end, so that the exact mode's fields stay apart

    fica = bytearray(29)
    for dst, src in ((11, O_YTD), (17, O_GROSS), (23, O_PRETAX)):
        putr(fica, dst, getr(rec, src))
    temps.append(fica)
    putr(rec, O_FICATAX, self.fica(fica))

    med = bytearray(12)
    putr(med, 0, getr(rec, O_GROSS))
    putr(med, 6, getr(rec, O_PRETAX))
    temps.append(med)
    putr(rec, O_MEDTAX, self.med(med))

    fed = bytearray(52)
    for dst, src in ((0, O_GROSS), (6, O_ITD), (12, O_PRETAX), (18, O_FED_EA), (24, O_FED_EP),
                     (30, O_FED_FA), (36, O_FED_FP)):
        putr(fed, dst, getr(rec, src))
    _copy_text(fed, 42, 1, rec, O_FEDST, 1)
    fed[44:48] = rec[O_FEDEX:O_FEDEX + 4]
    fed[48:52] = rec[O_PP:O_PP + 4]
    temps.append(fed)
    putr(rec, O_FEDTAX, self.fed(fed))

    putr(rec, O_STATETAX, ZERO)
    putr(rec, O_STATETAX, self.state(rec))

    sdi = bytearray(34)
    _copy_text(sdi, 0, 2, rec, O_SDICODE, 2)
    _copy_text(sdi, 3, 2, rec, O_STCODE, 2)
    putr(sdi, 6, getr(rec, O_YTD))
    putr(sdi, 12, getr(rec, O_YTD))
    putr(sdi, 18, getr(rec, O_GROSS))
    putr(sdi, 24, getr(rec, O_PRETAX))
    sdi[30:34] = rec[O_PP:O_PP + 4]
    temps.append(sdi)
    putr(rec, O_SDITAX, self.sdi(sdi))

    for index, code_off, rate_off, tax_off in ((1, O_LOCAL1CODE, O_LOCAL1RATE, O_LOCAL1TAX),
                                               (2, O_LOCAL2CODE, O_LOCAL2RATE, O_LOCAL2TAX)):
        loc = bytearray(LOCAL_SIZE)
        _copy_text(loc, L_CODE, 10, rec, code_off, 10)
        putr(loc, L_RATE, getr(rec, rate_off))
        putr(loc, L_GROSS, getr(rec, O_GROSS))
        putr(loc, L_PRETAX, getr(rec, O_PRETAX))
        loc[L_PP:L_PP + 4] = rec[O_PP:O_PP + 4]
        loc[L_EX:L_EX + 4] = rec[O_STEX:O_STEX + 4]
        loc[L_INDEX:L_INDEX + 4] = index.to_bytes(4, "little")
        _copy_text(loc, L_STATUS, 1, rec, O_STST, 1)
        temps.append(loc)
        putr(rec, tax_off, self.local(loc))
    return None


Engine.all_tax = _all_tax
