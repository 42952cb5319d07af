#!/usr/bin/env python3
"""Every number velmora-solid prints, digit by digit, against a reference
worked out here with mpmath: digits_test.py VELMORA_SOLID CASE, or --list.

A printed digit is true when the reference lies within half a unit of the
last printed digit. A bare 0 is true where the reference is below what its
neighbours' accuracy shows: for a sum, rounding noise; for an error in per
cent, under 1e-10 points or the integral's own uncertainty.
"""
import re
import shlex
import subprocess
import sys

LESSON = "1,2,3,7,10,100,1000,100000"
ROWS = "1,2,3,10,99,1000,100000"
RULES = ("frustums", "centered", "minimum", "left", "right", "midpoint", "trapezoid")

LINE_WIDTH = 120
# An error in per cent is right to 1e-10 points at best; a sum that far
# below the size of its terms is what rounding leaves of 0.
ZERO_ERROR = 1e-10
SUM_NOISE = 1e-12


class Case:
    def __init__(self, command, rules=(None,), breaks=()):
        self.command = command
        self.rules = rules  # each a run with --mode; None: the command's own
        self.breaks = breaks  # where the integrand has a kink, for mpmath.quad


CASES = {
    "reciprocal": Case("table --function 1/x --interval 1,3 --cylinders " + LESSON),
    "washers_of_sine": Case('table --function 2 --inner "1+sin(x)" --interval 0,pi --mode left --cylinders ' + LESSON),
    # Every rule is exact for a constant: 90 pi, and an error of 0.
    "constant_left": Case("volume --function 3 --interval 0,10 --mode left --cylinders 100000"),
    "constant_frustums": Case("volume --function 2 --interval 0,5 --cylinders 100000"),
    "bell": Case('table --function "exp(-x^2)" --interval 0,2 --cylinders 1000,100000', ("left", "right")),
    # cos(pi/2) = 0: the sum at C = 1 is 0, whatever the double nearest pi/2
    # makes of it.
    "cosine_zero_sum": Case('table --function "cos(x)" --interval -pi/2,pi/2 --cylinders 1,2,10'),
    "sine_shells_right": Case('table --axis y --function "sin(x)" --interval 0,pi --mode right --cylinders 1'),
    "exponential_huge": Case('volume --function "exp(x)" --interval 0,80 --cylinders 10'),
    "constant_million": Case("volume --function 1e6 --interval 0,1e6"),
    "constant_tiny": Case("volume --function 1e-30 --interval 0,1"),
    # The viewer's ball, whose integral is printed in closed form.
    "ball": Case('table --function "sqrt(|1-x*x|)" --cylinders ' + ROWS, RULES),
    "washers_root_square": Case('table --function "sqrt(x)" --inner "x^2" --interval 0,1 --sections 7,64 '
                                '--cylinders ' + ROWS, RULES),
    "shells_parabola": Case('table --axis y --function "x-x^2" --interval 0,1 --cylinders ' + ROWS, RULES),
    # |sin - cos| turns at pi/4, a slice end at even counts.
    "shells_between_sine_cosine": Case('table --axis y --function "sin(x)" --inner "cos(x)" --interval 0,pi/2 '
                                       '--cylinders 1,2,3,10,100', ("frustums", "midpoint", "minimum"), ("pi/4",)),
    # Lines off the axes, on each side of the region.
    "washers_about_line_above": Case('table --function x --inner "x^2" --interval 0,1 --axis y=2 --cylinders 1,2,3,10,99',
                                     RULES),
    "washers_about_line_touching": Case('table --function "sqrt(x)" --interval 0,1 --axis y=1 --cylinders 1,2,10,1000',
                                        ("frustums", "midpoint", "right")),
    "shells_about_line_left": Case('table --function x --inner "x^2" --interval 0,1 --axis x=-1 --cylinders 1,2,3,10,99',
                                   RULES),
    "shells_about_line_right": Case('volume --function "x^2" --interval 0,1 --axis x=pi/2 --mode left --cylinders 7'),
}

# The viewer's profiles by the names the tool takes, as expressions.
PROFILES = {"|x|": "abs(x)", "x*x": "x*x", "sqrt(|1-x*x|)": "sqrt(abs(1-x*x))", "sqrt(|x|)": "sqrt(abs(x))"}

mp = mpf = mpmath = None  # imported in main: --list runs without mpmath


