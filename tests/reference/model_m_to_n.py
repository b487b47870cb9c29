# State withholding blocks of the M to Z family from Maine to North Dakota, read
# into model.py (and into its exact copy). Each block takes the engine and the
# context of the M to Z frame and returns the annual tax (or, with
# ctx["per_period"] set, the tax of one period). Every new value of the working
# amount A is a Real6 store; each arithmetic step is an extended one.


def _bracket_set(pairs, rates):
    """A bracket set from "threshold / base" pairs of rows 1 up (row 0 is 0 / 0) and the
    rate of every row, row 0 first."""
    cells = [("0", "0")] + [tuple(c.strip().replace(",", "") for c in p.split(" / "))
                            for p in pairs.split(";")]
    if len(cells) != len(rates):
        raise AssertionError("a bracket set needs one rate per row")
    return m2z_rows([(t, b, r) for (t, b), r in zip(cells, rates)])


def _full(text):
    """A bracket set with every row written as "threshold / base / rate"."""
    return m2z_rows([tuple(c.strip().replace(",", "") for c in p.split(" / "))
                     for p in text.split(";")])


def _by_letter(sets, letter):
    """The set of a status letter: "M" married, "H" head of household where the state
    has such rows, any other letter (lower case and blank too) single."""
    ch = chr(letter)
    if ch in sets and ch != "S":
        return sets[ch]
    return sets["S"]


def _threshold_of(rows, x):
    return rows[find_bracket(rows, x)][0]


# ---------------------------------------------------------------- Maine

_ME_RATES = ["0", "0.02", "0.045", "0.07", "0.085"]


def _me(married, single):
    return {"M": _bracket_set(married, _ME_RATES), "S": _bracket_set(single, _ME_RATES)}


# Maine withholding tables (annual payroll period), "M" married, any other letter single.
ME_TABLES = [
    ("01/01/2008", _me("6,250 / 0; 16,000 / 195; 25,700 / 632; 45,150 / 1,993",
                       "2,600 / 0; 7,450 / 97; 12,300 / 315; 22,050 / 998")),
    ("01/01/2007", _me("6,050 / 0; 15,550 / 190; 25,000 / 615; 44,000 / 1,945",
                       "2,500 / 0; 7,250 / 95; 11,950 / 307; 21,450 / 972")),
    ("01/01/2006", _me("5,750 / 0; 14,900 / 183; 24,000 / 593; 42,300 / 1,874",
                       "2,300 / 0; 6,850 / 91; 11,400 / 296; 20,550 / 936")),
    ("01/01/2005", _me("5,450 / 0; 14,350 / 178; 23,150 / 574; 40,900 / 1,817",
                       "2,150 / 0; 6,600 / 89; 11,000 / 287; 19,850 / 907")),
    ("01/01/2004", _me("5,300 / 0; 14,000 / 174; 22,650 / 563; 40,000 / 1,778",
                       "2,000 / 0; 6,350 / 87; 10,650 / 281; 19,350 / 890")),
    ("01/01/2003", _me("5,100 / 0; 13,600 / 170; 22,050 / 550; 39,050 / 1,740",
                       "1,900 / 0; 6,150 / 85; 10,350 / 274; 18,850 / 869")),
    ("01/01/2002", _me("5,000 / 0; 13,400 / 168; 21,700 / 542; 38,400 / 1,711",
                       "1,850 / 0; 6,050 / 84; 10,200 / 271; 18,550 / 856")),
    ("01/01/2001", _me("4,750 / 0; 13,000 / 165; 21,250 / 536; 37,750 / 1,691",
                       "1,700 / 0; 5,850 / 83; 9,950 / 268; 18,200 / 846")),
]
# the 2000 tables, for every earlier pay date
ME_OLDEST = _me("4,350 / 0; 12,600 / 165; 20,850 / 536; 37,350 / 1,691",
                "1,450 / 0; 5,600 / 83; 9,700 / 268; 17,950 / 846")


