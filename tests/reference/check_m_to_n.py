# Cases of the M to Z states from Maine to North Dakota, read into check.py. Most
# run through sweep_state: every span of pay dates with one set of rules, every
# status letter (and a stray one), the annual amounts at each threshold and inside
# each bracket. Massachusetts, whose deductions come from the year-to-date wages
# and the period's Social Security and Medicare tax, has a generator of its own.


def _letter_set(sets, status):
    return sets["M"] if status[1:2] == b"M" and "M" in sets else (
        sets["H"] if status[1:2] == b"H" and "H" in sets else sets["S"])


def _set_cuts(chain, oldest, per_exemption):
    """Cuts of a state whose annual wages lose E x an amount before a lettered table."""
    def cuts(eng, ex, status):
        rows = _letter_set(M.dated(eng.eff, chain, oldest), status)
        return _row_cuts(rows, ex * per_exemption(eng), (1,))
    return cuts


def _me_cuts(eng, ex, status):
    rows = _letter_set(M.dated(eng.eff, M.ME_TABLES, M.ME_OLDEST), status)
    ts = [t[0] for t in rows[1:] if t[0] < M.A2L_SENTINEL]
    # 2,000 is both the floor of the working amount and the width of the lowest
    # bracket whose small tax is not withheld
    return _row_cuts(rows, ex * 2850, [2000] + [t + 2000 for t in ts])


ME_SPANS = [("01/01/1999", "12/31/2000")] + years(2001, 2007) + [("01/01/2008", "12/31/2009")]


def gen_maine(g, n):
    """Maine through sweep_state, one case in ten moved to the pay that makes the working
    amount exactly 2,000, or to a cent of pay either side (with a count of pay periods
    that divides it)."""
    gen = sweep_state("ME", ME_SPANS, _me_cuts, "SMH")
    for date, op, rec in gen(g, n):
        ex = M.i32(rec, M.O_STEX)
        if g.rng.random() < 0.1 and 0 <= ex < 99:
            periods = g.rng.choice([1, 4, 8, 20])
            cents = Fraction((2000 + ex * 2850) * 100 + g.rng.choice([0, 0, 0, periods, -periods]),
                             periods)
            rec[M.O_PP:M.O_PP + 4] = i32b(periods)
            rec[M.O_GROSS:M.O_GROSS + 6] = r6b(money(int(cents)))
            for off in (M.O_PRETAX, M.O_ITD):
                rec[off:off + 6] = r6b(M.ZERO)
        yield date, op, rec


def _mi_cuts(eng, ex, status):
    per, _ = M.dated(eng.eff, M.MI_PERIODS, M.MI_OLDEST)
    return [ex * per + 1, ex * per, ex * per + 100, ex * per + 40000]


MI_SPANS = [("01/01/1999", "12/31/2001")] + years(2002, 2007) + [("01/01/2008", "12/31/2009")]

MN_SPANS = [("01/01/1999", "06/30/2000"), ("07/01/2000", "12/31/2000")] + years(2001, 2007) + [
    ("01/01/2008", "12/31/2009")]


def _mo_cuts(eng, ex, status):
    st = status_text(status)
    m, h, other = M.dated(eng.eff, M.MO_DEDUCTION, M.MO_DEDUCTION_OLDEST)
    off = (m if st == b"M" else h if st == b"H" else other) + M.mo_exemptions(eng, ex, st)
    return [off + 1000 * k for k in range(0, 11)] + [off + 500 + 1000 * k for k in range(0, 10)] + [
        off + 25000]


MO_SPANS = [("01/01/1999", "12/31/2000")] + years(2001, 2007) + [("01/01/2008", "12/31/2009")]


def _ms_cuts(eng, ex, status):
    ded = M.MS_DEDUCTION.get(status_text(status))
    off = ded[0] + ded[1] + ex * 1500 if ded else 0
    return _row_cuts(M.MS_ROWS, off, (1,))


