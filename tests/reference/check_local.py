# Cases of the local taxes, of Maryland's state and county withholding and of the
# combined calculation, read into check.py.
#
# A local tax reads the state code of the last state calculation, so each local
# case comes with the state call a host makes first (with the exempt marker, so
# that only the date and the state code matter), mostly "MD"; a few have none and
# keep the state code of the case before them. The date of the state call is most
# often the pay date of the local call and sometimes another: the local tax must
# follow the date set last.

LOCAL_CITY_CODES = ["NYC", "5999", "NYN", "5998", "YONKERS", "5996", "YONKERSNR", "YONKERSN",
                    "5997", "PHR", "PHL", "3950", "PHN", "3951"]
# codes that look like a city's but are none (case, blanks, length)
LOCAL_NEAR_MISSES = ["nyc", "NYC ", " NYC", "Nyc", "NY", "NYCX", "59990", "5999 ", "phl", "PH",
                     "PHL ", "phn", "yonkers", "Yonkers", "YONKERSNRX", "YONKERSX", "YONKERS ",
                     "YONKERSNR ", "3950 ", "395", "OV LOC 1"]
LOCAL_BLANKS = ["", " ", "   ", "          ", "\t", " \t "]
LOCAL_UNKNOWN = ["XYZ", "12345", "0", "PA", "MD", "60", "58", "BALTO", "HOWARDS", "ANNE ARUN"]
MD_COUNTIES = sorted(set(M._MD_NAMES) | {"NON-RES", "DELAWARE"})

LOCAL_DATE_CUTS = ["07/01/1998", "07/01/1999", "07/01/2000", "01/01/2001", "07/01/2001",
                   "10/01/2001", "01/01/2002", "06/01/2002", "07/01/2002", "07/01/2003",
                   "01/01/2004", "01/01/2005", "01/01/2006", "01/01/2007", "01/01/2008"]
MD_CUTS = ["01/01/2001", "01/01/2002", "01/01/2004", "01/01/2006", "01/01/2007", "01/01/2008"]
# date texts that name no calendar day, or sit on the two-digit year's century
ODD_DATES = ["02/30/2001", "02/29/2001", "02/29/2000", "13/01/2000", "00/15/2001", "04/31/1999",
             "2/29/01", "022900", "023001", "133101", "07/01/29", "07/01/30", "070129", "070130",
             "7/1/1", "7/1/201", "ab/cd/efgh", "07/01/2001x", "", "0", "  /  /    ", "00/00/0000"]


def county_variant(g, name=None):
    """A county name as hosts write it: its case changed, blanks or control characters
    around it, or only its beginning."""
    name = name or g.rng.choice(MD_COUNTIES)
    r = g.rng.random()
    if r < 0.3:
        return name
    if r < 0.45:
        return name.lower()
    if r < 0.55:
        return "".join(c.lower() if g.rng.random() < 0.5 else c for c in name)
    if r < 0.8:
        lead = g.rng.choice(["", " ", "  ", "\t", "\x00"])
        trail = g.rng.choice(["", " ", "  ", "\t", "\r", "\x00 ", "\x7f", "\x85"])
        return lead + (name.lower() if g.rng.random() < 0.3 else name) + trail
    if r < 0.9:
        return name[:g.rng.randint(1, len(name) - 1)]
    return name + g.rng.choice(["X", "\xa0", "="])


def local_code(g):
    r = g.rng.random()
    if r < 0.45:
        return g.rng.choice(LOCAL_CITY_CODES)
    if r < 0.72:
        return county_variant(g)
    if r < 0.82:
        return g.rng.choice(LOCAL_NEAR_MISSES)
    if r < 0.92:
        return g.rng.choice(LOCAL_BLANKS)
    return g.rng.choice(LOCAL_UNKNOWN)


