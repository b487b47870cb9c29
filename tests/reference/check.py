#!/usr/bin/env python3
"""Compares the library with the exact-arithmetic model (model.py) bit for bit.

Generates, with a fixed seed, a few thousand cases per calculation: pay dates
on and around every cutover of each rule, amounts in cents of payroll size and
exactly at the thresholds, every filing status and some damaged ones,
exemption counts 0 to 12, 99 and some larger, the usual pay periods and some
zero or negative counts. Most cases of the states from California to Kansas
(sweep_state) take, in turn, each combination of a set of rules (a span of pay
dates), a filing status and an annual amount at a threshold or inside a
bracket, with the whole-cent pay just above that amount or at or just below it.
A local tax depends on the date and the state code that earlier calls left, so
the calls run in the order they were generated, in the library and in the model
alike, and a local case may bring the state call a host makes before it. The
combined calculation has no result: its record after the call is compared.
All cases run through the driver in one batch; each result (its ten extended
bytes) and each record after the call must equal the model's.
Exits non-zero on any difference and prints the first ones with their inputs.
"""

import argparse
import datetime
import decimal
import math
import os
import random
import subprocess
import sys
import time
import types
from collections import OrderedDict
from fractions import Fraction

sys.dont_write_bytecode = True  # leave no cache files in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import model as M  # noqa: E402

SEED = 20080101
TIE_CASES = 250
PERIODS = [1, 4, 12, 24, 26, 52]


# ---------------------------------------------------------------- inputs

def money(cents):
    """Real6 of an amount given in cents, as a host stores it."""
    return M.r6(M.rx(Fraction(cents, 100)))


def r6b(v):
    return M.r6_bytes(v)


def i32b(n):
    return int(n).to_bytes(4, "little", signed=True)


def shift(mmddyyyy, days):
    d = datetime.datetime.strptime(mmddyyyy, "%m/%d/%Y").date() + datetime.timedelta(days=days)
    return d.strftime("%m/%d/%Y")


class Gen:
    def __init__(self, rng):
        self.rng = rng

    def date(self, cutovers, lo=1999, hi=2009):
        """A pay date: a cutover, the day before one, a day after one, or any day."""
        r = self.rng.random()
        if cutovers and r < 0.3:
            return self.rng.choice(cutovers)
        if cutovers and r < 0.55:
            return shift(self.rng.choice(cutovers), -1)
        if cutovers and r < 0.65:
            return shift(self.rng.choice(cutovers), self.rng.randint(1, 40))
        start = datetime.date(lo, 1, 1)
        span = (datetime.date(hi, 12, 31) - start).days
        return (start + datetime.timedelta(days=self.rng.randint(0, span))).strftime("%m/%d/%Y")

    def date_text(self, cutovers, lo=1999, hi=2009):
        """The date as the host writes it: mostly MM/DD/YYYY, some MM/DD/YY, MMDDYY or damaged."""
        d = self.date(cutovers, lo, hi)
        r = self.rng.random()
        if r < 0.06:
            return d[0:6] + d[8:10]
        if r < 0.10:
            return d[0:2] + d[3:5] + d[8:10]
        if r < 0.12 and lo < 2008:
            return self.rng.choice(["", "0", "00/00/0000", "  /  /    ", "1/15/2007", "13/45/1999"])
        return d

    def date_within(self, first, last):
        """A pay date from first to last (MM/DD/YYYY): the first day, the last day or any day."""
        r = self.rng.random()
        if r < 0.25:
            d = first
        elif r < 0.45:
            d = last
        else:
            a = datetime.datetime.strptime(first, "%m/%d/%Y").date()
            b = datetime.datetime.strptime(last, "%m/%d/%Y").date()
            d = (a + datetime.timedelta(days=self.rng.randint(0, (b - a).days))).strftime("%m/%d/%Y")
        r = self.rng.random()
        if r < 0.05:
            return d[0:6] + d[8:10]
        if r < 0.08:
            return d[0:2] + d[3:5] + d[8:10]
        return d

    def cents(self, lo, hi):
        return self.rng.randint(lo, hi)

    def wages(self, periods, annual_hi=200000):
        """Per-period wages in cents, up to about annual_hi a year."""
        p = max(periods, 1)
        r = self.rng.random()
        if r < 0.05:
            return 0
        if r < 0.08:
            return -self.cents(1, 50000)
        hi = annual_hi * 100 // p
        if r < 0.5:
            hi = hi // 4
        return self.cents(1, max(hi, 2))

    def periods(self):
        r = self.rng.random()
        if r < 0.04:
            return self.rng.choice([0, -1])
        return self.rng.choice(PERIODS)

    def exemptions(self, wide=False):
        r = self.rng.random()
        if r < 0.05:
            return 99
        if r < 0.07:
            return -1
        if wide and r < 0.12:
            return self.rng.choice([13, 14, 15, 20, 25, 40, 98, 100, 250])
        return self.rng.randint(0, 12)

    def status(self, letters="SMH"):
        r = self.rng.random()
        if r < 0.8:
            return M.cstr(self.rng.choice(letters), 1)
        if r < 0.88:
            return M.cstr(self.rng.choice("XBmsh"), 1)
        # an empty status that still carries a letter in its character byte
        return bytes([0, ord(self.rng.choice("MSH "))])

    def maybe(self, p, cents_lo, cents_hi):
        return money(self.cents(cents_lo, cents_hi)) if self.rng.random() < p else M.ZERO


# ---------------------------------------------------------------- records

def fica_record(ytd, gross, pretax):
    return bytearray(M.cstr("", 10) + r6b(ytd) + r6b(gross) + r6b(pretax))


def med_record(gross, pretax):
    return bytearray(r6b(gross) + r6b(pretax))


def fed_record(gross, itd, pretax, ea, ep, fa, fp, status, exemptions, periods):
    return bytearray(r6b(gross) + r6b(itd) + r6b(pretax) + r6b(ea) + r6b(ep) + r6b(fa) + r6b(fp)
                     + status + i32b(exemptions) + i32b(periods))