def _mt_cuts(eng, ex, status):
    rows = M.dated(eng.eff, M.MT_TABLES, M.MT_OLDEST)
    return _row_cuts(rows, ex * M.dated(eng.eff, M.MT_EXEMPTION, 1700), (1,))


MT_SPANS = [("01/01/1999", "12/31/2003"), ("01/01/2004", "12/31/2004"), ("01/01/2005", "12/31/2009")]

NE_SPANS = [("01/01/1999", "12/31/2006"), ("01/01/2007", "12/31/2007"), ("01/01/2008", "12/31/2009")]
NJ_SPANS = [("01/01/1999", "12/31/2004"), ("01/01/2005", "12/31/2009")]
NM_SPANS = [("01/01/1999", "12/31/2000"), ("01/01/2001", "12/31/2001"), ("01/01/2002", "12/31/2002"),
            ("01/01/2003", "12/31/2004")] + years(2005, 2007) + [("01/01/2008", "12/31/2009")]


def _ny_cuts(eng, ex, status):
    rows = _letter_set(M.dated(eng.eff, M.NY_TABLES, M.NY_OLDEST), status)
    return _row_cuts(rows, (7475 if status_text(status) == b"M" else 6975) + ex * 1000, (1,))


NY_SPANS = [("01/01/1999", "06/30/2003"), ("07/01/2003", "12/31/2003"), ("01/01/2004", "12/31/2004"),
            ("01/01/2005", "12/31/2005"), ("01/01/2006", "12/31/2009")]


def _nc_cuts(eng, ex, status):
    st = status_text(status)
    rows = _letter_set(M.dated(eng.eff, M.NC_TABLES, M.NC_OLDEST), status)
    sd = M.nc_standard_deduction(eng, st)
    limit = M.NC_ALLOWANCE_FROM.get(st)
    low = _row_cuts(rows, sd + ex * 2500, (1,))
    out = [w for w in low if limit is None or w < limit]
    if limit is not None:
        out += [w for w in _row_cuts(rows, sd + ex * 2000, (1,)) if w >= limit] + [limit]
    return out


NC_SPANS = [("01/01/1999", "12/31/2001"), ("01/01/2002", "12/31/2003"), ("01/01/2004", "12/31/2006"),
            ("01/01/2007", "12/31/2007"), ("01/01/2008", "12/31/2009")]


def _nd_cuts(eng, ex, status):
    if not eng.after("01/01/2002"):
        return [0, 5000, 30000, 90000]  # a share of the federal tax: the wages do not matter
    rows = _letter_set(M.dated(eng.eff, M.ND_TABLES, M.ND_OLDEST), status)
    return _row_cuts(rows, ex * M.nd_allowance(eng), (1,))


ND_SPANS = [("01/01/1999", "12/31/2001")] + years(2002, 2007) + [("01/01/2008", "12/31/2009")]


def gen_missouri(g, n):
    """Missouri through sweep_state, a sixth of the cases with the annual federal tax at the
    limit of its deduction (a cent either side), or above it."""
    gen = sweep_state("MO", MO_SPANS, _mo_cuts, "SMH", fedtax=True, annual_hi=120000)
    for date, op, rec in gen(g, n):
        periods = M.i32(rec, M.O_PP)
        if g.rng.random() < 0.17 and periods > 0:
            cap = 10000 if M.cstr_text(rec[M.O_STST:M.O_STST + 2], 1) == b"M" else 5000
            cents = Fraction(cap * 100 + g.rng.choice([0, 0, 1, -1, 30000]), periods)
            if cents.denominator == 1:
                rec[M.O_FEDTAX:M.O_FEDTAX + 6] = r6b(money(int(cents)))
        yield date, op, rec


# ---------------------------------------------------------------- Massachusetts

MA_SPANS = [("01/01/1999", "12/31/2000"), ("01/01/2001", "12/31/2001"), ("01/01/2002", "12/31/2004"),
            ("01/01/2005", "12/31/2005"), ("01/01/2006", "12/31/2006"), ("01/01/2007", "12/31/2009")]
# year-to-date wages whose estimated Social Security and Medicare reach 2,000
MA_YTD_AT_2000 = 2614379