def maine(eng, c):
    a = r6(sub(c["W"], Fraction(c["E"] * 2850)))
    if a < 2000:
        return ZERO
    rows = _by_letter(dated(eng.eff, ME_TABLES, ME_OLDEST), c["letter"])
    tax = bracket_tax(rows, a)
    # a small tax in the lowest bracket is not withheld
    if eng.after("01/01/2003"):
        if sub(a, _threshold_of(rows, a)) <= 2000 and tax <= 40:
            tax = ZERO
    elif eng.after("01/01/2001"):
        if a <= 2000 and tax <= 40:
            tax = ZERO
    return tax


# ---------------------------------------------------------------- Massachusetts

# (exemption for one, amount added to E x 1,000 for more, rate, head-of-household
# reduction or None), newest first; from 01/01/2001 on.
MA_PERIODS = [
    ("01/01/2007", (4125, 3125, "0.053", "119.25")),
    ("01/01/2006", (3850, 2850, "0.053", "119.25")),
    ("01/01/2005", (3575, 2575, "0.053", "119.25")),
    ("01/01/2002", (3300, 2300, "0.053", None)),
    ("01/01/2001", (4400, 3400, "0.056", "134.40")),
]


def _ma_paid(ytd, base):
    """Social Security and Medicare already paid this year, estimated from the wages."""
    if ytd == 0:
        return ZERO
    ss = ytd if ytd < base else base
    return r6(add(mul(ss, C_062), mul(ytd, C_0145)))


def massachusetts(eng, c):
    a, e, p = c["W"], c["E"], c["P"]
    if a <= 8000 and e >= 1:
        return ZERO
    if not eng.after("01/01/2001"):
        return _massachusetts_2000(c)
    one, more, rate, hoh = dated(eng.eff, MA_PERIODS, None)
    y = _ma_paid(c["ytd"], eng.ss_base)
    q = r6(mul(add(c["ficatax"], c["medtax"]), p))
    if y <= 2000:
        a = r6(sub(a, q))
    if e > 0:
        a = r6(sub(a, Fraction(one if e == 1 else e * 1000 + more)))
    if a < 1:
        return ZERO
    tax = r6(mul(a, lit(rate)))
    if c["status"] == b"H" and hoh is not None:
        tax = r6(sub(tax, lit(hoh)))
    return tax


def _massachusetts_2000(c):
    a, e, p = c["W"], c["E"], c["P"]
    y = _ma_paid(c["ytd"], Fraction(61000))
    if p <= 0:
        return ZERO  # the wages of one period need a positive count of periods
    a = r6(div(a, p))
    q = add(c["ficatax"], c["medtax"])  # not stored
    if y == 0:
        a = r6(sub(a, q if q < 2000 else Fraction(2000)))
    elif 0 < y <= 2000:
        room = sub(Fraction(2000), y)
        a = r6(sub(a, q if q < room else room))
    a = r6(mul(a, p))
    if e > 0:
        a = r6(sub(a, Fraction(4400 if e == 1 else e * 1000 + 3400)))
    if a < 1:
        return ZERO
    if c["status"] == b"H":
        return r6(sub(mul(a, lit("0.0585")), lit("140.40")))
    return r6(mul(a, lit("0.0595")))


# ---------------------------------------------------------------- Michigan

# (exemption per allowance, rate), newest first
MI_PERIODS = [("01/01/2008", (3500, "0.0435")), ("01/01/2007", (3400, "0.039")),
              ("01/01/2006", (3300, "0.039")), ("01/01/2005", (3200, "0.039")),
              ("01/01/2004", (3100, "0.039")), ("01/01/2003", (3100, "0.04")),
              ("01/01/2002", (3000, "0.041"))]
MI_OLDEST = (2800, "0.044")


def michigan(eng, c):
    per, rate = dated(eng.eff, MI_PERIODS, MI_OLDEST)
    a = r6(sub(c["W"], Fraction(c["E"] * per)))
    if a < 1:
        return ZERO
    return r6(mul(a, lit(rate)))


# ---------------------------------------------------------------- Minnesota

_MN_RATES = ["0", "0.0535", "0.0705", "0.0785"]


def _mn(married, single, rates=_MN_RATES):
    return {"M": _bracket_set(married, rates), "S": _bracket_set(single, rates)}


