# The M to Z blocks from Ohio to Wyoming, read into model.py (see _read_parts there):
# OH, OK, OR, PA, PR, RI, SC, UT, VT, VA, WV, WI and the codes without an income
# tax on wages (SD, TN, TX, WA, WY). Each block is a function (engine, ctx) ->
# annual tax; the frame (Engine.m2z) divides it back and rounds it.
#
# Tables are written "threshold / base / rate; ..." from row 0 up; rows a state
# does not write keep the reset value (m2z_rows pads them).


def _o2z(text):
    cells = [tuple(c.strip().replace(",", "") for c in p.split("/")) for p in text.split(";")]
    return m2z_rows(cells)


def _check_whole_amount(rows, steps=()):
    """A table whose rows hold a rate on the whole amount and an adjustment: the tax
    just below and just above each threshold agree to the cent, except at the
    thresholds listed in `steps` (where the state's table has a step)."""
    for (t0, b0, r0), (t1, b1, r1) in zip(rows, rows[1:]):
        if t1 == A2L_SENTINEL:
            break
        if _dec(t1) in steps:
            continue
        below = _dec(b0) + _dec(r0) * _dec(t1)
        above = _dec(b1) + _dec(r1) * _dec(t1)
        if abs(below - above) > Fraction(1, 200):
            raise AssertionError("table step at %s" % float(t1))


# ---------------------------------------------------------------- Ohio

# Ohio employer withholding tables (annualized), one set for every status.
OH_TABLES = [
    ("01/01/2008", _o2z(
        "0 / 0 / 0.00672; 5,000 / 33.60 / 0.01344; 10,000 / 100.80 / 0.02687; "
        "15,000 / 235.15 / 0.0336; 20,000 / 403.15 / 0.04031; 40,000 / 1,209.35 / 0.04703; "
        "80,000 / 3,090.55 / 0.05375; 100,000 / 4,165.55 / 0.06718")),
    ("01/01/2006", _o2z(
        "0 / 0 / 0.00774; 5,000 / 38.70 / 0.01547; 10,000 / 116.05 / 0.03094; "
        "15,000 / 270.75 / 0.03868; 20,000 / 464.15 / 0.04642; 40,000 / 1,392.55 / 0.05416; "
        "80,000 / 3,558.95 / 0.06189; 100,000 / 4,796.75 / 0.07736")),
]
OH_OLDEST = _o2z(
    "0 / 0 / 0.005; 5,000 / 25 / 0.01; 10,000 / 75 / 0.02; 15,000 / 175 / 0.025; "
    "20,000 / 300 / 0.03; 40,000 / 900 / 0.035; 80,000 / 2,300 / 0.04; 100,000 / 3,100 / 0.05")
for _r in [r for _, r in OH_TABLES] + [OH_OLDEST]:
    _check_continuous(_r)


def ohio(eng, c):
    a = r6(sub(c["W"], Fraction(c["E"] * 650)))
    if a < 1:
        return ZERO
    tax = bracket_tax(dated(eng.eff, OH_TABLES, OH_OLDEST), a)
    if c["P"] <= 0:
        return ZERO  # no pay periods: nothing to divide the annual tax by
    tax = r6(div(tax, c["P"]))
    if not eng.after("01/01/2006"):
        tax = r6(mul(tax, lit("1.615")))
    c["per_period"] = True  # the period's amount, kept with all its digits
    return tax


# ---------------------------------------------------------------- Oklahoma

OK_SINGLE_2007 = _o2z(
    "0 / 0 / 0; 2,750 / 0 / 0.005; 3,750 / 5 / 0.01; 5,250 / 20 / 0.02; 6,500 / 45 / 0.03; "
    "7,650 / 79.50 / 0.04; 9,950 / 171.50 / 0.05; 11,450 / 246.50 / 0.0565")
OK_SINGLE_2006 = _o2z(
    "0 / 0 / 0; 2,000 / 0 / 0.005; 3,000 / 5 / 0.01; 4,500 / 20 / 0.02; 5,750 / 45 / 0.03; "
    "6,900 / 79.50 / 0.04; 9,200 / 171.50 / 0.05; 10,700 / 246.50 / 0.06; 12,500 / 354.50 / 0.0625")