# ---------------------------------------------------------------- checks

passed = failed = 0


def check(what, ok):
    global passed, failed
    print(("ok - " if ok else "not ok - ") + what)
    if ok:
        passed += 1
    else:
        failed += 1
    return ok


def show(x, digits=15):
    return "none" if x is None else mpmath.nstr(x, digits)


# ------------------------------------------------------------ the setting

def python_of(text):
    """muparser's text as Python on mpmath: ^ is **, and each literal exact."""
    text = PROFILES.get(text, text).replace("^", "**")
    return re.sub(r"(?<![\w.])(\d+\.?\d*|\.\d+)([eE][-+]?\d+)?", lambda m: "mpf('%s')" % m.group(0), text)


def names():
    return {"__builtins__": {}, "mpf": mpf, "pi": mpmath.pi, "e": mpmath.e, "abs": mpmath.fabs,
            "sqrt": mpmath.sqrt, "sin": mpmath.sin, "cos": mpmath.cos, "tan": mpmath.tan, "exp": mpmath.exp}


def curve(text):
    return eval("lambda x: " + python_of(text), names())


def constant(text):
    return mpf(eval(python_of(text), names()))


def split_interval(text):
    depth = 0
    for i, c in enumerate(text):
        depth += c == "("
        depth -= c == ")"
        if c == "," and depth == 0:
            return text[:i], text[i + 1:]
    raise ValueError("no comma in --interval " + text)


def counts(text):
    out = []
    for part in text.split(","):
        first, _, last = part.partition("-")
        out += list(range(int(first), int(last or first) + 1))
    return out


def options_of(argv):
    taking = {"--function", "--inner", "--interval", "--axis", "--mode", "--cylinders", "--sections"}
    options, i = {"command": argv[0]}, 1
    while i < len(argv):
        if argv[i] in taking:
            options[argv[i]] = argv[i + 1]
            i += 2
        else:
            options[argv[i]] = True
            i += 1
    return options


def share(S):
    """The drawn solid's part of the sum: an S-gon's area over its circle's."""
    S = mpf(S)
    return S * mpmath.sin(2 * mpmath.pi / S) / (2 * mpmath.pi)


def percent(value, exact):
    return (value - exact) / exact * 100


def order(e0, e1, C0, C1):
    """p = ln(|e0/e1|) / ln(C1/C0); none where an error is 0."""
    tiny = mpf(10) ** (10 - mp.dps)
    if abs(e0) <= tiny or abs(e1) <= tiny:
        return None
    return mpmath.log(abs(e0 / e1)) / mpmath.log(mpf(C1) / C0)


STEPS = {
    "centered": lambda left, middle, right: (left + right) / 2,
    "minimum": lambda left, middle, right: min(left, right),
    "left": lambda left, middle, right: left,
    "right": lambda left, middle, right: right,
    "midpoint": lambda left, middle, right: middle,
}