# Minnesota withholding tables (annual payroll period)
MN_TABLES = [
    ("01/01/2008", _mn("7,400 / 0; 39,260 / 1,704.51; 133,980 / 8,382.27",
                       "1,950 / 0; 23,750 / 1,166.30; 73,540 / 4,676.50")),
    ("01/01/2007", _mn("7,300 / 0; 38,450 / 1,666.53; 131,050 / 8,194.83",
                       "1,950 / 0; 23,260 / 1,140.09; 71,940 / 4,572.03")),
    ("01/01/2006", _mn("6,150 / 0; 36,130 / 1,603.93; 125,250 / 7,886.89",
                       "1,850 / 0; 22,360 / 1,097.29; 69,210 / 4,400.22")),
    ("01/01/2005", _mn("5,500 / 0; 34,570 / 1,555.25; 121,010 / 7,649.27",
                       "1,800 / 0; 21,690 / 1,064.12; 67,130 / 4,267.64")),
    ("01/01/2004", _mn("6,600 / 0; 35,020 / 1,520.47; 119,510 / 7,477.02",
                       "1,750 / 0; 21,190 / 1,040.04; 65,610 / 4,171.65")),
    ("01/01/2003", _mn("4,900 / 0; 32,680 / 1,486.23; 115,290 / 7,310.24",
                       "1,700 / 0; 20,710 / 1,017.04; 64,140 / 4,078.85")),
    ("01/01/2002", _mn("4,850 / 0; 32,200 / 1,463; 113,510 / 7,196",
                       "1,700 / 0; 20,410 / 1,001; 63,160 / 4,015")),
    ("01/01/2001", _mn("4,700 / 0; 31,180 / 1,417; 109,900 / 6,966",
                       "1,650 / 0; 19,770 / 969; 61,150 / 3,887")),
    ("07/01/2000", _mn("4,550 / 0; 30,230 / 1,374; 106,580 / 6,757",
                       "1,600 / 0; 19,170 / 940; 59,310 / 3,770")),
]
# before 07/01/2000: the same thresholds at the earlier rates
MN_OLDEST = _mn("4,550 / 0; 30,230 / 1,412; 106,580 / 6,948",
                "1,600 / 0; 19,170 / 966; 59,310 / 3,877", ["0", "0.055", "0.0725", "0.08"])
MN_EXEMPTION = [("01/01/2008", 3500), ("01/01/2007", 3400), ("01/01/2006", 3300),
                ("01/01/2005", 3200), ("01/01/2004", 3100), ("01/01/2003", 3050),
                ("01/01/2002", 3000), ("01/01/2001", 2900)]


def minnesota(eng, c):
    a = r6(sub(c["W"], Fraction(c["E"] * dated(eng.eff, MN_EXEMPTION, 2800))))
    if a < 1:
        return ZERO
    return bracket_tax(_by_letter(dated(eng.eff, MN_TABLES, MN_OLDEST), c["letter"]), a)


# ---------------------------------------------------------------- Missouri

# standard deduction ("M", "H", any other status), newest first
MO_DEDUCTION = [("01/01/2008", (10900, 8000, 5450)), ("01/01/2007", (10700, 7850, 5350)),
                ("01/01/2006", (10300, 7550, 5150)), ("01/01/2005", (10000, 7300, 5000)),
                ("01/01/2004", (9700, 7150, 4850)), ("01/01/2003", (7950, 7000, 4750)),
                ("01/01/2002", (7850, 6900, 4700)), ("01/01/2001", (7600, 6650, 4550))]
MO_DEDUCTION_OLDEST = (3675, 6450, 4400)


def mo_exemptions(eng, e, status):
    """The amount Missouri takes off for the allowances, by the status text."""
    if e < 1:
        return 0
    if status == b"H":
        return 3500 + (e - (1 if eng.after("01/01/2004") else 4)) * 1200
    return 1200 + (e - 1) * 1200