def sdi_record(sdi_code, code, ytd, ytd_sdi, gross, pretax, periods):
    return bytearray(sdi_code + code + r6b(ytd) + r6b(ytd_sdi) + r6b(gross) + r6b(pretax)
                     + i32b(periods))


def eic_record(gross, periods, status):
    return bytearray(r6b(gross) + i32b(periods) + status)


def all_record(**f):
    rec = bytearray(M.ALL_SIZE)
    rec[0:11] = M.cstr(f.get("date", ""), 10)
    for name, off in (("gross", M.O_GROSS), ("ytd", M.O_YTD), ("itd", M.O_ITD),
                      ("pretax", M.O_PRETAX), ("st_ea", M.O_ST_EA), ("st_ep", M.O_ST_EP),
                      ("st_fa", M.O_ST_FA), ("st_fp", M.O_ST_FP), ("fedtax", M.O_FEDTAX),
                      ("ficatax", M.O_FICATAX), ("medtax", M.O_MEDTAX)):
        rec[off:off + 6] = r6b(f.get(name, M.ZERO))
    rec[M.O_PP:M.O_PP + 4] = i32b(f.get("periods", 0))
    rec[M.O_FEDEX:M.O_FEDEX + 4] = i32b(f.get("fedex", 0))
    rec[M.O_STEX:M.O_STEX + 4] = i32b(f.get("exemptions", 0))
    rec[M.O_FEDST:M.O_FEDST + 2] = f.get("fedstatus", M.cstr("S", 1))
    rec[M.O_STST:M.O_STST + 2] = f.get("status", M.cstr("S", 1))
    rec[M.O_STCODE:M.O_STCODE + 3] = f.get("code", M.cstr("", 2))
    rec[M.O_SDICODE:M.O_SDICODE + 3] = f.get("sdicode", M.cstr("", 2))
    rec[183:194] = M.cstr(f.get("local1", ""), 10)
    rec[194:205] = M.cstr(f.get("local2", ""), 10)
    return rec


def describe(op, rec):
    """The inputs of a record, for the report of a difference."""
    def r(off):
        return "%.12g" % M.getr(rec, off)

    def s(off, cap):
        return repr(bytes(rec[off:off + cap + 1]))
    if op == "fica":
        return "YtdWages=%s GrossWages=%s PretaxDeductions=%s" % (r(11), r(17), r(23))
    if op == "med":
        return "GrossWages=%s PretaxDeductions=%s" % (r(0), r(6))
    if op == "fed":
        return ("GrossWages=%s IncomeTaxDeductions=%s PretaxDeductions=%s ExtraAmount=%s "
                "ExtraPercent=%s FixedAmount=%s FixedPercent=%s FilingStatus=%s Exemptions=%d "
                "PayPeriods=%d" % (r(0), r(6), r(12), r(18), r(24), r(30), r(36), s(42, 1),
                                   M.i32(rec, 44), M.i32(rec, 48)))
    if op == "sdi":
        return ("SdiStateCode=%s StateCode=%s YtdWages=%s YtdSdiWages=%s GrossWages=%s "
                "PretaxDeductions=%s PayPeriods=%d" % (s(0, 2), s(3, 2), r(6), r(12), r(18), r(24),
                                                       M.i32(rec, 30)))
    if op == "eic":
        return "GrossWages=%s PayPeriods=%d FilingStatus=%s" % (r(0), M.i32(rec, 6), s(10, 1))
    if op == "local":
        return ("LocalCode=%s LocalRate=%s GrossWages=%s PretaxDeductions=%s PayPeriods=%d "
                "Exemptions=%d LocalIndex=%d FilingStatus=%s"
                % (s(0, 10), r(11), r(17), r(23), M.i32(rec, 29), M.i32(rec, 33), M.i32(rec, 37),
                   s(41, 1)))
    if op == "all":
        return ("TaxDate=%s StateCode=%s SdiStateCode=%s FedStatus=%s StateStatus=%s "
                "GrossWages=%s YtdWages=%s PretaxDeductions=%s IncomeTaxDeductions=%s "
                "PayPeriods=%d FedExemptions=%d StateExemptions=%d FedExtra=%s/%s%% "
                "FedFixed=%s/%s%% StateExtra=%s/%s%% StateFixed=%s/%s%% Local1Code=%s "
                "Local1Rate=%s Local2Code=%s Local2Rate=%s"
                % (s(0, 10), s(M.O_STCODE, 2), s(M.O_SDICODE, 2), s(M.O_FEDST, 1),
                   s(M.O_STST, 1), r(M.O_GROSS), r(M.O_YTD), r(M.O_PRETAX), r(M.O_ITD),
                   M.i32(rec, M.O_PP), M.i32(rec, M.O_FEDEX), M.i32(rec, M.O_STEX),
                   r(M.O_FED_EA), r(M.O_FED_EP), r(M.O_FED_FA), r(M.O_FED_FP), r(M.O_ST_EA),
                   r(M.O_ST_EP), r(M.O_ST_FA), r(M.O_ST_FP), s(183, 10), r(101), s(194, 10),
                   r(107)))
    if op == "state":
        return ("TaxDate=%s StateCode=%s StateStatus=%s GrossWages=%s PretaxDeductions=%s "
                "IncomeTaxDeductions=%s FedTax=%s PayPeriods=%d StateExemptions=%d "
                "StateFixedAmount=%s StateFixedPercent=%s StateExtraAmount=%s StateExtraPercent=%s "
                "YtdWages=%s FicaTax=%s MedTax=%s"
                % (s(0, 10), s(M.O_STCODE, 2), s(M.O_STST, 1), r(M.O_GROSS), r(M.O_PRETAX),
                   r(M.O_ITD), r(M.O_FEDTAX), M.i32(rec, M.O_PP), M.i32(rec, M.O_STEX),
                   r(M.O_ST_FA), r(M.O_ST_FP), r(M.O_ST_EA), r(M.O_ST_EP), r(M.O_YTD),
                   r(M.O_FICATAX), r(M.O_MEDTAX)))
    return rec.hex()