class Solid:
    """The rules' sums and the integral by their definitions, in mpf at the
    precision in force when it is made."""

    def __init__(self, options, breaks=()):
        self.f = curve(options.get("--function", "|x|"))
        self.g = curve(options["--inner"]) if "--inner" in options else None
        a, b = split_interval(options.get("--interval", "-1,1"))
        self.a, self.b = constant(a), constant(b)
        # x is y = 0, y is x = 0; else "y=K" or "x=H".
        axis = options.get("--axis", "x")
        self.shells = axis[0] == "x" and axis != "x" or axis == "y"
        self.at = constant(axis[2:]) if len(axis) > 2 else mpf(0)
        self.breaks = [constant(t) for t in breaks]
        self.slices = {}
        self.sums = {}
        self._integral = None

    def reach(self, x):
        """(outer, inner) radius for disks and washers; (height, 0) for shells."""
        f = self.f(x)
        g = self.g(x) if self.g else mpf(0)
        if self.shells:
            return abs(f - g), mpf(0)
        u, v = abs(f - self.at), abs(g - self.at)
        return max(u, v), min(u, v)

    def points(self, C, middles):
        """The slice ends ((C-i) a + i b)/C, and the middles when asked for,
        with the reach at each: mpmath is slow, so each once per count."""
        s = self.slices.get(C)
        if s is None:
            x = [((C - i) * self.a + i * self.b) / C for i in range(C + 1)]
            s = self.slices[C] = {"x": x, "ends": [self.reach(t) for t in x]}
            # A shell's radii, from its axis.
            s["radii"] = [abs(t - self.at) for t in x] if self.shells else x
        if middles and "middles" not in s:
            x = s["x"]
            s["middles"] = [self.reach((x[i] + x[i + 1]) / 2) for i in range(C)]
        return s

    def sum(self, rule, C):
        """The rule's sum over C slices, and the size of its terms, against
        which rounding noise is measured."""
        key = (rule, C)
        if key in self.sums:
            return self.sums[key]
        s = self.points(C, rule == "midpoint")
        x, ends = s["radii"], s["ends"]
        h = (self.b - self.a) / C
        pi = +mpmath.pi
        # Outer and inner parts apart, each not below 0: the sum is their
        # difference, the size of its terms their sum.
        if rule in STEPS:
            step = STEPS[rule]
            middles = s.get("middles") or ends  # unread but for midpoint
            R = [step(ends[i][0], middles[i][0], ends[i + 1][0]) for i in range(C)]
            if self.shells:
                # pi (x1^2 - x0^2) h_i a shell.
                outer = [(x[i] + x[i + 1]) * R[i] for i in range(C)]
                inner, k = [], pi * h
            else:
                r = [step(ends[i][1], middles[i][1], ends[i + 1][1]) for i in range(C)]
                outer = [t * t for t in R]
                inner, k = [t * t for t in r], pi * h
        elif rule == "frustums":
            if self.shells:
                # 2 pi x times the chord from H0 to H1, integrated over the slice.
                outer = [ends[i][0] * (2 * x[i] + x[i + 1]) + ends[i + 1][0] * (x[i] + 2 * x[i + 1]) for i in range(C)]
                inner = []
            else:
                outer = [ends[i][0] ** 2 + ends[i][0] * ends[i + 1][0] + ends[i + 1][0] ** 2 for i in range(C)]
                inner = [ends[i][1] ** 2 + ends[i][1] * ends[i + 1][1] + ends[i + 1][1] ** 2 for i in range(C)]
            k = pi * h / 3
        elif rule == "trapezoid":
            if self.shells:
                # h (2 pi x0 H0 + 2 pi x1 H1) / 2
                outer = [x[i] * ends[i][0] + x[i + 1] * ends[i + 1][0] for i in range(C)]
                inner, k = [], pi * h
            else:
                outer = [ends[i][0] ** 2 + ends[i + 1][0] ** 2 for i in range(C)]
                inner = [ends[i][1] ** 2 + ends[i + 1][1] ** 2 for i in range(C)]
                k = pi * h / 2
        else:
            raise ValueError("no rule " + rule)
        o, n = mpmath.fsum(outer), mpmath.fsum(inner)
        self.sums[key] = k * (o - n), k * (o + n)
        return self.sums[key]

    def integral(self):
        """pi (R^2 - r^2) or 2 pi |x - H| |f - g| by mpmath.quad, split where it
        bends, and quad's own estimate of its error."""
        if self._integral is None:
            g = self.g or (lambda x: 0)
            if self.shells:
                integrand = lambda x: 2 * mpmath.pi * abs(x - self.at) * abs(self.f(x) - g(x))
            else:
                integrand = lambda x: mpmath.pi * abs((self.f(x) - self.at) ** 2 - (g(x) - self.at) ** 2)
            # quad stops at an absolute error of 10^-dps: an integrand of
            # 1e-60 would be done before it starts, and one of 1e69 never.
            scale = max(abs(integrand(self.a + (self.b - self.a) * k / 16)) for k in range(17)) or mpf(1)
            value, error = mpmath.quad(lambda x: integrand(x) / scale, [self.a] + self.breaks + [self.b], error=True)
            self._integral = value * scale, error * scale
        return self._integral


# -------------------------------------------------------------- the judge

NUMBER = re.compile(r"^([-+]?)(\d+)(?:\.(\d*))?(?:[eE]([-+]?\d+))?$")
NUMBER_IN_TEXT = r"[-+]?\d+(?:\.\d*)?(?:[eE][-+]?\d+)?"


def is_number(text):
    return bool(NUMBER.match(text))


def significant(text):
    m = NUMBER.match(text)
    return len((m.group(2) + (m.group(3) or "")).lstrip("0")) if m else 0


def half_unit(text):
    m = NUMBER.match(text)
    return mpf(10) ** (int(m.group(4) or 0) - len(m.group(3) or "")) / 2