def missouri(eng, c):
    a, e, st = c["A"], c["E"], c["status"]
    m, h, other = dated(eng.eff, MO_DEDUCTION, MO_DEDUCTION_OLDEST)
    a = r6(sub(a, Fraction(m if st == b"M" else h if st == b"H" else other)))
    if e >= 1:
        a = r6(sub(a, Fraction(mo_exemptions(eng, e, st))))
    g = r6(mul(c["fedtax"], c["P"]))
    if eng.after("01/01/2001"):
        cap = 10000 if st == b"M" else 5000
        if g > cap:
            g = Fraction(cap)
    a = r6(sub(a, g))
    # 1.5 percent on the first 1,000, half a percent more on each further 1,000,
    # 6 percent above 9,000
    u, low, t, rate = Fraction(1000), ZERO, ZERO, r6(lit("0.015"))
    while True:
        if u > a or u > 9000:
            t = r6(add(t, mul(rate, sub(a, low))))
            break
        t = r6(add(t, mul(rate, Fraction(1000))))
        rate = r6(add(rate, C_005))
        low = u
        u = r6(add(u, Fraction(1000)))
    return t


# ---------------------------------------------------------------- Mississippi

MS_ROWS = _full("0 / 0 / 0.03; 5,000 / 150 / 0.04; 10,000 / 350 / 0.05")
# (standard deduction, personal exemption) by the status text
MS_DEDUCTION = {b"M": (12000, 4600), b"S": (6000, 2300), b"H": (9500, 3400)}


def mississippi(eng, c):
    a, e = c["A"], c["E"]
    ded = MS_DEDUCTION.get(c["status"])
    if ded is not None:
        a = r6(sub(sub(sub(a, Fraction(ded[0])), Fraction(ded[1])), Fraction(e * 1500)))
    if a < 1:
        return ZERO
    return bracket_tax(MS_ROWS, a)


# ---------------------------------------------------------------- Montana

MT_TABLES = [
    ("01/01/2005", _full("0 / 0 / 0.01; 7,000 / 70 / 0.044; 15,000 / 422 / 0.06; "
                         "90,000 / 4,922 / 0.065")),
    ("01/01/2004", _full("0 / 0 / 0.026; 8,230 / 214 / 0.044; 18,250 / 655 / 0.061; "
                         "40,000 / 1,982 / 0.065")),
]
MT_OLDEST = _full("0 / 0 / 0.026; 8,230 / 213.98 / 0.044; 18,250 / 654.86 / 0.061; "
                  "40,000 / 1,981.61 / 0.065")
MT_EXEMPTION = [("01/01/2005", 1900), ("01/01/2004", 1780)]


def montana(eng, c):
    a = r6(sub(c["W"], Fraction(c["E"] * dated(eng.eff, MT_EXEMPTION, 1700))))
    if a < 1:
        return ZERO
    return bracket_tax(dated(eng.eff, MT_TABLES, MT_OLDEST), a)


# ---------------------------------------------------------------- Nebraska

def _ne(married, single, rates):
    rates = ["0"] + rates.split(", ")
    return {"M": _bracket_set(married, rates), "S": _bracket_set(single, rates)}


NE_TABLES = [
    ("01/01/2008", _ne(
        "6,450 / 0; 9,450 / 70.50; 23,750 / 538.11; 37,000 / 1,203.26; 46,000 / 1,761.26; "
        "61,000 / 2,749.76",
        "2,200 / 0; 4,400 / 51.76; 15,500 / 414.67; 22,750 / 778.62; 29,000 / 1,166.12; "
        "55,000 / 2,879.52",
        "0.0235, 0.0327, 0.0502, 0.062, 0.0659, 0.0695")),
    ("01/01/2007", _ne(
        "5,250 / 0; 8,250 / 72.90; 22,400 / 551.17; 35,400 / 1,225.87; 42,950 / 1,709.83; "
        "58,250 / 2,751.76; 75,250 / 3,948.56",
        "2,200 / 0; 4,400 / 53.46; 15,500 / 428.64; 22,750 / 804.92; 28,100 / 1,147.86; "
        "54,100 / 2,918.46; 75,100 / 4,396.86",
        "0.0243, 0.0338, 0.0519, 0.0641, 0.0681, 0.0704, 0.0718")),
]
NE_OLDEST = _ne(
    "5,250 / 0; 8,250 / 74.70; 22,400 / 565.71; 35,400 / 1,257.31; 42,950 / 1,753.35; "
    "58,250 / 2,821.29; 75,250 / 4,048.69",
    "2,200 / 0; 4,400 / 54.78; 15,500 / 439.95; 22,750 / 825.65; 28,100 / 1,177.15; "
    "54,100 / 2,991.95; 75,100 / 4,508.15",
    "0.0249, 0.0347, 0.0532, 0.0657, 0.0698, 0.0722, 0.0736")