def _ma_exemption(eng, ex):
    if ex <= 0:
        return 0
    if not eng.after("01/01/2001"):
        return 4400 if ex == 1 else ex * 1000 + 3400
    one, more, _, _ = M.dated(eng.eff, M.MA_PERIODS, None)
    return one if ex == 1 else ex * 1000 + more


def _ma_taken(eng, ytd, q, p):
    """About what Massachusetts takes off the annual wages for the Social Security and
    Medicare tax (decimal arithmetic; only used to aim at the amounts around it)."""
    base = Fraction(61000) if not eng.after("01/01/2001") else eng.ss_base
    y = min(ytd, base) * Fraction(62, 1000) + ytd * Fraction(145, 10000) if ytd else Fraction(0)
    if eng.after("01/01/2001"):
        return q * p if y <= 2000 else Fraction(0)
    if y == 0:
        return min(q, Fraction(2000)) * p
    if y <= 2000:
        return min(q, 2000 - y) * p
    return Fraction(0)


def massachusetts_cases(spans, letters):
    """Massachusetts cases: most take, in turn, each span of pay dates with each status
    letter; the others any date around the cutovers and any status."""
    def gen(g, n):
        return _ma_cases(g, n, spans, letters)
    return gen


def _ma_cases(g, n, spans, letters):
    combos = [(i, st) for i in range(len(spans)) for st in letters]
    g.rng.shuffle(combos)
    # the cutovers inside the spans and the one after them
    date_cuts = [first for first, _ in MA_SPANS[1:len(spans) + 1]]
    last = spans[-1][1][-4:]
    for k in range(n):
        eng = M.Engine()
        if g.rng.random() < 0.75:
            i, letter = combos[k % len(combos)]
            date = g.date_within(*spans[i])
            status = M.cstr(letter, 1)
            periods = g.rng.choice(PERIODS)
            r = g.rng.random()
            ex = (g.rng.choice([0, 0, 1, 1, 2]) if r < 0.6 else g.rng.randint(0, 12) if r < 0.95
                  else g.rng.choice([13, 40, -1]))
        else:
            date = g.date_text(date_cuts, lo=1999, hi=int(last))
            status = g.status("SMHX")
            periods = g.periods()
            ex = g.exemptions(wide=True)
        eng.set_date(M.cstr(date, 10))
        p = max(periods, 1)
        gross = g.wages(periods, annual_hi=150000 if g.rng.random() < 0.6 else 30000)
        # the year's wages so far: none, at the point where the estimate reaches 2,000,
        # below or above it, at the Social Security wage base, or anything
        base_cents = int((Fraction(61000) if not eng.after("01/01/2001") else eng.ss_base) * 100)
        r = g.rng.random()
        if r < 0.03:
            # a negative amount: an estimate below 0, which the older method treats as it
            # does one above 2,000 (nothing taken off) and the newer as any up to 2,000
            ytd = -g.cents(1, 5000000)
        elif r < 0.25:
            ytd = 0
        elif r < 0.45:
            ytd = MA_YTD_AT_2000 + g.rng.choice([-2, -1, 0, 1, 2, 3])
        elif r < 0.65:
            ytd = g.cents(1, MA_YTD_AT_2000)
        elif r < 0.75:
            ytd = base_cents + g.rng.choice([-1, 0, 1, 500000])
        else:
            ytd = g.cents(1, 15000000)
        # the period's Social Security and Medicare tax: as the wages give them, any
        # amounts, none, or for the older method about what is left of the 2,000
        r = g.rng.random()
        net = max(gross, 0)
        if r < 0.5:
            fica, med = (net * 62 + 500) // 1000, (net * 145 + 5000) // 10000
        elif r < 0.7:
            fica, med = g.cents(0, 150000), g.cents(0, 40000)
        elif r < 0.78:
            fica, med = 0, 0
        elif r < 0.8:
            fica, med = -g.cents(1, 50000), -g.cents(0, 10000)
        else:
            paid = (min(ytd, base_cents) * Fraction(62, 1000) + ytd * Fraction(145, 10000)) / 100
            room = max(2000 - paid, Fraction(0))
            total = max(int(room * 100) + g.rng.choice([-1, 0, 1, 250]), 0)
            fica = total * 4 // 5
            med = total - fica
        q = Fraction(fica + med, 100)
        taken = _ma_taken(eng, Fraction(ytd, 100), q, p)
        exemption = _ma_exemption(eng, ex)
        if g.rng.random() < 0.5:
            # annual wages at 8,000, where the working amount reaches 1, where the
            # head-of-household reduction uses up the tax, or inside
            targets = [8000, taken + exemption + 1, taken + exemption + 2250,
                       taken + exemption + 2400, taken + exemption + 20000]
            target = Fraction(g.rng.choice(targets))
            gross = pay_near(int(target * 100), p, g.rng.choice([1, -1]))
        f = dict(date=date, periods=periods, exemptions=ex, status=status, code=M.cstr("MA", 2),
                 gross=money(gross), ytd=money(ytd), ficatax=money(fica), medtax=money(med))
        if g.rng.random() < 0.15:
            f["pretax"] = money(g.cents(0, max(gross, 0) // 4 + 1))
        if g.rng.random() < 0.15:
            f["itd"] = money(g.cents(0, max(gross, 0) // 4 + 1))
        if g.rng.random() < 0.05:
            f["st_ea"] = money(g.cents(1, 5000))
        elif g.rng.random() < 0.05:
            f["st_ep"] = money(g.cents(1, 500))
        yield date, "state", all_record(**f)


# the cuts of sweep_state are annual amounts of the table; the per-exemption
# amount of each state comes with the date
CALCS["Maine"] = (gen_maine, 2000)
CALCS["Massachusetts"] = (massachusetts_cases(MA_SPANS, "SMH"), 2500)
# the older method once more, mostly head of household, whose tax is the product
# less 140.40 stored once: its half-cent ties are rare among the cases above
CALCS["MA before 2001"] = (massachusetts_cases(MA_SPANS[:1], "HHSM"), 600)
CALCS["Michigan"] = (sweep_state("MI", MI_SPANS, _mi_cuts, "SMH", annual_hi=120000), 1200)
CALCS["Minnesota"] = (sweep_state("MN", MN_SPANS, _set_cuts(
    M.MN_TABLES, M.MN_OLDEST, lambda eng: M.dated(eng.eff, M.MN_EXEMPTION, 2800)), "SMH"), 2000)
CALCS["Missouri"] = (gen_missouri, 2000)
CALCS["Mississippi"] = (sweep_state("MS", ALL_DATES, _ms_cuts, "SMHX", annual_hi=100000), 1000)
CALCS["Montana"] = (sweep_state("MT", MT_SPANS, _mt_cuts, "SMH"), 1200)
CALCS["Nebraska"] = (sweep_state("NE", NE_SPANS, _set_cuts(
    M.NE_TABLES, M.NE_OLDEST, lambda eng: M.dated(eng.eff, M.NE_EXEMPTION, 1490)), "SMH"), 1500)
CALCS["New Jersey"] = (sweep_state("NJ", NJ_SPANS, _set_cuts(
    M.NJ_TABLES, M.NJ_OLDEST, lambda eng: 1000), "SMH", annual_hi=700000), 1200)
CALCS["New Mexico"] = (sweep_state("NM", NM_SPANS, _set_cuts(
    M.NM_TABLES, M.NM_OLDEST, lambda eng: M.dated(eng.eff, M.NM_EXEMPTION, 2750)), "SMH"), 2000)
CALCS["New York"] = (sweep_state("NY", NY_SPANS, _ny_cuts, "SMH", annual_hi=700000), 2000)
CALCS["North Carolina"] = (sweep_state("NC", NC_SPANS, _nc_cuts, "SMH"), 2000)
CALCS["North Dakota"] = (sweep_state("ND", ND_SPANS, _nd_cuts, "SMH", fedtax=True,
                                     annual_hi=450000), 2000)