def is_bare_zero(text):
    return text.lstrip("+-") == "0"


def verdict(text, ref, zero=None):
    """(true, why) for a printed number against its reference. `zero`: the
    bound below which a bare 0 is true; none where 0 is a number like any."""
    if not is_number(text):
        return False, "%r is not a number" % text
    if ref is None:
        return False, "%s stands where no value is defined" % text
    if zero is not None and is_bare_zero(text):
        return abs(ref) <= zero, "0 against %s, 0 below %s" % (show(ref), show(zero, 3))
    # The reference's own last digits do not count against the printed ones.
    slack = abs(ref) * mpf(10) ** (5 - mp.dps)
    off = abs(mpf(text.lstrip("+")) - ref)
    return off <= half_unit(text) + slack, "%s against %s, off by %s, half a unit %s" % (
        text, show(ref, 20), show(off, 3), show(half_unit(text), 3))


def judge(what, text, ref, zero=None):
    ok, why = verdict(text, ref, zero)
    return check(what + ": " + why, ok)


# ------------------------------------------------------------- the output

def read_integral(text):
    """The value and the estimated error from "4 pi/3 = 4.18879020479" or
    "2.09439510239, by quadrature with an estimated error of 9.3e-16"."""
    first = text.split(",")[0].split("=")[-1]
    value = re.search(NUMBER_IN_TEXT, first)
    estimate = re.search(r"estimated error(?: of)? (%s)" % NUMBER_IN_TEXT, text)
    return value.group(0) if value else first.strip(), estimate.group(1) if estimate else None


def read_table(out):
    """The heading, joined, and each row as {head: cell}."""
    lines = out.splitlines()
    k = next(i for i, line in enumerate(lines) if re.match(r"^\s*C\s{2,}", line))
    heading = " ".join(line.strip() for line in lines[:k])
    heads = [(m.group(0), m.end()) for m in re.finditer(r"\S+(?: \S+)*", lines[k])]
    rows = []
    for line in lines[k + 1:]:
        # The rows end where a line does not start with its count.
        if not re.match(r"^\s*\d+\s", line):
            break
        cells = [(m.group(0), m.end()) for m in re.finditer(r"\S+", line)]
        row = {}
        if len(cells) == len(heads):
            row = {heads[j][0]: cells[j][0] for j in range(len(heads))}
        else:
            # Some cell is blank: each is under the head whose end it
            # reaches, right-aligned or aligned on its point as it may be.
            for cell, end in cells:
                j = next((j for j, (_, head_end) in enumerate(heads) if end <= head_end), len(heads) - 1)
                if heads[j][0] in row:
                    raise ValueError("two cells under %r in %r" % (heads[j][0], line))
                row[heads[j][0]] = cell
        rows.append(row)
    return heading, rows


def read_volume(out):
    """Each entry as label -> text, continuation lines joined."""
    entries, label = {}, None
    for line in out.splitlines():
        if line[:1].isspace() and label:
            entries[label] += " " + line.strip()
            continue
        label, _, rest = line.partition("  ")
        label = label.strip()
        entries[label] = rest.strip()
    return entries


def run_tool(tool, argv):
    p = subprocess.run([tool] + argv, capture_output=True, text=True)
    return p.returncode, p.stdout, p.stderr


def sum_name(options):
    axis = options.get("--axis", "x")
    if axis == "y" or axis.startswith("x="):
        return "shell sum"
    return "washer sum" if "--inner" in options or axis.startswith("y=") else "disk sum"


def digits_needed(out):
    return max([significant(t) for t in re.findall(NUMBER_IN_TEXT, out)] + [0])