NE_EXEMPTION = [("01/01/2008", 1700), ("01/01/2007", 1530)]


def nebraska(eng, c):
    a = r6(sub(c["W"], Fraction(c["E"] * dated(eng.eff, NE_EXEMPTION, 1490))))
    if a < 1:
        return ZERO
    return bracket_tax(_by_letter(dated(eng.eff, NE_TABLES, NE_OLDEST), c["letter"]), a)


# ---------------------------------------------------------------- New Jersey

_NJ_M = ["0 / 0 / 0.015", "20,000 / 300 / 0.02", "50,000 / 900 / 0.027", "70,000 / 1,440 / 0.039",
         "80,000 / 1,830 / 0.061", "150,000 / 6,100 / 0.07", "500,000 / 30,600 / 0.099"]
_NJ_S = ["0 / 0 / 0.015", "20,000 / 300 / 0.02", "35,000 / 600 / 0.039", "40,000 / 795 / 0.061",
         "75,000 / 2,930 / 0.07", "500,000 / 32,680 / 0.099"]
# from 01/01/2005 the 9.9 percent row on top; before, the same rows without it
NJ_TABLES = [("01/01/2005", {"M": _full("; ".join(_NJ_M)), "S": _full("; ".join(_NJ_S))})]
NJ_OLDEST = {"M": _full("; ".join(_NJ_M[:-1])), "S": _full("; ".join(_NJ_S[:-1]))}


def new_jersey(eng, c):
    a = r6(sub(c["W"], Fraction(c["E"] * 1000)))
    if a < 1:
        return ZERO
    return bracket_tax(_by_letter(dated(eng.eff, NJ_TABLES, NJ_OLDEST), c["letter"]), a)


# ---------------------------------------------------------------- New Mexico

def _nm(married, single, rates):
    rates = ["0"] + rates.split(", ")
    return {"M": _bracket_set(married, rates), "S": _bracket_set(single, rates)}


_NM_EIGHT = "0.017, 0.032, 0.047, 0.06, 0.071, 0.079, 0.082"
NM_TABLES = [
    ("01/01/2008", _nm("7,250 / 0; 15,250 / 136; 23,250 / 392; 31,250 / 768",
                       "1,900 / 0; 7,400 / 93.50; 12,900 / 269.50; 17,900 / 504.50",
                       "0.017, 0.032, 0.047, 0.049")),
    ("01/01/2007", _nm("7,250 / 0; 15,250 / 136; 23,250 / 392; 31,250 / 768",
                       "1,900 / 0; 7,400 / 93.50; 12,900 / 269.50; 17,900 / 504.50",
                       "0.017, 0.032, 0.047, 0.053")),
    ("01/01/2006", _nm("6,950 / 0; 14,950 / 136; 22,950 / 392; 30,950 / 768",
                       "1,800 / 0; 7,300 / 93.50; 12,800 / 269.50; 17,800 / 504.50",
                       "0.017, 0.032, 0.047, 0.053")),
    ("01/01/2005", _nm("6,750 / 0; 14,750 / 136; 22,750 / 392; 30,750 / 768",
                       "1,750 / 0; 7,250 / 93.50; 12,750 / 269.50; 17,750 / 504.50",
                       "0.017, 0.032, 0.047, 0.06")),
    ("01/01/2003", _nm("6,450 / 0; 14,450 / 136; 22,450 / 392; 30,450 / 768; 46,450 / 1,728",
                       "1,700 / 0; 7,200 / 93.50; 12,700 / 269.50; 17,700 / 504.50; 27,700 / 1,104.50",
                       "0.017, 0.032, 0.047, 0.06, 0.068")),
    ("01/01/2002", _nm("4,700 / 0; 12,700 / 136; 20,700 / 392; 28,700 / 768; 44,700 / 1,728; "
                       "68,700 / 3,432; 104,700 / 6,276",
                       "1,650 / 0; 7,150 / 93.50; 12,650 / 269.50; 17,650 / 504.50; 27,650 / 1,104.50; "
                       "43,650 / 2,240.50; 66,650 / 4,057.50", _NM_EIGHT)),
    ("01/01/2001", _nm("4,550 / 0; 12,550 / 136; 20,550 / 392; 28,550 / 768; 44,550 / 1,728; "
                       "68,550 / 3,432; 104,550 / 6,276",
                       "1,600 / 0; 7,100 / 93.50; 12,600 / 269.50; 17,600 / 504.50; 27,600 / 1,104.50; "
                       "43,600 / 2,240.50; 66,600 / 4,057.50", _NM_EIGHT)),
]
# the 2000 tables, for every earlier pay date
NM_OLDEST = _nm("4,450 / 0; 12,450 / 136; 20,450 / 392; 28,450 / 768; 44,450 / 1,728; "
                "68,450 / 3,432; 104,450 / 6,276",
                "1,550 / 0; 7,050 / 93.50; 12,550 / 269.50; 17,550 / 504.50; 27,550 / 1,104.50; "
                "43,550 / 2,240.50; 66,550 / 4,057.50", _NM_EIGHT)
