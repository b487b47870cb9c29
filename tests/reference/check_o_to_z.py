# Cases of the M to Z states from Ohio to Wyoming, read into check.py: each state
# swept over every span of pay dates that has rules of its own, the status letters
# it tells apart and a stray one, and annual wages at each threshold (moved by the
# state's exemption amounts and deductions), inside each bracket and above the top.


# ---- Ohio

OH_SPANS = [("01/01/1999", "12/31/2005"), ("01/01/2006", "12/31/2007"), ("01/01/2008", "12/31/2009")]


def _oh_cuts(eng, ex, status):
    return _row_cuts(M.dated(eng.eff, M.OH_TABLES, M.OH_OLDEST), ex * 650, (1, 0))


# ---- Oklahoma

OK_SPANS = [("01/01/1999", "12/31/2000")] + years(2001, 2002) + [
    ("01/01/2003", "06/30/2003"), ("07/01/2003", "12/31/2003")] + years(2004, 2006) + [
    ("01/01/2007", "12/31/2009")]
OK_DATE_CUTS = ["01/01/2007", "01/01/2006", "01/01/2005", "01/01/2004", "07/01/2003",
                "01/01/2003", "01/01/2002", "01/01/2001"]


def _ok_taxable(eng, w, ex, st):
    """The amount the older Oklahoma formulas take to the table, in plain arithmetic."""
    cap = M.OK_CAP
    if eng.after("01/01/2001"):
        for cut, mh, other, _ in M.OK_FORMULA:
            if eng.after(cut):
                break
        s, lim, b = mh if st in (b"M", b"H") else other
        a = min(w, cap)
        d = min(max(a * 0.15, 1000), 2000)
        if s is None:
            s = float(eng.std_married if st in (b"M", b"H") else eng.std_single)
        x = a - float(eng.allowance) * ex - s
        f = x * 0.10 if x <= lim else (x * 0.15 if b is None else (x - lim) * 0.15 + b)
        return a - ex * 1000 - d - max(f, 0)
    d = min(max(min(w, cap) * 0.15, 1000), 2000)
    x = max(w - ex * 2750 - (4300 if st in (b"S", b"H") else 7200), 0)
    return w - ex * 1000 - d - x * 0.15


def _ok_wages_for(eng, target, ex, st):
    """The annual wages at which the older formulas reach `target`, or None."""
    lo, hi = 0.0, 400000.0
    if _ok_taxable(eng, hi, ex, st) < target:
        return None
    for _ in range(60):
        mid = (lo + hi) / 2
        if _ok_taxable(eng, mid, ex, st) < target:
            lo = mid
        else:
            hi = mid
    return Fraction(round(hi * 100), 100)


_OK_CUT_CACHE = {}


def _ok_cuts(eng, ex, status):
    rows = M.oklahoma_rows(eng, status[1])
    if eng.after("01/01/2006"):
        return _row_cuts(rows, ex * 1000, (1,))
    key = (next((c for c in OK_DATE_CUTS if eng.after(c)), None), ex, bytes(status))
    if key in _OK_CUT_CACHE:
        return _OK_CUT_CACHE[key]
    st = status_text(status)
    targets = _row_cuts(rows, 0, (1,))
    out = [w for w in (_ok_wages_for(eng, t, ex, st) for t in targets) if w is not None]
    out += [M.OK_CAP, M.OK_CAP + 1, Fraction(20000, 3), Fraction(40000, 3)]
    if eng.after("01/01/2001"):
        for cut, mh, other, _ in M.OK_FORMULA:
            if eng.after(cut):
                break
        s, lim, _ = mh if st in (b"M", b"H") else other
        if s is None:
            s = eng.std_married if st in (b"M", b"H") else eng.std_single
        base = s + eng.allowance * ex
        out += [base, base + lim, base + lim + 1]  # the estimate's zero and its 10 percent top
    else:
        out += [ex * 2750 + (4300 if st in (b"S", b"H") else 7200)]
    out = [w for w in out if w >= 0]
    _OK_CUT_CACHE[key] = out
    return out


# ---- Oregon

OR_SPANS = [("01/01/1999", "12/31/2001"), ("01/01/2002", "02/28/2003"), ("03/01/2003", "12/31/2006"),
            ("01/01/2007", "12/31/2009")]


def _or_cap(eng):
    if eng.after("01/01/2007"):
        return 5500
    return M.dated(eng.eff, M.OR_OLD, M.OR_OLDEST)[0]