def judge_run(tool, case, rule, solids):
    argv = shlex.split(case.command) + (["--mode", rule] if rule else [])
    options = options_of(argv)
    rule = options.get("--mode", "frustums")
    status, out, err = run_tool(tool, argv)
    name = "velmora-solid " + " ".join(shlex.quote(a) for a in argv)
    if not check(name + ": status 0" + (" (%s)" % err.strip() if status else ""), status == 0 and out != ""):
        return
    longest = max(len(line) for line in out.splitlines())
    check("every line at most %d characters (the longest %d)" % (LINE_WIDTH, longest), longest <= LINE_WIDTH)

    # Enough digits that the reference tells every printed one.
    mp.dps = max(30, digits_needed(out) + 10)
    if mp.dps not in solids:
        solids[mp.dps] = Solid(options, case.breaks)
    solid = solids[mp.dps]
    exact, quad_error = solid.integral()
    check("the reference integral %s converged: quad's error %s" % (show(exact), show(quad_error, 3)),
          quad_error <= abs(exact) * mpf(10) ** (10 - mp.dps))

    def zero_error(estimate):
        # An error below what the integral is known to is no error.
        known = mpf(estimate) / abs(exact) * 100 if estimate and is_number(estimate) else 0
        return max(mpf(ZERO_ERROR), known)

    def noise(size):
        return SUM_NOISE * max(size, abs(exact))

    total = sum_name(options)
    draws = rule != "trapezoid"
    if options["command"] == "volume":
        e = read_volume(out)
        C = counts(options.get("--cylinders", "10"))[0]
        S = int(options.get("--sections", "7"))
        label = "%s C=%d S=%d" % (rule, C, S)
        check("cylinders %s, sections %s" % (e.get("cylinders"), e.get("sections")),
              e.get("cylinders") == str(C) and e.get("sections") == str(S))
        if "interval" in e:
            ends = re.match(r"\[(\S+), (\S+)\]$", e["interval"])
            judge("interval's start", ends.group(1), solid.a)
            judge("interval's end", ends.group(2), solid.b)
        value, estimate = read_integral(e.get("integral", ""))
        judge("integral", value, exact)
        s, size = solid.sum(rule, C)
        fields = e.get(total, "").split()
        if check("a line '%s' with a value and an error" % total, len(fields) >= 2):
            judge("%s %s" % (label, total), fields[0], s, noise(size))
            judge("%s %s error %%" % (label, total), fields[1], percent(s, exact), zero_error(estimate))
        fields = e.get("drawn solid", "").split()
        if not draws:
            check("the %s rule draws no solid: %s" % (rule, e.get("drawn solid")), fields[:1] == ["none:"])
        elif check("a line 'drawn solid' with a value and an error", len(fields) >= 2):
            d = s * share(S)
            judge("%s drawn solid" % label, fields[0], d, noise(size))
            judge("%s drawn solid error %%" % label, fields[1], percent(d, exact), zero_error(estimate))
        return

    heading, rows = read_table(out)
    value, estimate = read_integral(heading.split("the integral is ", 1)[-1])
    judge("integral in the heading", value, exact)
    ends = re.search(r" on \[(\S+), (\S+)\]", heading)
    if ends:
        judge("interval's start", ends.group(1), solid.a)
        judge("interval's end", ends.group(2), solid.b)
    sections = [int(S) for S in options.get("--sections", "7").split(",")]
    wanted = [(S, C) for S in sections for C in counts(options.get("--cylinders", "1-99"))]
    got = [(int(r.get("S", sections[0])), int(r.get("C", "0"))) for r in rows]
    if not check("rows for C, S = %s" % wanted, got == wanted):
        return
    errors = []
    for (S, C), row in zip(wanted, rows):
        label = "%s C=%d S=%d" % (rule, C, S)
        s, size = solid.sum(rule, C)
        e = percent(s, exact)
        errors.append(e)
        judge("%s %s" % (label, total), row.get(total, ""), s, noise(size))
        judge("%s %s error %%" % (label, total), row.get(total + " error %", ""), e, zero_error(estimate))
        if draws:
            d = s * share(S)
            judge("%s drawn solid" % label, row.get("drawn solid", ""), d, noise(size))
            judge("%s drawn solid error %%" % label, row.get("drawn solid error %", ""), percent(d, exact),
                  zero_error(estimate))
        else:
            check("%s: the %s rule draws no solid: %r" % (label, rule, row.get("drawn solid")),
                  not is_number(row.get("drawn solid", "-")) and not row.get("drawn solid error %"))
    for i, row in enumerate(rows):
        if "order" not in row:
            continue
        (S0, C0), (S1, C1) = wanted[i - 1] if i else (None, None), wanted[i]
        p = order(errors[i - 1], errors[i], C0, C1) if i and S0 == S1 and C1 > C0 else None
        judge("%s C=%d S=%d order" % (rule, C1, S1), row["order"], p)


# ----------------------------------------------- the reference by hand