NM_EXEMPTION = [("01/01/2007", 3450), ("01/01/2006", 3350), ("01/01/2005", 3250),
                ("01/01/2003", 3050), ("01/01/2002", 2900), ("01/01/2001", 2800)]


def new_mexico(eng, c):
    a = r6(sub(c["W"], Fraction(c["E"] * dated(eng.eff, NM_EXEMPTION, 2750))))
    if a < 1:
        return ZERO
    return bracket_tax(_by_letter(dated(eng.eff, NM_TABLES, NM_OLDEST), c["letter"]), a)


# ---------------------------------------------------------------- New York

_NY_LOW = ("0 / 0 / 0.04; 8,000 / 320 / 0.045; 11,000 / 455 / 0.0525; 13,000 / 560 / 0.059; "
           "20,000 / 973 / 0.0685; 90,000 / 5,768 / 0.0764; ")
_NY_2006 = _full(_NY_LOW + "100,000 / 6,532 / 0.0814; 150,000 / 10,604 / 0.0735")


def _ny(married, single):
    return {"M": _full(_NY_LOW + married), "S": _full(_NY_LOW + single)}


NY_TABLES = [
    ("01/01/2006", {"S": _NY_2006}),
    ("01/01/2005", _ny("100,000 / 6,532 / 0.0814; 150,000 / 10,604 / 0.0895; "
                       "200,000 / 15,077 / 0.0775; 500,000 / 38,327 / 0.082",
                       "100,000 / 6,532 / 0.0854; 150,000 / 10,802 / 0.0855; "
                       "200,000 / 15,077 / 0.0775; 500,000 / 38,327 / 0.082")),
    ("01/01/2004", _ny("100,000 / 6,532 / 0.0814; 150,000 / 10,604 / 0.0945; "
                       "200,000 / 15,327 / 0.0788; 500,000 / 38,967 / 0.082",
                       "100,000 / 6,532 / 0.0867; 150,000 / 10,867 / 0.0893; "
                       "200,000 / 15,332 / 0.0788; 500,000 / 38,972 / 0.082")),
    ("07/01/2003", _ny("100,000 / 6,532 / 0.0814; 150,000 / 10,604 / 0.1255; "
                       "200,000 / 16,877 / 0.0865; 500,000 / 42,827 / 0.0905",
                       "100,000 / 6,532 / 0.0944; 150,000 / 11,252 / 0.1125; "
                       "200,000 / 16,877 / 0.0865; 500,000 / 42,827 / 0.0905")),
]
NY_OLDEST = {"S": _NY_2006}