# ---------------------------------------------------------------- case generators
# Each yields (date text or None, call, record), or (date, call, record, calls
# before), where the calls before, (call, record) each, run ahead of the date and
# the call: a state call that leaves the state code a local tax reads.

SETDATE_CUTS = ["01/01/2002", "01/01/2003", "07/01/2003", "01/01/2004", "01/01/2005",
                "01/01/2006", "01/01/2007", "01/01/2008"]
FED_CUTS = ["07/01/2001"] + SETDATE_CUTS
EIC_CUTS = ["01/01/2002", "01/01/2003", "01/01/2004", "01/01/2005", "01/01/2006", "01/01/2007",
            "01/01/2008"]
SDI_CUTS = EIC_CUTS


def gen_fica(g, n):
    for _ in range(n):
        date = g.date_text(SETDATE_CUTS)
        eng = M.Engine()
        eng.set_date(M.cstr(date, 10))
        base_cents = int(eng.ss_base * 100)
        gross = g.cents(0, 1500000)
        pretax = g.cents(0, gross // 5 + 1) if g.rng.random() < 0.5 else 0
        if g.rng.random() < 0.05:
            pretax = gross + g.cents(1, 10000)
        r = g.rng.random()
        if r < 0.15:
            ytd = base_cents - (gross - pretax)  # the period ends exactly at the base
        elif r < 0.25:
            ytd = base_cents + g.rng.choice([0, -1, 1])
        elif r < 0.5:
            ytd = base_cents - g.cents(0, 2 * max(gross - pretax, 1))
        else:
            ytd = g.cents(0, base_cents + 2000000)
        yield date, "fica", fica_record(money(ytd), money(gross), money(pretax))


def gen_med(g, n):
    for _ in range(n):
        gross = g.cents(-10000, 5000000) if g.rng.random() < 0.1 else g.cents(0, 1500000)
        pretax = g.cents(0, abs(gross) + 1000) if g.rng.random() < 0.4 else 0
        yield None, "med", med_record(money(gross), money(pretax))


def gen_fed(g, n):
    for _ in range(n):
        date = g.date_text(FED_CUTS, lo=2000)
        eng = M.Engine()
        eng.set_date(M.cstr(date, 10))
        periods = g.periods()
        ex = g.exemptions()
        status = g.status("SMMH")
        p = max(periods, 1)
        gross = g.wages(periods, annual_hi=450000)
        itd = pretax = 0
        if g.rng.random() < 0.3:
            pretax = g.cents(0, max(gross, 0) // 4 + 1)
        if g.rng.random() < 0.3:
            itd = g.cents(0, max(gross, 0) // 4 + 1)
        if g.rng.random() < 0.04:
            pretax = max(gross, 0) + g.cents(1, 10000)  # deductions above the wages
        if g.rng.random() < 0.25 and 0 <= ex < 99:
            # annual taxable wages exactly at a threshold, or a cent either side
            single, married = eng.fed_tables()
            table = married if status[1:2] == b"M" else single
            t = g.rng.choice(table[1:])[0]
            cents = (t + eng.allowance * ex) * 100 / p + itd + g.rng.choice([0, 0, 0, 1, -1])
            if cents.denominator == 1:
                gross, pretax = int(cents), 0
        ea = g.maybe(0.15, 1, 20000)
        ep = g.maybe(0.15, 1, 2500)
        fa = g.maybe(0.07, 1, 50000)
        fp = g.maybe(0.07, 1, 3000)
        yield date, "fed", fed_record(money(gross), money(itd), money(pretax), ea, ep, fa, fp,
                                      status, ex, periods)


def gen_eic(g, n):
    for _ in range(n):
        date = g.date_text(EIC_CUTS, lo=2000)
        eng = M.Engine()
        eng.set_date(M.cstr(date, 10))
        periods = g.periods()
        status = g.status("SMHWSMHW")
        p = max(periods, 1)
        gross = g.wages(periods, annual_hi=40000)
        row = M.dated(eng.eff, M.EIC_CHAIN, M.EIC_OLDEST).get(M.cstr_text(status, 1))
        if row and g.rng.random() < 0.3:
            cents = g.rng.choice(row[:2]) * 100 / p + g.rng.choice([0, 0, 1, -1])
            if cents.denominator == 1:
                gross = int(cents)
        yield date, "eic", eic_record(money(gross), periods, status)


SDI_CODES = ["AK", "CA", "NJ", "RI", "PA", "PR", "HI", "NY"]


def gen_sdi(g, n):
    for _ in range(n):
        date = g.date_text(SDI_CUTS, lo=2000)
        eng = M.Engine()
        eng.set_date(M.cstr(date, 10))
        r = g.rng.random()
        code = M.cstr(g.rng.choice(SDI_CODES), 2)
        if r < 0.55:
            sdi_code, state_code = code, M.cstr(g.rng.choice(["NY", "TX", "CA", "MD"]), 2)
        elif r < 0.7:
            sdi_code, state_code = M.cstr(g.rng.choice(["", "  ", " "]), 2), code
        elif r < 0.8:
            sdi_code = M.cstr(g.rng.choice(["", "  "]), 2)
            state_code = M.cstr(g.rng.choice(["", "  ", " "]), 2)
        elif r < 0.9:
            sdi_code = M.cstr(g.rng.choice(["TX", "ca", "C", "FL", "N"]), 2)
            state_code = M.cstr("CA", 2)
        else:
            sdi_code = M.cstr(g.rng.choice(["", "  "]), 2)
            state_code = M.cstr(g.rng.choice(["ny", "N", "TX"]), 2)
        periods = g.periods()
        p = max(periods, 1)
        gross = g.wages(periods, annual_hi=150000)
        pretax = g.cents(0, max(gross, 0) // 5 + 1) if g.rng.random() < 0.4 else 0
        if g.rng.random() < 0.04:
            pretax = max(gross, 0) + g.cents(1, 5000)
        effective = sdi_code if not M.is_blank(M.cstr_text(sdi_code, 2)) else (
            state_code if not M.is_blank(M.cstr_text(state_code, 2)) else M.cstr("CA", 2))
        key = M.cstr_text(effective, 2)
        base_cents = 5000000
        if key in M.SDI:
            chain, oldest = M.SDI[key]
            base_cents = int(M.dated(eng.eff, chain, oldest)[0] * 100)
        rr = g.rng.random()
        if rr < 0.15:
            ytd = base_cents + g.rng.choice([0, -1, 1, -100000])
        elif rr < 0.5:
            ytd = max(base_cents - g.cents(0, 2 * max(gross - pretax, 1)), 0)
        else:
            ytd = g.cents(0, min(base_cents, 20000000) + 100000)
        ytd_sdi = ytd
        if g.rng.random() < 0.3:
            ytd_sdi = max(ytd + g.cents(-200000, 200000), 0)
        if g.rng.random() < 0.1 and gross > pretax:
            ytd_sdi = base_cents - (gross - pretax)  # reaches the base exactly
        yield date, "sdi", sdi_record(sdi_code, state_code, money(ytd), money(ytd_sdi), money(gross),
                                      money(pretax), periods)


def gen_entry(g, n):
    """The state entry: exempt marker, no wages, overrides, extras, codes without a formula."""
    # first character outside A to Z, or an A to L code that names no state
    no_formula = ["  ", "1A", "al", "ca", "@A", "[L", "AA", "LZ", "A", "", "BZ", "EE"]
    formula = ["AR", "KY", "ID", "LA", "AK", "CA", "CO", "CT", "DE", "DC", "FL", "FR", "GA", "HI",
               "IL", "IN", "IA", "KS"]
    for _ in range(n):
        date = g.date_text(SETDATE_CUTS, lo=2000)
        periods = g.periods()
        code = g.rng.choice(no_formula if g.rng.random() < 0.6 else formula)
        gross = g.wages(periods, annual_hi=150000)
        r = g.rng.random()
        ex = 99 if r < 0.12 else g.exemptions()
        f = dict(date=date, periods=periods, exemptions=ex, status=g.status(),
                 code=M.cstr(code, 2), gross=money(gross))
        if g.rng.random() < 0.3:
            f["pretax"] = money(g.cents(0, max(gross, 0) // 3 + 1))
        f["st_fa"] = g.maybe(0.2, -500, 20000)
        f["st_fp"] = g.maybe(0.2, -100, 1500)
        f["st_ea"] = g.maybe(0.35, -500, 20000)
        f["st_ep"] = g.maybe(0.35, -100, 1500)
        yield date, "state", all_record(**f)


def pay_near(annual_cents, p, side):
    """Whole cents of one period whose annual amount is just above annual_cents (side > 0),
    or at it or just below (side < 0): the nearest amounts a pay of whole cents reaches."""
    return annual_cents // p + (1 if side > 0 else 0)


def state_case(g, code, date, cuts_annual=None, fedtax=False, status=None, ex=None, periods=None,
               annual_hi=250000, near=None):
    """A state record for `code`; with cuts_annual, the annual wages are set to one of them;
    with near (annual cents, side), next to that amount (less the annual federal tax)."""
    periods = g.periods() if periods is None else periods
    p = max(periods, 1)
    ex = g.exemptions() if ex is None else ex
    status = g.status() if status is None else status
    # a third of the cases with the low wages where the lower brackets apply
    gross = g.wages(periods, annual_hi=annual_hi if g.rng.random() < 0.67 else annual_hi // 5)
    pretax = itd = 0
    if g.rng.random() < 0.25:
        pretax = g.cents(0, max(gross, 0) // 4 + 1)
    if g.rng.random() < 0.25:
        itd = g.cents(0, max(gross, 0) // 4 + 1)
    if g.rng.random() < 0.03:
        itd = max(gross, 0) + g.cents(1, 1000)
    if cuts_annual and g.rng.random() < 0.35:
        target = Fraction(g.rng.choice(cuts_annual)) * 100 + g.rng.choice([0, 0, 1, -1])
        cents = target / p
        if cents.denominator == 1:
            gross, pretax, itd = int(cents), 0, 0
    fed = 0
    if near is not None:
        gross, pretax, itd = pay_near(near[0], p, near[1]), 0, 0
    if fedtax:
        annual = max(gross, 0) * p
        fed = g.cents(0, annual // 4 // p + 1) if g.rng.random() < 0.9 else 0
        if near is not None:
            gross += fed
    f = dict(date=date, periods=periods, exemptions=ex, status=status, code=M.cstr(code, 2),
             gross=money(gross), pretax=money(pretax), itd=money(itd))
    if fedtax:
        f["fedtax"] = money(fed)
    if g.rng.random() < 0.05:
        f["st_ea"] = money(g.cents(1, 5000))
    elif g.rng.random() < 0.05:
        f["st_ep"] = money(g.cents(1, 500))
    return date, "state", all_record(**f)


def gen_arkansas(g, n):
    cuts = [2000 + t for t in (0, 3000, 6000, 9000, 15000, 25000)] + [2000 + t + 20 * e
                                                                       for t in (3000, 9000)
                                                                       for e in (1, 2)]
    for _ in range(n):
        yield state_case(g, "AR", g.date_text(SETDATE_CUTS), cuts, annual_hi=120000)


def gen_alabama(g, n):
    cuts = [20000, 30000, 100000, 19999, 20500, 25000, 29500, 3500, 5000, 7500]
    for _ in range(n):
        date = g.date_text(["01/01/2007"], lo=2004)
        yield state_case(g, "AL", date, cuts, fedtax=True, status=g.status("SMHSMHX"))


def gen_arizona(g, n):
    for _ in range(n):
        date = g.date_text(["01/01/2002"], lo=2000, hi=2004)
        r = g.rng.random()
        ex = g.rng.choice([0, 5, 10, 16, 17, 18, 19, 20, 25, 30, 98, 99, 100, -1]) if r < 0.7 else None
        yield state_case(g, "AZ", date, [15000], fedtax=True, ex=ex)


def gen_idaho(g, n):
    cuts_dates = ["01/01/2005", "07/01/2004", "01/01/2001"]
    for _ in range(n):
        date = g.date_text(cuts_dates, lo=2000, hi=2008)
        eng = M.Engine()
        eng.set_date(M.cstr(date, 10))
        ex = g.exemptions()
        allow = M.dated(eng.eff, M.ID_ALLOWANCE, 2750)
        rows = []
        for cut, m, s in M.ID_TABLES:
            if eng.after(cut):
                rows = m + s
                break
        else:
            rows = M.ID_OLDEST[0] + M.ID_OLDEST[1]
        cuts = [int(t[0]) + ex * allow for t in rows[1:9] if t[0] < M.A2L_SENTINEL] if 0 <= ex < 99 else None
        yield state_case(g, "ID", date, cuts, ex=ex, annual_hi=120000)


def gen_kentucky(g, n):
    cuts_dates = ["09/01/2005", "01/01/2007", "01/01/2006", "01/01/2005", "01/01/2004", "01/01/2001"]
    for _ in range(n):
        date = g.date_text(cuts_dates, lo=2000, hi=2008)
        eng = M.Engine()
        eng.set_date(M.cstr(date, 10))
        ded = M.dated(eng.eff, M.KY_DEDUCTION, 1500)
        cuts = [ded + t for t in (1, 3000, 4000, 5000, 8000, 75000)]
        yield state_case(g, "KY", date, cuts, annual_hi=150000)


def gen_louisiana(g, n):
    cuts = [12500, 25000, 30000, 4500, 9000, 13500]
    for _ in range(n):
        date = g.date_text(["01/01/2003"], lo=2001, hi=2005)
        yield state_case(g, "LA", date, cuts, status=g.status("SMSMX"))


def status_text(status):
    return M.cstr_text(status, 1)


def years(first, last):
    """Spans of pay dates: (first day, last day) of each year from first to last."""
    return [("01/01/%d" % y, "12/31/%d" % y) for y in range(first, last + 1)]


def sweep_state(code, spans, cuts, letters, aim=0.6, lo=1999, hi=2009, fedtax=False,
                annual_hi=150000, periods=None, fed=None, few=(0, 0, 1, 2)):
    """Cases of one state. Most take, in turn, the next of every combination of a span of
    pay dates (one set of rules), a status, one of the annual amounts that `cuts(eng,
    exemptions, status)` gives (thresholds and amounts inside the brackets) and a side
    of it; the others are any case of the state, a third of them on any threshold.
    The aimed cases take half the time one of the small exemption counts `few`, and
    their pay periods from `periods` (a state that rounds to whole dollars shows a
    cell's error mostly with few periods). With `fed`, the period's federal tax:
    fed(g, eng, periods) gives it in cents and the annual cents the state then takes
    off the wages."""
    periods = periods or PERIODS
    date_cuts = [first for first, _ in spans[1:]]

    def gen(g, n):
        combos = []
        for i, (first, _) in enumerate(spans):
            eng = M.Engine()
            eng.set_date(M.cstr(first, 10))
            for st in letters:
                k = len(cuts(eng, 0, M.cstr(st, 1)))
                combos += [(i, st, c, side) for c in range(k) for side in (1, -1)]
        g.rng.shuffle(combos)
        taken = 0
        for _ in range(n):
            eng = M.Engine()
            if g.rng.random() < aim:
                i, st, c, side = combos[taken % len(combos)]
                taken += 1
                date = g.date_within(*spans[i])
                eng.set_date(M.cstr(date, 10))
                r = g.rng.random()
                ex = (g.rng.choice(list(few)) if r < 0.5 else g.rng.randint(0, 12) if r < 0.9
                      else g.rng.choice([13, 20, 40, 98, -1]))
                status = M.cstr(st, 1)
                p = g.rng.choice(periods)
                amounts = cuts(eng, ex, status)
                annual = max(int(round(Fraction(amounts[c % len(amounts)]) * 100)), 0)
                fed_cents, off = fed(g, eng, p) if fed else (0, 0)
                date, op, rec = state_case(g, code, date, status=status, ex=ex, periods=p, fedtax=fedtax,
                                           near=(annual + off, side))
                if fed:
                    rec[M.O_FEDTAX:M.O_FEDTAX + 6] = r6b(money(fed_cents))
                yield date, op, rec
            else:
                date = g.date_text(date_cuts, lo=lo, hi=hi)
                eng.set_date(M.cstr(date, 10))
                ex = g.exemptions(wide=True)
                status = g.status(letters + "X")
                amounts = [t for t in cuts(eng, ex, status) if t >= 0] if ex != 99 else None
                yield state_case(g, code, date, amounts, status=status, ex=ex,
                                 fedtax=fedtax or fed is not None, annual_hi=annual_hi)
    return gen


def _row_cuts(rows, offset, extra=()):
    """The thresholds of a table, the middle of each bracket and an amount above the top
    one, as annual wages with `offset` taken off before the table applies."""
    ts = [t[0] for t in rows[1:] if t[0] < M.A2L_SENTINEL]
    inside = [(a + b) / 2 for a, b in zip([Fraction(0)] + ts, ts)] + [ts[-1] * Fraction(13, 10)]
    return [offset + t for t in ts + inside] + [offset + x for x in extra]


def _ca_cuts(eng, ex, status):
    lim1, lim2, sd1, sd2, _ = M.dated(eng.eff, M.CA_SCALARS, M.CA_SCALARS_OLDEST)
    st = status_text(status)
    group1 = st == b"S" or (ex <= 1 and st != b"H")
    lim, sd = (lim1, sd1) if group1 else (lim2, sd2)
    letter = chr(status[1])
    rows = M.dated(eng.eff, M.CA_TABLES, M.CA_OLDEST)[letter if letter in ("M", "H") else "S"]
    # the low-income limit three times over: only its neighbourhood shows whether it is right
    extra = [lim - sd] * 3 + [1]
    if not group1 and eng.after("01/01/2003") and not eng.after("01/01/2004"):
        extra += [19865 - sd, 19875 - sd]  # the state's published 2003 limit is 19,865
    return _row_cuts(rows, sd, extra)


CA_SPANS = [("01/01/1999", "12/31/2000")] + years(2001, 2007) + [("01/01/2008", "12/31/2009")]


def gen_california(g, n):
    gen = sweep_state("CA", CA_SPANS, _ca_cuts, "SMH")
    for date, op, rec in gen(g, n):
        if g.rng.random() < 0.04:
            # an empty code: the frame writes "CA" back and computes California
            rec[M.O_STCODE:M.O_STCODE + 3] = bytes([0, ord("C"), ord("A")])
            if g.rng.random() < 0.5:
                rec[M.O_STCODE:M.O_STCODE + 3] = bytes([0, ord("L"), 0])
        yield date, op, rec


def _co_cuts(eng, ex, status):
    per, th_m, th_other, _ = M.dated(eng.eff, M.CO_PERIODS, M.CO_OLDEST)
    th = th_m if status_text(status) == b"M" else th_other
    return [ex * per + t for t in (0, th, th + 10, th + 5000, th + 60000)]


CO_SPANS = [("01/01/1999", "12/31/2000"), ("01/01/2001", "12/31/2005"), ("01/01/2006", "12/31/2006"),
            ("01/01/2007", "12/31/2009")]


def _ct_cuts(eng, ex, status):
    st = status_text(status)
    if st == b"H":
        (full, upto, none_above), bands = M.CT_H
    elif st == b"M":
        (full, upto, none_above), bands = M.CT_M
    else:
        (full, upto, none_above), bands = M.dated(eng.eff, M.CT_S, M.CT_S_OLDEST)
    first, _ = M.CT_FIRST.get(st, (10000, 300))
    wide = [(a + b) / 2 for a, b in zip(bands, bands[1:]) if b - a > 1000]
    return ([upto, upto + 500, upto + 1000, upto + 1500, none_above - 500, none_above, first + full,
             bands[-1] * 2] + bands + wide)


CT_SPANS = [("01/01/2000", "12/31/2001"), ("01/01/2002", "06/30/2002"), ("07/01/2002", "02/28/2003"),
            ("03/01/2003", "12/31/2003"), ("01/01/2004", "12/31/2005")]


def _de_cuts(eng, ex, status):
    return _row_cuts(M.DE_ROWS, 6500 if status_text(status) == b"M" else 3250, (1, ex * 110))


def _dc_cuts(eng, ex, status):
    per, rows_s, rows_other = M.dated(eng.eff, M.DC_PERIODS, M.DC_OLDEST)
    rows = rows_s if rows_other is None or status[1:2] == b"S" else rows_other
    return _row_cuts(rows, ex * per, (1,))


DC_SPANS = [("01/01/1999", "12/31/2000"), ("01/01/2001", "12/31/2001"), ("01/01/2002", "12/31/2004")] + \
    years(2005, 2007) + [("01/01/2008", "12/31/2009")]


def _ga_cuts(eng, ex, status):
    deduction = {b"S": ex * 2300 + 2300, b"H": ex * 3000 + 2300,
                 b"M": ex * 3000 + 3000}.get(status_text(status), 0)
    rows = M.GA_MARRIED if status[1:2] in (b"H", b"M") else M.GA_SINGLE
    return _row_cuts(rows, deduction, (1,))


def _hi_cuts(eng, ex, status):
    m, s = M.dated(eng.eff, M.HI_TABLES, M.HI_OLDEST)
    return _row_cuts(m if status[1:2] == b"M" else s, ex * 1040, (1,))


HI_SPANS = [("01/01/1999", "12/31/2000"), ("01/01/2001", "12/31/2001"), ("01/01/2002", "12/31/2006"),
            ("01/01/2007", "12/31/2009")]


def _il_cuts(eng, ex, status):
    st = status_text(status)
    if ex >= 1 and st in (b"S", b"H"):
        off = 2000 + (ex - 1) * 1000
    elif ex == 1 and st == b"M":
        off = 2000
    elif ex >= 2 and st == b"M":
        off = 4000 + (ex - 2) * 1000
    else:
        off = 0
    return [off + 1, off, off + 1000, off + 40000]


def _in_cuts(eng, ex, status):
    return [ex * 1000 + 1, ex * 1000, ex * 1000 + 100, ex * 1000 + 40000]


def _ia_cuts(eng, ex, status):
    if eng.after("04/01/2006"):
        return _row_cuts(M.IA_NEW, 1650 if ex < 2 else 4060, (1, 0))
    return _row_cuts(M.IA_OLD, 1500 if ex < 2 else 3600, (1, 0))


def _ks_cuts(eng, ex, status):
    return _row_cuts(M.KS_MARRIED if status[1:2] == b"M" else M.KS_SINGLE, ex * 2250, (1,))


ALL_DATES = [("01/01/1999", "12/31/2009")]


def gen_no_tax(g, n):
    """Florida and "FR": no income tax, only the extras of the entry."""
    for _ in range(n):
        date = g.date_text(SETDATE_CUTS, lo=1999)
        yield state_case(g, g.rng.choice(["FL", "FR"]), date)


gen_colorado = sweep_state("CO", CO_SPANS, _co_cuts, "SMH")
gen_connecticut = sweep_state("CT", CT_SPANS, _ct_cuts, "SHM", aim=0.75, lo=2000, hi=2005)
gen_delaware = sweep_state("DE", ALL_DATES, _de_cuts, "SMH")
gen_dc = sweep_state("DC", DC_SPANS, _dc_cuts, "SMH")
gen_georgia = sweep_state("GA", ALL_DATES, _ga_cuts, "SMHX", annual_hi=100000)
gen_hawaii = sweep_state("HI", HI_SPANS, _hi_cuts, "SMH")
gen_illinois = sweep_state("IL", ALL_DATES, _il_cuts, "SMHX", annual_hi=100000)
gen_indiana = sweep_state("IN", ALL_DATES, _in_cuts, "SMH", annual_hi=100000)
gen_iowa = sweep_state("IA", [("01/01/2001", "03/31/2006"), ("04/01/2006", "12/31/2008")], _ia_cuts,
                       "SMH", lo=2001, hi=2008, fedtax=True, annual_hi=120000)
gen_kansas = sweep_state("KS", ALL_DATES, _ks_cuts, "SMH", annual_hi=120000)

# Half-cent ties: the cases whose exact per-period amount (in decimal, before any
# rounding) lies exactly on a half cent, or a half dollar where the state rounds to
# whole dollars. There the cent the library returns depends on every Real6 store,
# on the order of the operations and on the extended value of each rate, so these
# cases test the rounding path itself; the random cases above rarely land on one.
# Each search takes a random case and walks one of its amounts cent by cent.
TIE_FIELDS = {"fica": [17, 17, 11], "med": [0, 6], "fed": [0, 0, 12, 24, 36], "sdi": [18, 18, 12],
              "eic": [0], "state": [M.O_GROSS, M.O_GROSS, M.O_FEDTAX, M.O_ST_FP, M.O_ST_EP],
              "local": [17, 17, 23], "all": [M.O_GROSS, M.O_GROSS, M.O_PRETAX, M.O_YTD]}
TIE_WINDOW = 300


def load_exact_model():
    """A second copy of the model that computes in exact decimal arithmetic."""
    mod = types.ModuleType("model_exact")
    mod.EXACT = True
    mod.__file__ = M.__file__
    with open(M.__file__, encoding="utf-8") as f:
        exec(compile(f.read(), M.__file__, "exec"), mod.__dict__)
    return mod


def is_tie(x):
    return x.denominator == 2


def exact_amounts(X, eng, date, op, rec, off, cents, before=()):
    """The values the exact model hands to its rounding routines, with one amount set."""
    for pop, prec in before:
        model_call(eng, pop, bytearray(prec))
    X.exact_reset()
    if date is not None:
        eng.set_date(M.cstr(date, 10))
    work = bytearray(rec)
    X._EXACT_FIELDS[(id(work), off)] = Fraction(cents, 100)
    model_call(eng, op, work)
    return list(X.TIES)


def first_half(a, slope):
    """The first k < TIE_WINDOW where a + slope * k is an odd number of halves."""
    den = a.denominator * slope.denominator // math.gcd(a.denominator, slope.denominator)
    v = a.numerator * (den // a.denominator)
    dv = slope.numerator * (den // slope.denominator)
    for k in range(TIE_WINDOW):
        twice = 2 * (v + dv * k)
        if twice % den == 0 and (twice // den) % 2 == 1:
            return k
    return None


def find_ties(g, X, gen, wanted, max_searches):
    """Up to `wanted` cases of `gen` moved onto a half-cent tie.

    Within one bracket each rounded amount is a linear function of the walked
    amount, so two exact evaluations give the line; the cents where the line
    crosses a half are confirmed by a third evaluation (which fails when a
    threshold lies between)."""
    found = []
    eng = X.Engine()
    for case in gen(g, max_searches):
        if len(found) >= wanted:
            break
        date, op, rec = case[:3]
        before = case[3] if len(case) > 3 else ()
        off = g.rng.choice(TIE_FIELDS[op])
        if off == M.O_FEDTAX and M.getr(rec, off) == 0:
            off = M.O_GROSS
        # Half the searches walk in quarters of a dollar: such an amount is exact in
        # binary, so only the rates and the stores decide on which side of the
        # half cent the library lands.
        step = 25 if g.rng.random() < 0.5 else 1
        start = int(M.getr(rec, off) * 100) - step * g.rng.randint(0, TIE_WINDOW)
        if off != TIE_FIELDS[op][0]:
            start = max(start, 1)  # deductions, rates and tax amounts stay positive
        start -= start % step
        v0 = exact_amounts(X, eng, date, op, rec, off, start, before)
        v1 = exact_amounts(X, eng, date, op, rec, off, start + step, before)
        if not v0 or len(v0) != len(v1):
            continue
        hit = None
        for a, b in zip(v0, v1):
            k = first_half(a, b - a)
            if k is not None:
                hit = start + step * k
                break
        if hit is None or not any(is_tie(x) for x in exact_amounts(X, eng, date, op, rec, off, hit,
                                                                    before)):
            continue
        tied = bytearray(rec)
        tied[off:off + 6] = r6b(money(hit))
        found.append((date, op, tied, before))
    return found


CALCS = OrderedDict([
    ("FICA", (gen_fica, 2000)),
    ("Medicare", (gen_med, 1000)),
    ("federal", (gen_fed, 4000)),
    ("EIC", (gen_eic, 2500)),
    ("SDI", (gen_sdi, 3000)),
    ("state entry", (gen_entry, 2000)),
    ("Arkansas", (gen_arkansas, 1500)),
    ("Alabama", (gen_alabama, 2500)),
    ("Arizona", (gen_arizona, 1500)),
    ("California", (gen_california, 5000)),
    ("Colorado", (gen_colorado, 1500)),
    ("Connecticut", (gen_connecticut, 4500)),
    ("Delaware", (gen_delaware, 1200)),
    ("District of Col.", (gen_dc, 2000)),
    ("FL and FR", (gen_no_tax, 300)),
    ("Georgia", (gen_georgia, 1200)),
    ("Hawaii", (gen_hawaii, 1500)),
    ("Idaho", (gen_idaho, 2000)),
    ("Illinois", (gen_illinois, 1000)),
    ("Indiana", (gen_indiana, 800)),
    ("Iowa", (gen_iowa, 2000)),
    ("Kansas", (gen_kansas, 1000)),
    ("Kentucky", (gen_kentucky, 1500)),
    ("Louisiana", (gen_louisiana, 2500)),
])


def _read_parts():
    """The case generators of the M to Z states, in the files check_*.py beside this
    one, read into this module; each adds its calculations to CALCS."""
    here = os.path.dirname(os.path.abspath(__file__))
    for name in sorted(os.listdir(here)):
        if name.startswith("check_") and name.endswith(".py"):
            path = os.path.join(here, name)
            with open(path, encoding="utf-8") as f:
                exec(compile(f.read(), path, "exec"), globals())


_read_parts()


# ---------------------------------------------------------------- the comparison

def model_call(eng, op, rec):
    if op == "fica":
        return eng.fica(rec)
    if op == "med":
        return eng.med(rec)
    if op == "fed":
        return eng.fed(rec)
    if op == "sdi":
        return eng.sdi(rec)
    if op == "eic":
        return eng.eic(rec)
    if op == "state":
        return eng.state(rec)
    if op == "local":
        return eng.local(rec)
    if op == "all":
        return eng.all_tax(rec)  # no result: the record is compared
    raise ValueError(op)


def add_case(cases, name, case):
    """A generated case into the list of calls: the calls before it, then the call."""
    date, op, rec = case[:3]
    for pop, prec in (case[3] if len(case) > 3 else ()):
        cases.append((name + ", " + pop + " before", None, pop, prec))
    cases.append((name, date, op, rec))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--driver", required=True, help="path of levycalc_reference_driver")
    ap.add_argument("--emulator", action="append", default=[], metavar="WORD",
                    help="a word of the command that runs the driver (a cross build's emulator), in order")
    ap.add_argument("--scale", type=float, default=1.0, help="multiply every case count")
    ap.add_argument("--show", type=int, default=5, help="differences shown per calculation")
    args = ap.parse_args()
    started = time.time()

    rng = random.Random(SEED)
    g = Gen(rng)
    X = load_exact_model()
    cases = []
    # First, calls made before any T1SetDate: no wage base yet, the oldest tables
    # and an allowance of 0.
    # The local taxes come last: no state code is known yet either.
    for name, gen in (("FICA", gen_fica), ("federal", gen_fed), ("EIC", gen_eic), ("SDI", gen_sdi),
                      ("local taxes", gen_local)):
        for case in gen(g, 15):
            cases.append((name, None, case[1], case[2]))
    ties = OrderedDict()
    for name, (gen, count) in CALCS.items():
        for case in gen(g, max(1, int(count * args.scale))):
            add_case(cases, name, case)
        wanted = max(1, int(TIE_CASES * args.scale))
        found = find_ties(g, X, gen, wanted, 5 * wanted)
        ties[name] = len(found)
        for case in found:
            add_case(cases, name, case)

    lines = []
    for _, date, op, rec in cases:
        if date is not None:
            lines.append("date " + M.cstr(date, 10).hex())
        lines.append(op + " " + rec.hex())
    proc = subprocess.run(args.emulator + [args.driver], input="\n".join(lines) + "\n", capture_output=True,
                          text=True, check=False)
    if proc.returncode != 0:
        sys.stderr.write(proc.stderr)
        print("driver failed with exit code %d" % proc.returncode)
        return 2
    answers = [a for a in proc.stdout.splitlines() if a != "-"]
    if len(answers) != len(cases):
        print("driver gave %d answers for %d cases" % (len(answers), len(cases)))
        return 2

    eng = M.Engine()
    # each calculation, followed by the calls made ahead of its cases
    names = set(name for name, _, _, _ in cases)
    counts = OrderedDict()
    for name in CALCS:
        counts[name] = [0, 0]
        for before in sorted(n for n in names if n.startswith(name + ", ")):
            counts[before] = [0, 0]
    shown = {name: 0 for name in counts}
    for (name, date, op, rec), answer in zip(cases, answers):
        before = bytes(rec)
        if date is not None:
            eng.set_date(M.cstr(date, 10))
        after = bytearray(rec)
        context = "CurrentStateCode=%r EffectiveDate=%r" % (eng.state_code, eng.eff)
        result = model_call(eng, op, after)
        want = "" if result is None else M.ext_bytes(result).hex()
        got, got_rec = answer.split(" ")
        counts[name][0] += 1
        if want == got and after.hex() == got_rec:
            continue
        counts[name][1] += 1
        if shown[name] < args.show:
            shown[name] += 1
            print("MISMATCH %s: date=%r %s %s" % (name, date, op, describe(op, before)))
            if op == "local":
                print("  before the call: " + context)
            print("  model   %s  %s" % (want, value_text(want)))
            print("  library %s  %s" % (got, value_text(got)))
            for lo, hi in differing_ranges(bytes(after), bytes.fromhex(got_rec)):
                print("  record bytes %d..%d after the call: model %s, library %s"
                      % (lo, hi - 1, after[lo:hi].hex(), bytes.fromhex(got_rec)[lo:hi].hex()))

    total = bad = 0
    width = max(16, max(len(name) for name in counts))
    for name, (n, nbad) in counts.items():
        print("%-*s %6d cases (%3d on a half-cent tie)  %4d mismatches"
              % (width, name, n, ties.get(name, 0), nbad))
        total += n
        bad += nbad
    print("%-*s %6d cases (%3d on a half-cent tie)  %4d mismatches  (%.1f s)"
          % (width, "all", total, sum(ties.values()), bad, time.time() - started))
    return 1 if bad else 0


def differing_ranges(a, b):
    """The [lo, hi) byte ranges where two records differ."""
    out = []
    i = 0
    while i < len(a):
        if a[i] != b[i]:
            j = i
            while j < len(a) and a[j] != b[j]:
                j += 1
            out.append((i, j))
            i = j
        else:
            i += 1
    return out


def value_text(hex10):
    """The decimal value of ten extended bytes."""
    if not hex10:
        return "(no result)"
    b = bytes.fromhex(hex10)
    m = int.from_bytes(b[0:8], "little")
    se = int.from_bytes(b[8:10], "little")
    if m == 0:
        return "0"
    v = Fraction(m) * Fraction(2) ** ((se & 0x7FFF) - 16383 - 63)
    if se & 0x8000:
        v = -v
    with decimal.localcontext() as ctx:
        ctx.prec = 30
        return str(decimal.Decimal(v.numerator) / decimal.Decimal(v.denominator))


if __name__ == "__main__":
    sys.exit(main())