def reference_by_hand(tool):
    """The reference itself, on sums and integrals worked out by hand."""
    pi = mpmath.pi
    close = lambda x, y: abs(x - y) <= abs(y) * mpf(10) ** -25 + mpf(10) ** -25

    constant3 = Solid(options_of(["volume", "--function", "3", "--interval", "0,10"]))
    for rule in RULES:
        for C in (1, 7, 100):
            check("3 on [0, 10], %s, C = %d: 90 pi" % (rule, C), close(constant3.sum(rule, C)[0], 90 * pi))
    check("its integral: 90 pi", close(constant3.integral()[0], 90 * pi))
    check("a square's share: 2/pi", close(share(4), 2 / pi))

    line = Solid(options_of(["table", "--function", "x", "--interval", "0,1"]))
    for C in (1, 2, 3, 10):
        C2 = mpf(C) ** 2
        left = pi * (C - 1) * (2 * C - 1) / (6 * C2)
        middle = pi * (4 * C2 - 1) / (12 * C2)
        for rule, want in (("left", left), ("minimum", left), ("right", pi * (C + 1) * (2 * C + 1) / (6 * C2)),
                           ("midpoint", middle), ("centered", middle), ("trapezoid", pi * (2 * C2 + 1) / (6 * C2)),
                           ("frustums", pi / 3)):
            check("x on [0, 1], %s, C = %d: %s" % (rule, C, show(want)), close(line.sum(rule, C)[0], want))
    e = [percent(line.sum("left", C)[0], pi / 3) for C in (1, 2)]
    check("its left rule's order from 1 to 2: ln(1.6)/ln 2",
          close(order(e[0], e[1], 1, 2), mpmath.log(mpf(8) / 5) / mpmath.log(2)))

    washers = Solid(options_of(["table", "--function", "1", "--inner", "x", "--interval", "0,1"]))
    for C in (1, 2, 5):
        want = pi * (1 - mpf((C + 1) * (2 * C + 1)) / (6 * C * C))
        check("washers between 1 and x, right, C = %d: %s" % (C, show(want)), close(washers.sum("right", C)[0], want))
    check("at C = 2: 3 pi/8 = 1.17809724510", judge_ok("1.17809724510", washers.sum("right", 2)[0]))

    shells = Solid(options_of(["table", "--axis", "y", "--function", "1-x", "--interval", "0,1"]))
    for C in (1, 3, 8):
        check("shells under 1 - x, frustums, C = %d: pi/3" % C, close(shells.sum("frustums", C)[0], pi / 3))
        want = pi * (2 * C * C + 1) / (6 * C * C)
        check("midpoint, C = %d: pi (2C^2 + 1)/(6C^2)" % C, close(shells.sum("midpoint", C)[0], want))
    check("left at C = 1: pi", close(shells.sum("left", 1)[0], pi))
    check("right and trapezoid at C = 1: 0", shells.sum("right", 1)[0] == 0 and shells.sum("trapezoid", 1)[0] == 0)
    check("its integral: pi/3", close(shells.integral()[0], pi / 3))

    def integral(argv, breaks=()):
        return Solid(options_of(["table"] + argv), breaks).integral()[0]

    for argv, breaks, want, what in (
            (["--function", "1/x", "--interval", "1,3"], (), 2 * pi / 3, "2 pi/3"),
            (["--function", "2", "--inner", "1+sin(x)", "--interval", "0,pi"], (), pi * (5 * pi / 2 - 4),
             "pi (5 pi/2 - 4)"),
            (["--function", "exp(-x^2)", "--interval", "0,2"], (),
             pi * mpmath.sqrt(pi / 8) * mpmath.erf(2 * mpmath.sqrt(2)), "pi sqrt(pi/8) erf(2 sqrt 2)"),
            (["--function", "cos(x)", "--interval", "-pi/2,pi/2"], (), pi ** 2 / 2, "pi^2/2"),
            (["--axis", "y", "--function", "sin(x)", "--interval", "0,pi"], (), 2 * pi ** 2, "2 pi^2"),
            (["--function", "exp(x)", "--interval", "0,80"], (), pi * (mpmath.exp(160) - 1) / 2, "pi (e^160 - 1)/2"),
            (["--function", "sqrt(|1-x*x|)"], (), 4 * pi / 3, "4 pi/3"),
            (["--function", "sqrt(x)", "--inner", "x^2", "--interval", "0,1"], (), 3 * pi / 10, "3 pi/10"),
            (["--axis", "y", "--function", "x-x^2", "--interval", "0,1"], (), pi / 6, "pi/6"),
            (["--axis", "y", "--function", "sin(x)", "--inner", "cos(x)", "--interval", "0,pi/2"], ("pi/4",),
             pi ** 2 * (mpmath.sqrt(2) - 1), "pi^2 (sqrt 2 - 1)")):
        check("the integral of %s: %s" % (" ".join(argv), what), close(integral(argv, breaks), want))
    check("muparser's -x^2 is -(x^2)", curve("exp(-x^2)")(mpf(1)) == mpmath.exp(-1))
    check("a literal is the decimal itself: 1e-30", constant("1e-30") == mpf("1e-30"))
    check("the viewer's |x| at -2: 2", curve("|x|")(mpf(-2)) == 2)