def new_york(eng, c):
    a = r6(sub(sub(c["W"], Fraction(7475 if c["status"] == b"M" else 6975)),
               Fraction(c["E"] * 1000)))
    if a < 1:
        return ZERO
    return bracket_tax(_by_letter(dated(eng.eff, NY_TABLES, NY_OLDEST), c["letter"]), a)


# ---------------------------------------------------------------- North Carolina

_NC_TOP = {"M": "10,625 / 637.50 / 0.07; 50,000 / 3,393.75 / 0.0775",
           "H": "17,000 / 1,020 / 0.07; 80,000 / 5,430 / 0.0775",
           "S": "12,750 / 765 / 0.07; 60,000 / 4,072.50 / 0.0775"}
_NC_FOURTH = {"M": "100,000 / 7,268.75", "H": "160,000 / 11,630", "S": "120,000 / 8,722.50"}


def _nc(fourth_rate):
    out = {}
    for k, rows in _NC_TOP.items():
        text = "0 / 0 / 0.06; " + rows
        if fourth_rate:
            text += "; " + _NC_FOURTH[k] + " / " + fourth_rate
        out[k] = _full(text)
    return out


NC_TABLES = [("01/01/2008", _nc(None)), ("01/01/2007", _nc("0.08")), ("01/01/2002", _nc("0.0825"))]
NC_OLDEST = _nc(None)
# the wages from which an allowance is worth 2,000 instead of 2,500, by status text
NC_ALLOWANCE_FROM = {b"S": 60000, b"M": 50000, b"H": 80000}


def nc_standard_deduction(eng, status):
    if status == b"M":
        if eng.after("01/01/2004"):
            return 3000
        return 2750 if eng.after("01/01/2002") else 2500
    return 4400 if status == b"H" else 3000


def north_carolina(eng, c):
    w, st = c["W"], c["status"]
    limit = NC_ALLOWANCE_FROM.get(st)
    allowance = 2000 if limit is not None and w >= limit else 2500
    a = r6(sub(w, Fraction(c["E"] * allowance)))
    a = r6(sub(a, Fraction(nc_standard_deduction(eng, st))))
    if a < 1:
        return ZERO
    return bracket_tax(_by_letter(dated(eng.eff, NC_TABLES, NC_OLDEST), c["letter"]), a)


# ---------------------------------------------------------------- North Dakota

_ND_RATES = ["0", "0.021", "0.0392", "0.0434", "0.0504", "0.0554"]


def _nd(married, single):
    return {"M": _bracket_set(married, _ND_RATES), "S": _bracket_set(single, _ND_RATES)}


# North Dakota withholding tables (annual payroll period)
ND_TABLES = [
    ("01/01/2008", _nd("9,000 / 0; 61,600 / 1,104.60; 116,900 / 3,272.36; 208,200 / 7,234.78; "
                       "364,700 / 15,122.38",
                       "3,700 / 0; 34,600 / 648.90; 72,800 / 2,146.34; 166,300 / 6,204.24; "
                       "359,200 / 15,926.40")),
    ("01/01/2007", _nd("8,800 / 0; 60,200 / 1,079.40; 114,300 / 3,200.12; 203,600 / 7,075.74; "
                       "356,600 / 14,786.94",
                       "3,600 / 0; 33,800 / 634.20; 71,200 / 2,100.28; 162,600 / 6,067.04; "
                       "351,200 / 15,572.48")),
    ("01/01/2006", _nd("8,500 / 0; 57,900 / 1,037.40; 110,000 / 3,079.72; 196,000 / 6,812.12; "
                       "343,200 / 14,231",
                       "3,500 / 0; 32,500 / 609; 68,500 / 2,020.20; 156,500 / 5,839.40; "
                       "338,000 / 14,987")),
    ("01/01/2005", _nd("8,200 / 0; 56,200 / 1,008; 106,800 / 2,991.52; 190,000 / 6,602.40; "
                       "333,200 / 13,819.68",
                       "3,400 / 0; 31,500 / 590.10; 66,500 / 1,962.10; 152,000 / 5,672.80; "
                       "328,100 / 14,548.24")),
    ("01/01/2004", _nd("8,050 / 0; 55,000 / 985.95; 104,500 / 2,926.35; 185,550 / 6,443.92; "
                       "326,000 / 13,522.60",
                       "3,300 / 0; 30,800 / 577.50; 65,000 / 1,918.14; 148,700 / 5,550.72; "
                       "321,000 / 14,234.64")),
    ("01/01/2003", _nd("7,850 / 0; 52,300 / 933.45; 104,500 / 2,979.69; 179,550 / 6,236.86; "
                       "316,800 / 13,154.26",
                       "3,200 / 0; 30,100 / 564.90; 63,000 / 1,854.58; 145,200 / 5,422.06; "
                       "313,650 / 13,911.94")),
]
# the 2002 tables; before 2002 the state withholds a share of the federal tax
ND_OLDEST = _nd("7,850 / 0; 51,550 / 917.70; 102,700 / 2,922.78; 176,800 / 6,138.72; "
                "311,900 / 12,947.76",
                "3,200 / 0; 29,650 / 555.45; 61,900 / 1,819.65; 142,950 / 5,337.22; "
                "308,750 / 13,693.54")