OK_SINGLE_OLD = _o2z(
    "0 / 0 / 0.005; 1,000 / 5 / 0.01; 2,500 / 20 / 0.02; 3,750 / 45 / 0.03; 4,900 / 79.50 / 0.04; "
    "6,100 / 127.50 / 0.05; 7,500 / 197.50 / 0.06; 9,000 / 287.50 / 0.07; 10,500 / 392.50 / 0.08; "
    "12,500 / 552.50 / 0.09; 16,000 / 867.50 / 0.10")
OK_MARRIED_2007 = _o2z(
    "0 / 0 / 0; 5,500 / 0 / 0.005; 7,500 / 10 / 0.01; 10,500 / 40 / 0.02; 13,000 / 90 / 0.03; "
    "15,300 / 159 / 0.04; 17,700 / 255 / 0.05; 20,500 / 395 / 0.0565")
# The state's 2006 married table as published: its bases at 15,200 and 24,000 are
# half a dollar above the sum of the rows below; they are kept as published.
OK_MARRIED_2006 = _o2z(
    "0 / 0 / 0; 3,000 / 0 / 0.005; 5,000 / 10 / 0.01; 8,000 / 40 / 0.02; 10,500 / 90 / 0.03; "
    "12,800 / 159 / 0.04; 15,200 / 255.50 / 0.05; 18,000 / 395 / 0.06; 24,000 / 755.50 / 0.0625")
# 2002 to 2005, as published (the base at 12,000 reads 272.50; the rows give 272).
OK_MARRIED_2002 = _o2z(
    "0 / 0 / 0.005; 2,000 / 10 / 0.01; 5,000 / 40 / 0.02; 7,500 / 90 / 0.03; 8,900 / 132 / 0.04; "
    "10,400 / 192 / 0.05; 12,000 / 272.50 / 0.06; 13,250 / 347 / 0.07; 15,000 / 469.50 / 0.08; "
    "18,000 / 709.50 / 0.09")
# Married in 2001 and head of household before 2001: the state's married table in
# use since 1999, with the thresholds of 2002 to 2005 and 272 at 12,000. No
# married table of its own before 2001 was found: the 2001 one is kept for it.
OK_MARRIED_2001 = _o2z(
    "0 / 0 / 0.005; 2,000 / 10 / 0.01; 5,000 / 40 / 0.02; 7,500 / 90 / 0.03; 8,900 / 132 / 0.04; "
    "10,400 / 192 / 0.05; 12,000 / 272 / 0.06; 13,250 / 347 / 0.07; 15,000 / 469.50 / 0.08; "
    "18,000 / 709.50 / 0.09")
OK_HEAD_OLD = OK_MARRIED_2001
OK_MARRIED_OLD = OK_MARRIED_2001
for _r in (OK_SINGLE_2007, OK_SINGLE_2006, OK_SINGLE_OLD, OK_MARRIED_2007, OK_MARRIED_2001):
    _check_continuous(_r)

# Older formula: (first pay date, S, L and B for "M" or "H", the same for any
# other status, the rate on the wages above 22,560), newest first; S None means
# the federal standard deduction of the date and B None the whole X at 15 percent.
OK_FORMULA = [
    ("01/01/2005", (10000, 14600, 1460), (5000, 7300, 730), "0.0665"),
    ("01/01/2004", (9700, 14300, 1430), (4850, 7150, 715), "0.0665"),
    ("01/01/2003", (7950, 12000, 1200), (4750, 6000, 600), "0.07"),
    ("01/01/2002", (None, 12000, None), (None, 6000, None), "0.07"),
    ("01/01/2001", (None, 12000, None), (None, 6000, None), "0.0675"),
]
OK_CAP = 22560


def oklahoma_rows(eng, letter):
    married = letter in (ord("M"), ord("H"))
    if eng.after("01/01/2007"):
        return OK_MARRIED_2007 if married else OK_SINGLE_2007
    if eng.after("01/01/2006"):
        return OK_MARRIED_2006 if married else OK_SINGLE_2006
    if not married:
        return OK_SINGLE_OLD
    if eng.after("01/01/2002"):
        return OK_MARRIED_2002
    if eng.after("01/01/2001"):
        return OK_MARRIED_2001
    return OK_MARRIED_OLD if letter == ord("M") else OK_HEAD_OLD


def _ok_deduction(x):
    d = mul(x, lit("0.15"))
    if d < 1000:
        return Fraction(1000)
    if d > 2000:
        return Fraction(2000)
    return d