def local_date_text(g, lo=1997, hi=2009):
    """A pay date around the local cutovers, written in any of the forms a host may
    use: the calendar reading of the older Philadelphia cutovers takes forms that the
    normalized text does not."""
    d = g.date(LOCAL_DATE_CUTS, lo, hi)
    m, dd, y = int(d[0:2]), int(d[3:5]), int(d[6:10])
    r = g.rng.random()
    if r < 0.5:
        return d
    if r < 0.94:
        return g.rng.choice([
            "%d/%d/%04d" % (m, dd, y), "%d/%02d/%04d" % (m, dd, y), "%02d/%d/%04d" % (m, dd, y),
            "%02d/%02d/%02d" % (m, dd, y % 100), "%d/%d/%02d" % (m, dd, y % 100),
            "%02d%02d%02d" % (m, dd, y % 100), " %d/%02d/%04d" % (m, dd, y),
            "%d/%d/%04d " % (m, dd, y), " %02d%02d%02d " % (m, dd, y % 100),
            "%02d-%02d-%04d" % (m, dd, y), "%02d.%02d.%02d" % (m, dd, y % 100)])
    return g.rng.choice(ODD_DATES)


def state_call(date, code):
    """A state call that sets the date and the state code and computes nothing."""
    code = code if isinstance(code, bytes) and len(code) == 3 else M.cstr(code, 2)
    return ("state", all_record(date=date, code=code, exemptions=99, gross=money(100000),
                                periods=52))


def state_before(g, date):
    r = g.rng.random()
    if r < 0.08:
        return []
    if r < 0.6:
        code = "MD"
    else:
        code = g.rng.choice(["PA", "NY", "CA", "TX", "", "  ", "md", "M", "DM",
                             bytes([0]) + b"MD", bytes([3]) + b"MD", bytes([1]) + b"MD"])
    when = date if g.rng.random() < 0.85 else local_date_text(g)
    return [state_call(when, code)]


def _near(annual, p, g):
    """Whole cents of one period whose annual amount is at, just below or just above
    `annual` dollars."""
    return pay_near(int(round(Fraction(annual) * 100)), p, g.rng.choice([1, -1]))


def md_inverse(target):
    """The annual wages W whose amount after the Maryland standard deduction is `target`."""
    target = Fraction(target)
    if target < 8500:
        return target + 1500
    if target <= Fraction(34000, 3):
        return target / Fraction(85, 100)
    return target + 2000


def _bracket_cuts(offset, thresholds):
    """Each threshold, the middle of each bracket and an amount above the top one, with
    `offset` taken off before the table applies."""
    ts = [Fraction(t) for t in thresholds]
    inside = [(a + b) / 2 for a, b in zip([Fraction(0)] + ts, ts)] + [ts[-1] * Fraction(13, 10)]
    return [offset + t for t in ts + inside]


LOCAL_TOP = Fraction("9999999.99")


def local_cuts(code, ex, status):
    """Annual wages at the thresholds of a locality code's computation and inside its
    brackets."""
    letter = status[1:2] if status[0] else b""
    if code in ("NYC", "5999"):
        off = (5000 if letter == b"S" else 5500) + ex * 1000
        return _bracket_cuts(off, [8000, 8700, 15000, 25000, 60000, 100000, 150000, 200000,
                                   500000]) + [off, off + LOCAL_TOP]
    if code in ("YONKERS", "5996"):
        off = (6975 if letter == b"S" else 7475) + ex * 1000
        return _bracket_cuts(off, [8000, 11000, 13000, 20000, 90000, 100000, 150000, 200000,
                                   500000]) + [off, off + LOCAL_TOP]
    if code in ("NYN", "5998"):
        return _bracket_cuts(0, [Fraction("3999.99"), 10000, 20000, 30000]) + [LOCAL_TOP]
    if code in ("YONKERSNR", "YONKERSN", "5997"):
        return _bracket_cuts(0, [10000, 20000, 30000]) + [LOCAL_TOP]
    # a county: the deduction's limits and the base of 5,000
    return [10000, Fraction(40000, 3), md_inverse(5000 + 2400 * ex), 5000]