def nd_allowance(eng):
    """North Dakota's amount per allowance; in 2006 the federal allowance of the date."""
    if eng.after("01/01/2008"):
        return Fraction(3500)
    if eng.after("01/01/2007"):
        return Fraction(3400)
    if eng.after("01/01/2006"):
        return eng.allowance
    return Fraction(dated(eng.eff, [("01/01/2005", 3200), ("01/01/2004", 3100),
                                    ("01/01/2003", 3050)], 3000))


def north_dakota(eng, c):
    if not eng.after("01/01/2002"):
        c["per_period"] = True
        return r6(mul(c["fedtax"], lit("0.14")))
    a = r6(sub(c["W"], mul(Fraction(c["E"]), nd_allowance(eng))))
    if a < 1:
        return ZERO
    return bracket_tax(_by_letter(dated(eng.eff, ND_TABLES, ND_OLDEST), c["letter"]), a)


# ---------------------------------------------------------------- table checks

for _sets in ([s for _, s in MN_TABLES[:6]] + [s for _, s in NE_TABLES] + [NE_OLDEST]
              + [s for _, s in NJ_TABLES] + [NJ_OLDEST] + [s for _, s in NM_TABLES] + [NM_OLDEST]
              + [s for _, s in NC_TABLES] + [NC_OLDEST] + [s for _, s in ND_TABLES] + [ND_OLDEST]):
    for _k, _r in _sets.items():
        if _r is NE_TABLES[0][1]["S"]:
            # the 2008 single base at 4,400 is 51.76 as the table gives it, six cents
            # above 2.35 percent of 2,200; the bases above follow from 51.70
            _check_continuous(_r[:2] + [(_r[2][0], amount("51.70"), _r[2][2])] + _r[3:])
            continue
        _check_continuous(_r)
_check_continuous(MS_ROWS)
_check_continuous(MT_TABLES[0][1])
_check_continuous(MT_OLDEST)
# bases kept in whole dollars
for _sets in [s for _, s in ME_TABLES] + [ME_OLDEST] + [s for _, s in MN_TABLES[6:]] + [MN_OLDEST]:
    for _r in _sets.values():
        _check_continuous(_r, within=Fraction(1))
_check_continuous(MT_TABLES[1][1], within=Fraction(1))
# New York: the married base at 150,000 stands 2 dollars above the sum of the rows
# below it, as the table gives it; the other rows carry to the cent
for _sets in [s for _, s in NY_TABLES] + [NY_OLDEST]:
    for _k, _r in _sets.items():
        if _k == "M" or _r is _NY_2006:
            _check_continuous(_r[:7])
            _check_continuous(_r[8:])
            _check_continuous(_r, within=Fraction(2))
        else:
            _check_continuous(_r)


M2Z_BLOCKS.update({
    b"ME": maine, b"MA": massachusetts, b"MI": michigan, b"MN": minnesota, b"MO": missouri,
    b"MS": mississippi, b"MT": montana, b"NE": nebraska, b"NJ": new_jersey, b"NM": new_mexico,
    b"NY": new_york, b"NC": north_carolina, b"ND": north_dakota,
})