def oklahoma(eng, c):
    w, e, st = c["W"], c["E"], c["status"]
    rows = oklahoma_rows(eng, c["letter"])
    if eng.after("01/01/2006"):
        a = r6(sub(w, Fraction(e * 1000)))
        if a < 1:
            return ZERO
        return bracket_tax(rows, a)
    cap = Fraction(OK_CAP)
    if eng.after("01/01/2001"):
        for cutover, mh, other, rate in OK_FORMULA:
            if eng.after(cutover):
                break
        s, lim, b = mh if st in (b"M", b"H") else other
        a = w if not w > cap else cap
        d = _ok_deduction(a)
        if s is None:
            s = eng.std_married if st in (b"M", b"H") else eng.std_single
        x = sub(sub(a, mul(eng.allowance, Fraction(e))), Fraction(s))
        if x <= lim:
            f = mul(x, lit("0.10"))
        elif b is None:
            f = mul(x, lit("0.15"))
        else:
            f = add(mul(sub(x, Fraction(lim)), lit("0.15")), Fraction(b))
        if f < 0:
            f = ZERO
        a = r6(sub(sub(sub(a, Fraction(e * 1000)), d), f))
        if a < 1:
            return ZERO
        tax = bracket_tax(rows, a)
        if w > cap:
            tax = r6(add(tax, mul(sub(w, cap), lit(rate))))
        return tax
    # before 2001
    cl = w if not w > cap else cap
    d = _ok_deduction(cl)
    x = sub(sub(w, Fraction(e * 2750)), Fraction(4300 if st in (b"S", b"H") else 7200))
    if x < 0:
        x = ZERO
    a = r6(sub(sub(sub(w, Fraction(e * 1000)), d), mul(x, lit("0.15"))))
    if a < 1:
        return ZERO
    tax = bracket_tax(rows, a)
    if w > cap:
        part = mul(sub(w, cap), lit("0.0675"))
        if st == b"M":
            part = mul(part, lit("1.16"))
        tax = r6(add(tax, part))
    return tax


# ---------------------------------------------------------------- Oregon

# Older schedules: (first pay date, cap on the federal deduction, married Z, U,
# B, single Z, U, B, credit per exemption), newest first.
OR_OLD = [
    ("03/01/2003", (3500, (2725, 16065, 934), (300, 8030, 541), 147)),
    ("01/01/2002", (5000, (2625, 15880, 928), (270, 7940, 537), 146)),
]
OR_OLDEST = (3000, (2860, 13000, 710), (1090, 6800, 400), 90)


def oregon(eng, c):
    w, e, st = c["W"], c["E"], c["status"]
    g = mul(c["fedtax"], c["P"])
    married = st == b"M" or e >= 3
    if eng.after("01/01/2007"):
        a = r6(sub(w, Fraction(5500) if g > 5500 else g))
        a = r6(sub(a, Fraction(3740 if st == b"M" else 1870)))
        if a < 1:
            return ZERO
        credit = Fraction(e * 165)
        if married:
            low, high, at_low, at_high = 5700, 14300, 285, 887
        else:
            low, high, at_low, at_high = 2850, 7150, 143, 444
        if a <= low:
            return r6(sub(mul(a, lit("0.05")), credit))
        if a <= high:
            return r6(add(sub(mul(sub(a, Fraction(low)), lit("0.07")), credit), Fraction(at_low)))
        return r6(add(sub(mul(sub(a, Fraction(high)), lit("0.09")), credit), Fraction(at_high)))
    cap, m, s, per = dated(eng.eff, OR_OLD, OR_OLDEST)
    a = r6(sub(w, Fraction(cap) if g > cap else g))
    if a < 1:
        return ZERO
    z, u, b = m if married else s
    credit = Fraction(e * per)
    if a <= z:
        return ZERO
    if a <= u:
        return r6(sub(mul(sub(a, Fraction(z)), lit("0.07")), credit))
    return r6(add(sub(mul(sub(a, Fraction(u)), lit("0.09")), credit), Fraction(b)))


# ---------------------------------------------------------------- Pennsylvania

def pennsylvania(eng, c):
    w = c["W"]
    if w < 1:
        return ZERO
    return r6(mul(w, lit("0.0307" if eng.after("01/01/2004") else "0.028")))