def _or_cuts(eng, ex, status):
    """Annual wages less the federal deduction taken: the schedule's limits, the middle
    of each bracket, above the top and where the exemption credits use up the tax."""
    st = status_text(status)
    married = st == b"M" or ex >= 3
    if eng.after("01/01/2007"):
        std = 3740 if st == b"M" else 1870
        low, high = (5700, 14300) if married else (2850, 7150)
        pts = [1, low, high, Fraction(low, 2), Fraction(low + high, 2), Fraction(high * 13, 10),
               3300 * ex]
        return [std + t for t in pts]
    _, m, s, per = M.dated(eng.eff, M.OR_OLD, M.OR_OLDEST)
    z, u, _ = m if married else s
    return [1, z, u, Fraction(z, 2), Fraction(z + u, 2), Fraction(u * 13, 10),
            z + Fraction(per * ex * 100, 7)]


def _or_fed(g, eng, periods):
    """No federal tax, some under the cap, the cap as near as whole cents reach, or more."""
    cap = _or_cap(eng) * 100
    r = g.rng.random()
    if r < 0.2:
        fed = 0
    elif r < 0.6:
        fed = g.cents(0, cap // periods)
    elif r < 0.75:
        fed = cap // periods + g.rng.choice([0, 0, 1])
    else:
        fed = cap // periods + g.cents(1, cap // periods + 1)
    return fed, min(fed * periods, cap)


# ---- Pennsylvania, Puerto Rico

PA_SPANS = [("01/01/1999", "12/31/2003"), ("01/01/2004", "12/31/2009")]


def _pa_cuts(eng, ex, status):
    return [1, 2, 500, 30000, 150000]


PR_SPANS = [("01/01/1999", "12/31/2000"), ("01/01/2001", "12/31/2001"), ("01/01/2002", "12/31/2003"),
            ("01/01/2004", "12/31/2006"), ("01/01/2007", "12/31/2009")]


def _pr_cuts(eng, ex, status):
    x = M.dated(eng.eff, [("01/01/2007", 1300), ("01/01/2004", 1600)], 1300)
    y = 1300 if status_text(status) == b"S" else 3000
    return _row_cuts(M.dated(eng.eff, M.PR_TABLES, M.PR_OLDEST), ex * x + y, (1,))


# ---- Rhode Island, South Carolina, Utah

RI_SPANS = [("01/01/1999", "12/31/2000")] + years(2001, 2006) + [("01/01/2007", "12/31/2009")]


def _ri_cuts(eng, ex, status):
    single, married = M.dated(eng.eff, M.RI_TABLES, M.RI_OLDEST)
    x = M.dated(eng.eff, M.RI_EXEMPTION, M.RI_EXEMPTION_OLDEST)
    return _row_cuts(married if status[1:2] == b"M" else single, ex * x, (1,))


def _sc_cuts(eng, ex, status):
    ts = [t[0] for t in M.SC_ROWS[1:] if t[0] < M.A2L_SENTINEL]
    inside = [(a + b) / 2 for a, b in zip([Fraction(0)] + ts, ts)] + [ts[-1] * Fraction(13, 10)]
    out = []
    for t in ts + inside + [Fraction(1)]:
        if ex >= 1:
            w = (t + 2300 * ex) / Fraction(9, 10)  # while 10 percent is under 2,600
            if w > 26000:
                w = t + 2600 + 2300 * ex
        else:
            w = t + 2300 * ex
        out.append(w)
    return out + [26000]


UT_SPANS = [("01/01/1999", "12/31/2001"), ("01/01/2002", "12/31/2006"), ("01/01/2007", "12/31/2007"),
            ("01/01/2008", "12/31/2009")]


def _ut_cuts(eng, ex, status):
    married = status[1:2] == b"M"
    if eng.after("01/01/2008"):
        rows = M.UT_NEW[1] if married else M.UT_NEW[0]
        return _row_cuts(rows, 0, (1,))
    single, m = M.dated(eng.eff, M.UT_TABLES, M.UT_OLDEST)
    x = M.dated(eng.eff, M.UT_EXEMPTION, M.UT_EXEMPTION_OLDEST)
    return _row_cuts(m if married else single, ex * x, (1,))


# ---- Vermont, Virginia, West Virginia, Wisconsin

VT_SPANS = [("01/01/1999", "12/31/2000")] + years(2001, 2007) + [("01/01/2008", "12/31/2009")]


def _vt_cuts(eng, ex, status):
    single, married = M.dated(eng.eff, M.VT_TABLES, M.VT_OLDEST)
    x = M.dated(eng.eff, M.VT_EXEMPTION, M.VT_EXEMPTION_OLDEST)
    return _row_cuts(married if status[1:2] == b"M" else single, ex * x, (1,))


VA_SPANS = [("01/01/1999", "12/31/2002"), ("01/01/2003", "12/31/2007"), ("01/01/2008", "12/31/2009")]


def _va_cuts(eng, ex, status):
    x, y = M.dated(eng.eff, M.VA_AMOUNTS, M.VA_AMOUNTS_OLDEST)
    return _row_cuts(M.VA_ROWS, ex * x + y, (1,))


def _wv_cuts(eng, ex, status):
    return _row_cuts(M.WV_ROWS, ex * 2000, (1,))


WI_SPANS = [("01/01/1999", "06/30/2000"), ("07/01/2000", "12/31/2009")]


def _wi_cuts(eng, ex, status):
    single, married = M.dated(eng.eff, M.WI_TABLES, M.WI_OLDEST)
    limit = 5100 if status_text(status) == b"M" else 3900
    return _row_cuts(married if status[1:2] == b"M" else single, 0, (1, limit, limit + 1))


def gen_o2z_no_tax(g, n):
    """South Dakota, Tennessee, Texas, Washington and Wyoming: no income tax on wages."""
    for _ in range(n):
        date = g.date_text(SETDATE_CUTS, lo=1999)
        yield state_case(g, g.rng.choice(["SD", "TN", "TX", "WA", "WY"]), date)


O2Z_CODES = ["OH", "OK", "OR", "PA", "PR", "RI", "SC", "UT", "VT", "VA", "WV", "WI"]


def gen_o2z_no_periods(g, n):
    """Pay periods of 0 or below. Annual wages are then 0 or negative, so only a
    negative exemption count (its amount added back) leaves a positive amount to tax;
    a block that would divide it by the pay periods gives 0."""
    for _ in range(n):
        date = g.date_text(SETDATE_CUTS, lo=1999)
        code = g.rng.choice(O2Z_CODES)
        ex = g.rng.choice([-1, -1, -2, -5, -40, 0, 1])
        periods = g.rng.choice([0, 0, -1, -2])
        date, op, rec = state_case(g, code, date, ex=ex, periods=periods, fedtax=code == "OR")
        if g.rng.random() < 0.5:
            # pre-tax deductions equal to the wages: the annual wages are exactly 0
            # whatever the count, so the frame does not cut them off
            rec[M.O_GROSS:M.O_GROSS + 6] = r6b(money(g.cents(1, 100000)))
            rec[M.O_PRETAX:M.O_PRETAX + 6] = rec[M.O_GROSS:M.O_GROSS + 6]
            rec[M.O_ITD:M.O_ITD + 6] = r6b(M.ZERO)
        yield date, op, rec


CALCS["Ohio"] = (sweep_state("OH", OH_SPANS, _oh_cuts, "SMH"), 1200)
# Oklahoma and Oregon aim at three exemptions too (the married table of Oregon
# from three on); Oklahoma rounds to whole dollars, so mostly few pay periods.
CALCS["Oklahoma"] = (sweep_state("OK", OK_SPANS, _ok_cuts, "SMH", aim=0.65, few=(0, 0, 1, 2, 3),
                                 periods=[1, 1, 1, 4, 4, 12, 26, 52], annual_hi=80000), 2500)
CALCS["Oregon"] = (sweep_state("OR", OR_SPANS, _or_cuts, "SMH", aim=0.65, few=(0, 0, 1, 2, 3), fed=_or_fed),
                   2000)
CALCS["Pennsylvania"] = (sweep_state("PA", PA_SPANS, _pa_cuts, "SMH"), 800)
CALCS["Puerto Rico"] = (sweep_state("PR", PR_SPANS, _pr_cuts, "SMH", annual_hi=120000), 1500)
CALCS["Rhode Island"] = (sweep_state("RI", RI_SPANS, _ri_cuts, "SMH", annual_hi=450000), 2000)
CALCS["South Carolina"] = (sweep_state("SC", ALL_DATES, _sc_cuts, "SMH", annual_hi=80000), 1000)
CALCS["Utah"] = (sweep_state("UT", UT_SPANS, _ut_cuts, "SMH", annual_hi=120000), 1500)
CALCS["Vermont"] = (sweep_state("VT", VT_SPANS, _vt_cuts, "SMH", annual_hi=450000), 2000)
CALCS["Virginia"] = (sweep_state("VA", VA_SPANS, _va_cuts, "SMH", annual_hi=100000), 1000)
CALCS["West Virginia"] = (sweep_state("WV", ALL_DATES, _wv_cuts, "SMH", annual_hi=120000), 800)
CALCS["Wisconsin"] = (sweep_state("WI", WI_SPANS, _wi_cuts, "SMH", annual_hi=200000), 1500)
CALCS["SD TN TX WA WY"] = (gen_o2z_no_tax, 400)
CALCS["OH-WI, periods<1"] = (gen_o2z_no_periods, 600)