def judge_ok(text, ref, zero=None):
    return verdict(text, ref, zero)[0]


def judge_by_hand(tool):
    """The rule of true digits, on numbers made up for it."""
    r = mpf(400) / 9
    for text, ref, zero, want in (
            ("44.4444444444", r, None, True),
            ("+44.4444444444", r, None, True),
            ("44.4444444445", r, None, False),
            ("+40", r, None, False),
            ("+40", mpf("40.4"), None, True),
            ("2.57265453975e+70", mpf("2.572654539754e70"), None, True),
            ("2.57265453975e+70", mpf("2.572654539756e70"), None, False),
            ("-0.7997693233", mpf("-0.79976932334"), None, True),
            ("-0.7997693233", mpf("0.79976932334"), None, False),
            ("0", mpf("5e-11"), mpf(ZERO_ERROR), True),
            ("0", mpf("2e-10"), mpf(ZERO_ERROR), False),
            ("0", mpf("2e-10"), None, True),
            ("0", mpf("0.6"), None, False),
            ("0.00000000000000379717374900", mpf(0), mpf("1e-11"), False),
            ("3141592653590000128", mpf(10) ** 18 * mpmath.pi, None, False),
            ("-", r, None, False)):
        check("%s against %s%s: %s" % (text, show(ref), "" if zero is None else ", 0 below %s" % show(zero, 3),
                                       "true" if want else "false"), judge_ok(text, ref, zero) == want)
    heading, rows = read_table(
        "f on [0, 1], right, 7 sections; the integral is\n"
        "  2.09439510239, by quadrature with an estimated error of 9.3e-16\n"
        "C     washer sum    drawn solid  washer sum error %  drawn solid error %         order\n"
        "1  1.17809724510              -      -43.750000000\n"
        "2  1.66897109722  1.45371791271      -20.312500000        -30.5900824991  1.1069152039\n")
    check("a heading over two lines, joined", read_integral(heading.split("the integral is ", 1)[1]) ==
          ("2.09439510239", "9.3e-16"))
    check("blank cells keep the others under their heads",
          rows[0] == {"C": "1", "washer sum": "1.17809724510", "drawn solid": "-",
                      "washer sum error %": "-43.750000000"} and rows[1]["order"] == "1.1069152039")
    check("a closed form's value", read_integral("4 pi/3 = 4.18879020479") == ("4.18879020479", None))
    check("a value before words", read_integral("2.094395 (quadrature, estimated error 9.3e-16)") ==
          ("2.094395", "9.3e-16"))


SELF_CHECKS = {"reference_by_hand": reference_by_hand, "judge_by_hand": judge_by_hand}


def main(argv):
    if argv[1:2] == ["--list"]:
        print("\n".join(list(CASES) + list(SELF_CHECKS)))
        return 0
    global mp, mpf, mpmath
    import mpmath
    from mpmath import mp, mpf
    mp.dps = 30
    tool, name = argv[1], argv[2] if len(argv) > 2 else ""
    if name in SELF_CHECKS:
        SELF_CHECKS[name](tool)
    elif name in CASES:
        solids = {}
        for rule in CASES[name].rules:
            try:
                judge_run(tool, CASES[name], rule, solids)
            except (ValueError, KeyError, IndexError, AttributeError, StopIteration) as e:
                check("the output of %s under %s read as expected: %s: %s" % (name, rule, type(e).__name__, e), False)
    else:
        check("%s has no case %r; it has: %s" % (argv[0], name, " ".join(list(CASES) + list(SELF_CHECKS))), False)
    if passed + failed == 0:
        check("no expectation was checked", False)
    print("%d passed, %d failed" % (passed, failed))
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