# ---------------------------------------------------------------- Puerto Rico

# Rows of a rate on the whole amount less an adjustment; one set for every status.
_PR_2004 = _o2z("0 / 0 / 0.07; 2,000 / -60 / 0.10; 17,000 / -910 / 0.15; "
                "30,000 / -4,810 / 0.28; 50,000 / -7,310 / 0.33")
PR_TABLES = [
    ("01/01/2007", _o2z("0 / 0 / 0.07; 17,000 / -1,190 / 0.14; 30,000 / -4,490 / 0.25; "
                        "50,000 / -8,490 / 0.33")),
    ("01/01/2004", _PR_2004),
    ("01/01/2002", _o2z("0 / 0 / 0.06; 2,000 / -60 / 0.09; 17,000 / -910 / 0.14; "
                        "30,000 / -4,810 / 0.27; 50,000 / -7,810 / 0.33")),
    ("01/01/2001", _PR_2004),
]
PR_OLDEST = _o2z("0 / 0 / 0.075; 2,000 / -70 / 0.11; 17,000 / -1,005 / 0.165; "
                 "30,000 / -4,905 / 0.295; 50,000 / -6,655 / 0.33")
for _r in [r for _, r in PR_TABLES] + [PR_OLDEST]:
    _check_whole_amount(_r)


def whole_amount_tax(rows, a):
    """BaseTax + Rate x the whole amount, of the row the amount falls in."""
    _, base, rate = rows[find_bracket(rows, a)]
    return r6(add(base, mul(rate, a)))


def puerto_rico(eng, c):
    e = c["E"]
    x = dated(eng.eff, [("01/01/2007", 1300), ("01/01/2004", 1600)], 1300)
    y = 1300 if c["status"] == b"S" else 3000
    a = r6(sub(c["W"], Fraction(e * x + y)))
    if a < 1:
        return ZERO
    return whole_amount_tax(dated(eng.eff, PR_TABLES, PR_OLDEST), a)


# ---------------------------------------------------------------- Rhode Island

def _ri(single, married):
    return (_o2z("0 / 0 / 0; " + single), _o2z("0 / 0 / 0; " + married))


