# Cases of the M to Z frame itself, read into check.py: the codes that owe no
# income tax, codes of the family that name no state, and codes whose length
# byte is 0 but whose first character still sends them to the family (written
# back as "CA", which the family does not know).


def gen_m2z_frame(g, n):
    codes = ["NH", "NV", "MZ", "ZZ", "NA", "OO", "Z", "M"]
    for _ in range(n):
        date = g.date_text(SETDATE_CUTS, lo=1999)
        _, op, rec = state_case(g, g.rng.choice(codes), date)
        if g.rng.random() < 0.2:
            rec[M.O_STCODE:M.O_STCODE + 3] = bytes([0]) + g.rng.choice([b"ME", b"NY", b"WI", b"M "])
        yield date, op, rec


CALCS["M to Z frame"] = (gen_m2z_frame, 600)