# counts whose products with the exemption amounts pass 32 bits, or come back into
# range when cut to 32 bits
HUGE_COUNTS = [4294968, 2045247, 2321636, 1789570, -400000, -894785, 2147483647, -2147483648]
HUGE_PERIODS = [2147483647, -2147483648, 1000000]


def local_record(g, code=None):
    periods = g.periods() if g.rng.random() < 0.98 else g.rng.choice(HUGE_PERIODS)
    p = max(periods, 1)
    code = local_code(g) if code is None else code
    status = g.status("SMH")
    if g.rng.random() < 0.03:
        status = bytes([g.rng.choice([2, 255]), ord(g.rng.choice("SMH"))])  # a length above 1
    ex = g.exemptions(wide=True) if g.rng.random() < 0.98 else g.rng.choice(HUGE_COUNTS)
    gross = g.wages(periods, annual_hi=250000)
    pretax = 0
    r = g.rng.random()
    if r < 0.5 and 0 <= ex < 99:
        gross = _near(g.rng.choice(local_cuts(code, ex, status)), p, g)
    elif r < 0.52:
        gross = g.cents(1000000000 // p, 1200000000 // p)  # annual wages above 10,000,000
    r = g.rng.random()
    if r < 0.2:
        pretax = g.cents(0, max(gross, 0) // 4 + 1)
    elif r < 0.23:
        pretax = gross
    elif r < 0.26:
        pretax = max(gross, 0) + g.cents(1, 10000)
    elif r < 0.28:
        pretax = -g.cents(1, 10000)
    r = g.rng.random()
    rate = M.ZERO
    if r < 0.15:
        rate = money(g.cents(1, 600))
    elif r < 0.2:
        rate = money(g.rng.choice([-150, 0]))
    rec = bytearray(M.LOCAL_SIZE)
    rec[0:11] = M.cstr(code, 10)
    if g.rng.random() < 0.02:
        rec[0] = g.rng.choice([11, 12, 255])  # a length above the field's ten characters
    rec[11:17] = r6b(rate)
    rec[17:23] = r6b(money(gross))
    rec[23:29] = r6b(money(pretax))
    rec[29:33] = i32b(periods)
    rec[33:37] = i32b(ex)
    rec[37:41] = i32b(g.rng.choice([1, 1, 2, 2, 0, 3, -1]))
    rec[41:43] = status
    return rec


def gen_local(g, n):
    for _ in range(n):
        date = local_date_text(g)
        yield date, "local", local_record(g), state_before(g, date)


# The city taxes in turn: each combination of a city, a set of its rules (a span of
# pay dates), a status and an annual amount at a threshold or inside a bracket, with
# the whole-cent pay just above it or at or just below it.
CITY_SPANS = {
    ("NYC", "5999"): [("01/01/1999", "12/31/2000"), ("01/01/2001", "09/30/2001"),
                      ("10/01/2001", "05/31/2002"), ("06/01/2002", "06/30/2003"),
                      ("07/01/2003", "12/31/2003"), ("01/01/2004", "12/31/2004"),
                      ("01/01/2005", "12/31/2005"), ("01/01/2006", "12/31/2009")],
    ("YONKERS", "5996"): [("01/01/1999", "12/31/2000"), ("01/01/2001", "06/30/2003"),
                          ("07/01/2003", "12/31/2003"), ("01/01/2004", "12/31/2004"),
                          ("01/01/2005", "12/31/2005"), ("01/01/2006", "12/31/2009")],
    ("NYN", "5998"): [("01/01/1999", "05/31/2002"), ("06/01/2002", "12/31/2009")],
    ("YONKERSNR", "YONKERSN", "5997"): [("01/01/1999", "12/31/2009")],
    ("PHR", "PHL", "3950", "PHN", "3951"): [
        ("01/01/1997", "06/30/1998"), ("07/01/1998", "06/30/1999"), ("07/01/1999", "06/30/2000"),
        ("07/01/2000", "06/30/2001"), ("07/01/2001", "06/30/2002"), ("07/01/2002", "06/30/2003"),
        ("07/01/2003", "12/31/2004"), ("01/01/2005", "12/31/2005"), ("01/01/2006", "12/31/2006"),
        ("01/01/2007", "12/31/2007"), ("01/01/2008", "12/31/2009")],
}


def _city_date(g, first, last, odd=False):
    """A pay date of the span, now and then written as M/D/YYYY or M/D/YY; with `odd`,
    also in the forms that only the calendar reading takes, or that name no day."""
    d = g.date_within(first, last)
    r = g.rng.random()
    if len(d) == 10 and r < 0.15:
        m, dd, y = int(d[0:2]), int(d[3:5]), int(d[6:10])
        forms = ["%d/%d/%04d" % (m, dd, y), "%d/%d/%02d" % (m, dd, y % 100)]
        if odd:
            forms += [" %d/%02d/%04d" % (m, dd, y), "%d/%d/%04d " % (m, dd, y),
                      " %02d%02d%02d " % (m, dd, y % 100), "%02d-%02d-%04d" % (m, dd, y)]
        d = g.rng.choice(forms)
    elif odd and r < 0.2:
        d = g.rng.choice(ODD_DATES)
    return d


def gen_city(g, n):
    combos = []
    for codes, spans in CITY_SPANS.items():
        for i in range(len(spans)):
            for st in "SMH":
                k = len(local_cuts(codes[0], 0, M.cstr(st, 1)))
                combos += [(codes, i, st, c, side) for c in range(k) for side in (1, -1)]
    g.rng.shuffle(combos)
    for j in range(n):
        codes, i, st, c, side = combos[j % len(combos)]
        date = _city_date(g, *CITY_SPANS[codes][i], odd=codes[0] == "PHR")
        periods = g.rng.choice(PERIODS)
        r = g.rng.random()
        ex = g.rng.choice([0, 0, 1, 2]) if r < 0.5 else g.rng.randint(0, 12)
        status = M.cstr(st, 1)
        code = g.rng.choice(codes)
        cuts = local_cuts(code, ex, status)
        annual = max(int(round(Fraction(cuts[c % len(cuts)]) * 100)), 0)
        rec = local_record(g, code)
        rec[11:17] = r6b(M.ZERO)
        rec[17:23] = r6b(money(pay_near(annual, periods, side)))
        rec[23:29] = r6b(M.ZERO)
        rec[29:33] = i32b(periods)
        rec[33:37] = i32b(ex)
        rec[41:43] = status
        if code in PHILADELPHIA and g.rng.random() < 0.5:
            eng = M.Engine()
            eng.set_date(M.cstr(date, 10))
            q = half_cent_step(M.philadelphia_rate(eng, code in ("PHR", "PHL", "3950")))
            if q:
                rec[17:23] = r6b(money(q * (2 * g.rng.randint(0, 30000000 // q // periods) + 1)))
        yield date, "local", rec, [state_call(date, g.rng.choice(["NY", "PA", "MD", ""]))]


PHILADELPHIA = ("PHR", "PHL", "3950", "PHN", "3951")


def half_cent_step(rate_text):
    """The pay in cents whose odd multiples give a flat-rate tax on exactly half a cent
    (None when no pay of whole cents does)."""
    n, k = int(rate_text.replace(".", "")), len(rate_text.split(".")[1])
    q = 10 ** k // math.gcd(2 * n, 10 ** k)
    return q if (q * 2 * n // 10 ** k) % 2 == 1 else None


# Maryland county names under the local entry before 2002 (the county tax is the
# local tax only then): every name in every case and padding, at the deduction's
# limits and the base of 5,000.
def gen_county(g, n):
    names = MD_COUNTIES + ["HOWARD", "MONTGOMERY", "PRINCE GEO", "ST. MARYS"]
    for j in range(n):
        date = g.date_within("01/01/1999", "12/31/2001")
        periods = g.rng.choice(PERIODS)
        ex = g.rng.choice([0, 0, 1, 2, 3, 5, 8, 12, 99, -1])
        rec = local_record(g, county_variant(g, names[j % len(names)]))
        rec[11:17] = r6b(M.ZERO)
        if 0 <= ex < 99 and g.rng.random() < 0.6:
            cut = g.rng.choice(local_cuts("county", ex, M.cstr("S", 1)))
            rec[17:23] = r6b(money(pay_near(int(round(Fraction(cut) * 100)), periods,
                                            g.rng.choice([1, -1]))))
            rec[23:29] = r6b(M.ZERO)
        rec[29:33] = i32b(periods)
        rec[33:37] = i32b(ex)
        code = "MD" if g.rng.random() < 0.85 else g.rng.choice(["PA", "md", ""])
        yield date, "local", rec, [state_call(date, code)]


# ---------------------------------------------------------------- Maryland

MD_COUNTY_CODES = ["60", "58", "56", "55", "50", "48", "35", "20"]
MD_CODE_POOL = MD_COUNTY_CODES * 3 + ["40", "40", "", "", "", "  ", " 58", "58 ", " 60 ", "5", "99",
                                      "ALLEGANY", "58\t", "\t58", "058", "35\x00", "   50",
                                      "48\xa0"]


def md_cuts(eng, ex):
    """Annual wages at the thresholds of the Maryland block for the date and exemptions."""
    if eng.after("01/01/2002"):
        return [md_inverse(5000 + 2400 * ex), 10000, Fraction(40000, 3), 40000]
    x = 2100 if eng.after("01/01/2001") else 1850
    return [5000, 10000, Fraction(40000, 3)] + [md_inverse(t + ex * x) for t in (0, 1000, 2000,
                                                                                   3000)]


def md_local_codes(g, eng):
    if not eng.after("01/01/2002") or g.rng.random() < 0.1:
        return g.rng.choice(MD_CODE_POOL), g.rng.choice(MD_CODE_POOL)
    return local_code(g) if g.rng.random() < 0.4 else county_variant(g), local_code(g)


def gen_maryland(g, n):
    for _ in range(n):
        date = g.date_text(MD_CUTS, lo=1999, hi=2009)
        eng = M.Engine()
        eng.set_date(M.cstr(date, 10))
        ex = g.exemptions(wide=g.rng.random() < 0.3)
        status = g.status("SMH")
        near = None
        if g.rng.random() < 0.5 and 0 <= ex < 99:
            p = g.rng.choice(PERIODS)
            near = (int(round(Fraction(g.rng.choice(md_cuts(eng, ex))) * 100)), g.rng.choice([1, -1]))
            _, op, rec = state_case(g, "MD", date, status=status, ex=ex, periods=p, near=near)
        elif g.rng.random() < 0.03:
            ex = g.rng.choice(HUGE_COUNTS)
            _, op, rec = state_case(g, "MD", date, status=status, ex=ex, annual_hi=20000000)
        else:
            _, op, rec = state_case(g, "MD", date, status=status, ex=ex)
        local1, local2 = md_local_codes(g, eng)
        rec[183:194] = M.cstr(local1, 10)
        rec[194:205] = M.cstr(local2, 10)
        if g.rng.random() < 0.02:
            rec[M.O_STCODE] = 3  # a length above 2: no state's code, though it reads "MD"
        if g.rng.random() < 0.03:
            # a length above the field's ten characters, over padded text
            off = g.rng.choice([183, 194])
            rec[off:off + 11] = bytes([g.rng.choice([11, 40])]) + b"  58      "[:10]
        yield date, op, rec


# ---------------------------------------------------------------- combined

A2L_CODES = ["AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "DC", "FL", "FR", "GA", "HI", "ID",
             "IL", "IN", "IA", "KS", "KY", "LA"]
NO_TAX_CODES = ["NH", "NV", "SD", "TN", "TX", "WA", "WY"]
NO_STATE_CODES = ["  ", "", "md", "1A", "LZ", "MZ", "ZZ", "AA",
                  # a length byte of 0 over letters: dispatched by the first letter, then
                  # blank to the formula, and no state code for the local taxes
                  bytes([0]) + b"MD", bytes([0]) + b"CA", bytes([3]) + b"MD"]
COMBINED_CUTS = sorted(set(SETDATE_CUTS + FED_CUTS + LOCAL_DATE_CUTS + MD_CUTS),
                       key=lambda d: (d[6:], d[:5]))


def combined_codes():
    """Every state code whose block the model has: A to L, Maryland, the codes without
    income tax, and any M to Z block the model files register."""
    m2z = sorted(c.decode() for c, b in M.M2Z_BLOCKS.items() if b is not None)
    return A2L_CODES + m2z + NO_TAX_CODES + NO_STATE_CODES


def gen_combined(g, n):
    codes = combined_codes()
    for _ in range(n):
        date = g.date_text(COMBINED_CUTS, lo=1999, hi=2009)
        eng = M.Engine()
        eng.set_date(M.cstr(date, 10))
        periods = g.periods()
        code = g.rng.choice(codes + ["MD"] * 4)
        if code == "MD" or g.rng.random() < 0.5:
            local1, local2 = md_local_codes(g, eng) if code == "MD" else (local_code(g),
                                                                          local_code(g))
        else:
            local1, local2 = local_code(g), local_code(g)
        gross = g.wages(periods, annual_hi=250000)
        pretax = itd = 0
        if g.rng.random() < 0.3:
            pretax = g.cents(0, max(gross, 0) // 4 + 1)
        if g.rng.random() < 0.3:
            itd = g.cents(0, max(gross, 0) // 4 + 1)
        f = dict(date=date, periods=periods, exemptions=g.exemptions(), fedex=g.exemptions(),
                 status=g.status("SMH"), fedstatus=g.status("SM"),
                 code=code if isinstance(code, bytes) else M.cstr(code, 2),
                 sdicode=M.cstr(g.rng.choice(["", "", "  "] + SDI_CODES + ["TX", "ca"]), 2),
                 gross=money(gross), pretax=money(pretax), itd=money(itd),
                 ytd=money(g.cents(0, 12000000)), local1=local1, local2=local2,
                 st_ea=g.maybe(0.05, 1, 5000), st_ep=g.maybe(0.05, 1, 500),
                 st_fa=g.maybe(0.03, 1, 20000), st_fp=g.maybe(0.03, 1, 1000))
        rec = all_record(**f)
        for off, p_, lo, hi in ((M.O_FED_EA, 0.05, 1, 5000), (M.O_FED_EP, 0.05, 1, 500),
                                (M.O_FED_FA, 0.03, 1, 20000), (M.O_FED_FP, 0.03, 1, 1000),
                                (M.O_LOCAL1RATE, 0.12, 1, 600), (M.O_LOCAL2RATE, 0.12, 1, 600)):
            rec[off:off + 6] = r6b(g.maybe(p_, lo, hi))
        # what the host left in the results and the reserved fields before the call
        for off in (11, 17, 35, 155) + (M.O_FEDTAX, M.O_FICATAX, M.O_STATETAX, M.O_SDITAX,
                                        M.O_MEDTAX, M.O_LOCAL1TAX, M.O_LOCAL2TAX):
            if g.rng.random() < 0.3:
                rec[off:off + 6] = r6b(money(g.cents(1, 100000)))
        yield None, "all", rec


CALCS["local taxes"] = (gen_local, 8000)
CALCS["city taxes"] = (gen_city, 10000)
CALCS["county taxes"] = (gen_county, 3000)
CALCS["Maryland"] = (gen_maryland, 8000)
CALCS["combined"] = (gen_combined, 8000)


# ---------------------------------------------------------------- worked figures

def _local_of(code, gross_cents, periods, ex, status="S", date="01/01/2008", state="PA",
              rate_cents=0, index=1):
    eng = M.Engine()
    eng.state(all_record(date=date, code=M.cstr(state, 2), exemptions=99))
    rec = bytearray(M.LOCAL_SIZE)
    rec[0:11] = M.cstr(code, 10)
    rec[11:17] = r6b(money(rate_cents))
    rec[17:23] = r6b(money(gross_cents))
    rec[29:33] = i32b(periods)
    rec[33:37] = i32b(ex)
    rec[37:41] = i32b(index)
    rec[41:43] = M.cstr(status, 1)
    return eng, rec


def _annual_local(code, annual, date):
    """The annual tax of a code for annual wages (one pay period a year)."""
    eng, rec = _local_of(code, int(annual * 100), 1, 0, date=date)
    return eng.local(rec)


def check_worked_figures():
    """The worked figures the withholding rules give, computed by the model: a slip in
    copying the rules shows here before any case runs."""
    def near(v, text):
        return abs(v - Fraction(text)) < Fraction(1, 10 ** 9)
    figures = [
        (_local_of("NYC", 100000, 52, 1), "29.90"),
        (_local_of("5999", 100000, 52, 1), "29.90"),
        (_local_of("YONKERS", 100000, 52, 1), "5.04"),
        (_local_of("PHL", 100000, 52, 0), "42.19"),
        (_local_of("PHN", 100000, 52, 0, date="06/15/2007"), "37.56"),
        (_local_of("PHN", 100000, 52, 0), "37.24"),
        (_local_of("nyc", 100000, 52, 1), "0"),
        (_local_of("NYC ", 100000, 52, 1), "0"),
        (_local_of("NYC", 100000, 0, 1, rate_cents=150), "0"),
        (_local_of("", 123456, 52, 0, rate_cents=150), "18.5184"),
        (_local_of("ALLEGANY", 100000, 52, 0, state="MD"), "0"),
        (_local_of("ALLEGANY", 100000, 52, 0, state="MD", date="12/31/2001"), "28.46"),
    ]
    for (eng, rec), want in figures:
        got = eng.local(rec)
        if not near(got, want):
            raise AssertionError("worked figure %r: model %s, rules %s" % (bytes(rec), got, want))
    for code, annual, date, want in (("YONKERSN", 15000, "01/01/2008", "30.00"),
                                     ("YONKERSN", 8000, "01/01/2008", "20.00"),
                                     ("NYN", 15000, "05/31/2002", "32.50"),
                                     ("NYN", 15000, "06/01/2002", "0")):
        got = _annual_local(code, annual, date)
        if not near(got, want):
            raise AssertionError("worked figure %s %s: model %s, rules %s" % (code, annual, got, want))
    eng = M.Engine()
    eng.set_date(M.cstr("01/01/2008", 10))
    eng.state_code = b"MD"
    got = M.calculate_local_tax(eng, b"ALLEGANY", b"S", 52, money(100000), M.ZERO, 0)
    if not near(got, "82.21"):
        raise AssertionError("Allegany county 2008: model %s, rules 82.21" % got)
    # 40,000 a year in 26 periods: the Real6 nearest to a 26th of it
    rec = all_record(date="06/15/2008", code=M.cstr("MD", 2), exemptions=2, periods=26,
                     gross=M.r6(M.rx(Fraction(40000, 26))))
    got = M.Engine().state(rec)
    if not near(got, "100.24"):
        raise AssertionError("Maryland 2008, 40,000 a year, 2 exemptions: model %s, rules 100.24"
                             % got)


check_worked_figures()