# Rhode Island annualized percentage-method tables: (single, married) by the
# first pay date; "M" married, every other letter single.
RI_TABLES = [
    ("01/01/2007", _ri(
        "2,650 / 0 / 0.0375; 33,520 / 1,157.63 / 0.07; 77,075 / 4,206.48 / 0.0775; "
        "162,800 / 10,850.17 / 0.09; 351,650 / 27,846.67 / 0.099",
        "6,450 / 0 / 0.0375; 58,700 / 1,959.38 / 0.07; 124,900 / 6,593.38 / 0.0775; "
        "201,300 / 12,514.38 / 0.09; 355,200 / 26,365.38 / 0.099")),
    ("01/01/2006", _ri(
        "2,650 / 0 / 0.0375; 32,240 / 1,109.63 / 0.07; 73,250 / 3,980.33 / 0.0775; "
        "156,650 / 10,443.83 / 0.09; 338,400 / 26,801.33 / 0.099",
        "6,450 / 0 / 0.0375; 56,500 / 1,876.88 / 0.07; 120,200 / 6,335.88 / 0.0775; "
        "193,750 / 12,036.01 / 0.09; 341,850 / 25,365.01 / 0.099")),
    ("01/01/2005", _ri(
        "2,650 / 0 / 0.0375; 31,500 / 1,081.88 / 0.07; 69,750 / 3,759.38 / 0.0775; "
        "151,950 / 10,129.88 / 0.09; 328,250 / 25,996.88 / 0.099",
        "6,450 / 0 / 0.0375; 54,750 / 1,811.25 / 0.07; 116,600 / 6,140.75 / 0.0775; "
        "187,900 / 11,666.50 / 0.09; 331,500 / 24,590.50 / 0.099")),
    ("01/01/2004", _ri(
        "2,650 / 0 / 0.0375; 30,800 / 1,055.63 / 0.07; 68,500 / 3,694.63 / 0.0775; "
        "148,700 / 9,910.13 / 0.09; 321,200 / 25,435.13 / 0.099",
        "6,450 / 0 / 0.0375; 53,550 / 1,766.25 / 0.07; 113,950 / 5,994.25 / 0.0775; "
        "183,700 / 11,399.88 / 0.09; 324,050 / 24,031.38 / 0.099")),
    ("01/01/2003", _ri(
        "2,650 / 0 / 0.0375; 30,100 / 1,029.38 / 0.07; 65,920 / 3,536.78 / 0.0775; "
        "145,200 / 9,680.98 / 0.09; 313,650 / 24,841.48 / 0.099",
        "6,450 / 0 / 0.0375; 52,350 / 1,721.25 / 0.07; 111,800 / 5,882.75 / 0.0775; "
        "179,600 / 11,137.25 / 0.09; 316,850 / 23,489.75 / 0.099")),
    ("01/01/2002", _ri(
        "2,650 / 0 / 0.0375; 29,650 / 1,012.50 / 0.07; 64,820 / 3,474.40 / 0.0775; "
        "142,950 / 9,529.48 / 0.09; 308,750 / 24,451.48 / 0.099",
        "6,450 / 0 / 0.0375; 51,550 / 1,691.25 / 0.07; 109,700 / 5,761.75 / 0.0775; "
        "176,800 / 10,962 / 0.09; 311,900 / 23,121 / 0.099")),
    # 2001 and 2000: bases taken from the federal table (a percentage of the
    # federal tax), so they are not the running sums of these rates.
    ("01/01/2001", _ri(
        "2,650 / 0 / 0.038; 28,700 / 996.41 / 0.071; 62,200 / 3,388.31 / 0.079; "
        "138,400 / 9,411.92 / 0.092; 299,000 / 24,155 / 0.101",
        "6,450 / 0 / 0.038; 49,900 / 1,661.96 / 0.071; 105,200 / 5,610.38 / 0.079; "
        "171,200 / 10,827.68 / 0.092; 302,050 / 22,839.71 / 0.101")),
]
RI_OLDEST = _ri(
    "2,650 / 0 / 0.039; 27,850 / 982.80 / 0.073; 59,900 / 3,316.04 / 0.081; "
    "134,200 / 9,304.62 / 0.094; 289,950 / 23,882.82 / 0.103",
    "6,450 / 0 / 0.039; 48,400 / 1,636.05 / 0.073; 101,000 / 5,465.33 / 0.081; "
    "166,000 / 10,704.33 / 0.094; 292,900 / 22,582.17 / 0.103")
for _cut, _set in RI_TABLES:
    if _cut != "01/01/2001":
        for _r in _set:
            _check_continuous(_r)
RI_EXEMPTION = [("01/01/2007", 3400), ("01/01/2006", 3300), ("01/01/2005", 3200),
                ("01/01/2004", 3100), ("01/01/2003", 3050), ("01/01/2002", 3000),
                ("01/01/2001", 2900)]
RI_EXEMPTION_OLDEST = 2750


def rhode_island(eng, c):
    x = dated(eng.eff, RI_EXEMPTION, RI_EXEMPTION_OLDEST)
    a = r6(sub(c["W"], Fraction(c["E"] * x)))
    if a < 1:
        return ZERO
    single, married = dated(eng.eff, RI_TABLES, RI_OLDEST)
    return bracket_tax(married if c["letter"] == ord("M") else single, a)


# ---------------------------------------------------------------- South Carolina

SC_ROWS = _o2z("0 / 0 / 0.02; 2,000 / -20 / 0.03; 4,000 / -60 / 0.04; 6,000 / -120 / 0.05; "
               "8,000 / -200 / 0.06; 15,000 / -300 / 0.07")
_check_whole_amount(SC_ROWS, steps=(15000,))


def south_carolina(eng, c):
    w, e = c["W"], c["E"]
    d = ZERO
    if e >= 1:
        d = mul(w, lit("0.10"))
        if not d < 2600:
            d = Fraction(2600)
    a = r6(sub(sub(w, d), Fraction(e * 2300)))
    if a < 1:
        return ZERO
    return whole_amount_tax(SC_ROWS, a)


# ---------------------------------------------------------------- Utah

UT_NEW = (
    _o2z("0 / 0 / 0; 6,600 / 0 / 0.01; 8,200 / 0 / 0.02; 11,000 / 0 / 0.03; 14,700 / 0 / 0.04; "
         "21,100 / 0 / 0.05; 39,800 / 0 / 0.05"),
    _o2z("0 / 0 / 0; 13,200 / 0 / 0.01; 16,400 / 0 / 0.02; 22,000 / 0 / 0.03; "
         "29,400 / 0 / 0.04; 42,200 / 0 / 0.05; 79,600 / 0 / 0.05"))
# (single, married) before 2008, by first pay date; bases in whole dollars.
UT_TABLES = [
    ("01/01/2007", (
        _o2z("0 / 0 / 0; 2,630 / 0 / 0.023; 3,630 / 23 / 0.031; 4,630 / 54 / 0.04; "
             "5,630 / 94 / 0.049; 6,630 / 143 / 0.057; 8,130 / 229 / 0.065"),
        _o2z("0 / 0 / 0; 2,630 / 0 / 0.023; 4,630 / 46 / 0.031; 6,630 / 108 / 0.04; "
             "8,630 / 188 / 0.049; 10,630 / 286 / 0.057; 13,630 / 457 / 0.065"))),
    ("01/01/2002", (
        _o2z("0 / 0 / 0; 2,300 / 0 / 0.023; 3,163 / 20 / 0.031; 4,026 / 47 / 0.04; "
             "4,888 / 81 / 0.049; 5,750 / 123 / 0.057; 6,613 / 172 / 0.065"),
        _o2z("0 / 0 / 0; 2,300 / 0 / 0.023; 4,026 / 40 / 0.031; 5,750 / 93 / 0.04; "
             "7,476 / 162 / 0.049; 9,200 / 246 / 0.057; 10,926 / 344 / 0.065"))),
]
UT_OLDEST = (
    _o2z("0 / 0 / 0; 2,090 / 0 / 0.023; 2,840 / 17 / 0.031; 3,590 / 40 / 0.039; "
         "4,340 / 69 / 0.048; 5,090 / 105 / 0.056; 5,840 / 147 / 0.065"),
    _o2z("0 / 0 / 0; 2,090 / 0 / 0.023; 3,590 / 35 / 0.031; 5,090 / 82 / 0.039; "
         "6,590 / 141 / 0.048; 8,090 / 213 / 0.056; 9,590 / 297 / 0.065"))
for _r in [r for _, s in UT_TABLES for r in s] + list(UT_OLDEST):
    _check_continuous(_r, within=Fraction(1))
UT_EXEMPTION = [("01/01/2007", 2040), ("01/01/2002", 1800)]
UT_EXEMPTION_OLDEST = 1620


def utah(eng, c):
    w, e = c["W"], c["E"]
    married = c["letter"] == ord("M")
    if eng.after("01/01/2008"):
        if w < 1:
            return ZERO
        tax = whole_amount_tax(UT_NEW[1] if married else UT_NEW[0], w)
        return r6(sub(tax, Fraction(e * 125)))
    x = dated(eng.eff, UT_EXEMPTION, UT_EXEMPTION_OLDEST)
    a = r6(sub(w, Fraction(e * x)))
    if a < 1:
        return ZERO
    single, m = dated(eng.eff, UT_TABLES, UT_OLDEST)
    return bracket_tax(m if married else single, a)


# ---------------------------------------------------------------- Vermont

VT_TABLES = [
    ("01/01/2008", _ri(
        "2,650 / 0 / 0.036; 33,960 / 1,127.16 / 0.072; 79,725 / 4,422.24 / 0.085; "
        "166,500 / 11,798.12 / 0.09; 359,650 / 29,181.62 / 0.095",
        "8,000 / 0 / 0.036; 60,200 / 1,879.20 / 0.072; 137,850 / 7,470 / 0.085; "
        "207,700 / 13,407.25 / 0.09; 365,100 / 27,573.25 / 0.095")),
    ("01/01/2007", _ri(
        "2,650 / 0 / 0.036; 33,520 / 1,111.32 / 0.072; 77,075 / 4,247.28 / 0.085; "
        "162,800 / 11,533.91 / 0.09; 351,650 / 28,530.41 / 0.095",
        "8,000 / 0 / 0.036; 58,900 / 1,832.40 / 0.072; 133,800 / 7,225.20 / 0.085; "
        "203,150 / 13,119.95 / 0.09; 357,000 / 26,966.45 / 0.095")),
    ("01/01/2006", _ri(
        "2,650 / 0 / 0.036; 32,240 / 1,065.24 / 0.072; 73,250 / 4,017.96 / 0.085; "
        "156,650 / 11,106.96 / 0.09; 338,400 / 27,464.46 / 0.095",
        "8,000 / 0 / 0.036; 56,800 / 1,756.80 / 0.072; 126,900 / 6,804 / 0.085; "
        "195,450 / 12,630.75 / 0.09; 343,550 / 25,959.75 / 0.095")),
    ("01/01/2005", _ri(
        "2,650 / 0 / 0.036; 31,500 / 1,038.60 / 0.072; 69,750 / 3,792.60 / 0.085; "
        "151,950 / 10,779.60 / 0.09; 328,250 / 26,646.60 / 0.095",
        "8,000 / 0 / 0.036; 55,300 / 1,702.80 / 0.072; 120,750 / 6,415.20 / 0.085; "
        "189,600 / 12,267.45 / 0.09; 333,250 / 25,195.95 / 0.095")),
    ("01/01/2004", _ri(
        "2,650 / 0 / 0.036; 30,800 / 1,013.40 / 0.072; 68,500 / 3,727.80 / 0.085; "
        "148,700 / 10,544.80 / 0.09; 321,200 / 26,069.80 / 0.095",
        "8,000 / 0 / 0.036; 53,550 / 1,639.80 / 0.072; 118,050 / 6,283.80 / 0.085; "
        "185,550 / 12,021.30 / 0.09; 326,100 / 24,670.80 / 0.095")),
    ("01/01/2003", _ri(
        "2,650 / 0 / 0.036; 30,100 / 988.20 / 0.072; 65,920 / 3,567.24 / 0.085; "
        "145,200 / 10,306.04 / 0.09; 313,650 / 25,466.54 / 0.095",
        "6,450 / 0 / 0.036; 52,350 / 1,652.40 / 0.072; 111,800 / 5,932.80 / 0.085; "
        "179,600 / 11,695.80 / 0.09; 316,850 / 24,048.30 / 0.095")),
    ("01/01/2002", _ri(
        "2,650 / 0 / 0.036; 29,650 / 972 / 0.0672; 64,820 / 3,335.42 / 0.0744; "
        "142,950 / 9,148.30 / 0.0864; 308,750 / 23,473.42 / 0.095",
        "6,450 / 0 / 0.036; 51,550 / 1,623.60 / 0.0672; 109,700 / 5,531.28 / 0.0744; "
        "176,800 / 10,523.52 / 0.0864; 311,900 / 22,196.16 / 0.095")),
    ("01/01/2001", _ri(
        "2,650 / 0 / 0.036; 28,700 / 937.80 / 0.0672; 62,200 / 3,189 / 0.0744; "
        "138,400 / 8,858.28 / 0.0864; 299,000 / 22,734.12 / 0.095",
        "6,450 / 0 / 0.036; 49,900 / 1,564.20 / 0.0672; 105,200 / 5,280.36 / 0.0744; "
        "171,200 / 10,190.76 / 0.0864; 302,050 / 21,496.20 / 0.095")),
]
VT_OLDEST = _ri(
    "2,650 / 0 / 0.036; 27,850 / 907.20 / 0.0672; 59,900 / 3,060.96 / 0.0744; "
    "134,200 / 8,588.88 / 0.0864; 289,950 / 22,045.68 / 0.095",
    "6,450 / 0 / 0.036; 48,400 / 1,510.20 / 0.0672; 101,000 / 5,044.92 / 0.0744; "
    "166,000 / 9,880.92 / 0.0864; 292,900 / 20,845.08 / 0.095")
# bases rounded to the cent from the exact running sum, so a row may differ from
# the sum of the rounded row below by up to a cent
for _r in [r for _, s in VT_TABLES for r in s] + list(VT_OLDEST):
    _check_continuous(_r, within=Fraction(1, 100))
VT_EXEMPTION = [("01/01/2008", 3500), ("01/01/2007", 3400), ("01/01/2006", 3300),
                ("01/01/2005", 3200), ("01/01/2004", 3100), ("01/01/2003", 3050),
                ("01/01/2002", 3000), ("01/01/2001", 2900)]
VT_EXEMPTION_OLDEST = 2800


def vermont(eng, c):
    x = dated(eng.eff, VT_EXEMPTION, VT_EXEMPTION_OLDEST)
    a = r6(sub(c["W"], Fraction(c["E"] * x)))
    if a < 1:
        return ZERO
    single, married = dated(eng.eff, VT_TABLES, VT_OLDEST)
    return bracket_tax(married if c["letter"] == ord("M") else single, a)


# ---------------------------------------------------------------- Virginia, West Virginia

VA_ROWS = _o2z("0 / 0 / 0.02; 3,000 / 60 / 0.03; 5,000 / 120 / 0.05; 17,000 / 720 / 0.0575")
WV_ROWS = _o2z("0 / 0 / 0.03; 10,000 / 300 / 0.04; 25,000 / 900 / 0.045; 40,000 / 1,575 / 0.06; "
               "60,000 / 2,775 / 0.065")
_check_continuous(VA_ROWS)
_check_continuous(WV_ROWS)
# (exemption amount, deduction) by first pay date
VA_AMOUNTS = [("01/01/2008", (930, 3000)), ("01/01/2003", (900, 3000))]
VA_AMOUNTS_OLDEST = (800, 2500)


def virginia(eng, c):
    x, y = dated(eng.eff, VA_AMOUNTS, VA_AMOUNTS_OLDEST)
    a = r6(sub(c["W"], Fraction(c["E"] * x + y)))
    if a < 1:
        return ZERO
    return bracket_tax(VA_ROWS, a)


def west_virginia(eng, c):
    a = r6(sub(c["W"], Fraction(c["E"] * 2000)))
    if a < 1:
        return ZERO
    return bracket_tax(WV_ROWS, a)


# ---------------------------------------------------------------- Wisconsin

# From 07/01/2000, as published; bases in whole dollars (the married base at
# 13,717 reads 382 where the row below gives 378; kept as published).
WI_TABLES = [
    ("07/01/2000", (
        _o2z("0 / 0 / 0; 4,000 / 0 / 0.046; 10,620 / 305 / 0.05154; 11,825 / 367 / 0.06888; "
             "18,629 / 836 / 0.0728; 43,953 / 2,680 / 0.065; 115,140 / 7,307 / 0.0675"),
        _o2z("0 / 0 / 0; 5,500 / 0 / 0.046; 13,717 / 382 / 0.0615; 14,950 / 458 / 0.0738; "
             "20,067 / 836 / 0.078; 42,450 / 2,582 / 0.065; 115,140 / 7,307 / 0.0675"))),
]
# Before 07/01/2000: the standard-deduction phase-out of the state's formula of
# 1998 folded into its brackets (the published combined table was not found).
WI_OLDEST = (
    _o2z("0 / 0 / 0; 3,900 / 0 / 0.049; 7,500 / 176.40 / 0.05488; 10,982.14 / 367.50 / 0.07336; "
         "17,678.57 / 858.75 / 0.077616; 40,000 / 2,591.25 / 0.0693"),
    _o2z("0 / 0 / 0; 5,100 / 0 / 0.049; 10,000 / 240.10 / 0.0588; 12,166.67 / 367.50 / 0.0786; "
         "18,416.67 / 858.75 / 0.08316; 35,500 / 2,279.40 / 0.0693"))
_check_continuous(WI_TABLES[0][1][0], within=Fraction(1))
_check_continuous(WI_TABLES[0][1][1][2:], within=Fraction(1))  # from 13,717 up
for _r in WI_OLDEST:
    _check_continuous(_r, within=Fraction(1, 50))  # thresholds rounded to the cent


def wisconsin(eng, c):
    w, e = c["W"], c["E"]
    if w < 1:
        return ZERO
    single, married = dated(eng.eff, WI_TABLES, WI_OLDEST)
    limit = 5100 if c["status"] == b"M" else 3900
    if w <= limit:
        tax = r6(mul(w, lit("0.0255"))) if e == 0 else ZERO
    else:
        tax = bracket_tax(married if c["letter"] == ord("M") else single, w)
    return r6(sub(tax, Fraction(e * 22)))


M2Z_BLOCKS.update({
    b"OH": ohio, b"OK": oklahoma, b"OR": oregon, b"PA": pennsylvania, b"PR": puerto_rico,
    b"RI": rhode_island, b"SC": south_carolina, b"UT": utah, b"VT": vermont,
    b"VA": virginia, b"WV": west_virginia, b"WI": wisconsin,
    b"SD": None, b"TN": None, b"TX": None, b"WA": None, b"WY": None,
})
