/*
 * Reads the axis option into a setting, derives the method from it, evaluates the curves at slice
 * positions and turns their values into radii or heights. readAxis must come first, as the method,
 * the axis name and the cut tests all follow from the axis and offset it stores. Values from
 * sample and sampleAt pass through check, which refuses one that is not finite or a region the
 * axis runs through; checkAxis looks for such a cut on a grid, independent of the slices. Both
 * report a cut of a horizontal axis through refuseCut, so the message names the first x found, not
 * the sample that hit it.
 */
#include "tool/setting.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "geometry/catalogue.h"
#include "tool/failure.h"
#include "tool/text.h"

namespace {

std::string number(double x) {
    if (std::isnan(x)) return "nan";  // whatever its sign bit
    return printed("%.12g", x);
}

// A curve that meets the axis differs from it by rounding alone.
const double TOUCHING = 1e-14;

// Where the axis y = K runs through the region between f and g: K strictly
// between them, farther from each than rounding. Not where a value is not
// finite, which check refuses as such.
bool cuts(const Setting& s, double f, double g) {
    // A vertical axis never counts here: checkAxis compares it with the interval instead.
    if (s.axis != Axis::X || !std::isfinite(f) || !std::isfinite(g)) return false;
    const double u = f - s.at, v = g - s.at;
    const double rounding = TOUCHING * std::max({std::fabs(f), std::fabs(g), std::fabs(s.at)});
    return (u > rounding && v < -rounding) || (u < -rounding && v > rounding);
}

bool cutsAt(const Setting& s, double x) {
    // Without an inner curve the region's other edge is the x axis: f = 2 about y = 1 gives u = 1
    // and v = -1, a cut.
    return cuts(s, valueAt(s.outer, x), hasInner(s) ? valueAt(s.inner, x) : 0);
}

std::string axisOption(const Setting& s) { return "--axis " + inQuotes(s.axisText); }

// The first x where the axis y = K runs through the region, given one where
// it does: the first of a fine grid that it cuts, or `cut`, and from the
// uncut point before it, halved down to the last digits of the interval.
[[noreturn]] void refuseCut(const Setting& s, double cut) {
    const int N = 1024;
    double lo = s.a, hi = cut;
    if (!cutsAt(s, s.a)) {
        for (int i = 1; i <= N; i++) {
            const double x = i == N ? s.b : ((N - i) * s.a + i * s.b) / N;
            // From here on the cut already in hi is the earliest known.
            if (x >= cut) break;
            if (cutsAt(s, x)) {
                hi = x;
                break;
            }
            // Keeps lo uncut while hi is cut, which the halving below relies on.
            lo = x;
        }
        // The 12 digits that number prints, scaled to the interval: 2e-12 on [0, 2].
        const double unit = 1e-12 * std::max({std::fabs(s.a), std::fabs(s.b), s.b - s.a});
        while (hi - lo > unit / 2) {
            const double m = (lo + hi) / 2;
            // No double is left between the two, so halving further would never end.
            if (m <= lo || m >= hi) break;
            (cutsAt(s, m) ? hi : lo) = m;
        }
        // Adding 0.0 turns a negative zero into 0, which would otherwise print as "-0".
        hi = std::round(hi / unit) * unit + 0.0;
    } else {
        hi = s.a;
    }
    throw BadInput(axisOption(s) + ": the axis runs through the region " +
                   (hasInner(s) ? "between the curves" : "between f and the x axis") + " at x = " + number(hi) +
                   "; turned, a region must lie on one side of its axis");
}

void check(const Setting& s, double x, double f, double g) {
    if (!std::isfinite(f))
        throw BadInput("--function " + inQuotes(s.outer.text) + " is " + number(f) + " at x = " + number(x) +
                       ": expected a finite value over the whole interval");
    if (hasInner(s) && !std::isfinite(g))
        throw BadInput("--inner " + inQuotes(s.inner.text) + " is " + number(g) + " at x = " + number(x) +
                       ": expected a finite value over the whole interval");
    // Comes last because cuts answers false for values that are not finite.
    if (cuts(s, f, g)) refuseCut(s, x);
}

}  // namespace

// An empty text is the only mark of a missing inner curve.
bool hasInner(const Setting& s) { return !s.inner.text.empty(); }

void readAxis(Setting& s, const std::string& option, const std::string& text) {
    if (text == "x" || text == "y") {
        s.axis = text == "x" ? Axis::X : Axis::Y;
        s.at = 0;
    } else if (text.size() > 2 && (text[0] == 'x' || text[0] == 'y') && text[1] == '=') {
        // The letter names the line's equation, not its direction: y=2 is horizontal, so it is
        // Axis::X with at = 2, and x=2 is Axis::Y. A bare "y=" is too short and falls to the last
        // error.
        s.axis = text[0] == 'y' ? Axis::X : Axis::Y;
        try {
            s.at = readConstantIn(option, text, 2);
        } catch (const BadInput&) {
            // A curve in x is no line: say so, rather than muparser's token.
            if (!namesX(text.substr(2))) throw;
            throw BadInput(option + " " + inQuotes(text) + ": expected a constant after " + text.substr(0, 2) +
                           ", not a curve in x: the axis is a line");
        }
    } else {
        throw BadInput(option + " " + inQuotes(text) + ": expected x, y, y=K or x=H, with K and H constants");
    }
    // Kept as typed, since the messages quote it.
    s.axisText = text;
}

std::string axisName(const Setting& s) {
    // "y=0" and "x=0" land here too and are named like "x" and "y".
    if (s.at == 0) return s.axis == Axis::X ? "" : "y";
    return (s.axis == Axis::X ? "y = " : "x = ") + number(s.at);
}

void checkAxis(const Setting& s) {
    if (s.axis == Axis::Y) {
        // Strict on both sides: an axis on an end of the interval, such as x=0 for [0, 1], is
        // allowed.
        if (s.a < s.at && s.at < s.b)
            throw BadInput(axisOption(s) + ": the axis runs through the region at x = " + number(s.at) +
                           printed(", inside [%.12g, %.12g]", s.a, s.b) +
                           "; turned, a region must lie on one side of its axis");
        return;
    }
    // The x axis is itself an edge of this region, so it cannot run through it.
    if (s.at == 0 && !hasInner(s)) return;
    const int N = 1024;
    for (int i = 0; i <= N; i++) {
        const double x = i == N ? s.b : ((N - i) * s.a + i * s.b) / N;
        if (cutsAt(s, x)) refuseCut(s, x);
    }
}

double radiusAt(const Setting& s, double x) { return std::fabs(x - s.at); }

Method methodOf(const Setting& s) {
    if (s.axis == Axis::Y) return Method::Shells;
    // An inner curve or a shifted axis can leave a hole, which disks have no radius for.
    return hasInner(s) || s.at != 0 ? Method::Washers : Method::Disks;
}

// Each name ends in one "s", which sumName in the report cuts off to get "disk sum".
const char* methodName(Method m) {
    switch (m) {
    case Method::Disks: return "disks";
    case Method::Washers: return "washers";
    case Method::Shells: return "shells";
    }
    return "";
}

const char* methodSymbols(Method m) {
    switch (m) {
    case Method::Disks: return "r0, rm and r1 are |f| at the slice's left end, middle and right end; h is its width";
    case Method::Washers:
        return "R and r are the outer and the inner radius, the larger and the smaller distance of f and g from "
               "the axis y = K (g is 0 without an inner curve, K is 0 about x), at the slice's left end (0), middle "
               "(m) and right end (1); h is its width";
    case Method::Shells:
        return "H is |f - g| (g is 0 without an inner curve) at the shell's inner radius x0, its middle xm and its "
               "outer radius x1, each the distance from the axis; h = x1 - x0";
    }
    return "";
}

// `rule` indexes the table unchecked, so it must be a valid index.
const char* ruleFormula(int rule, Method m) {
    switch (m) {
    case Method::Disks: return rules[rule].disks;
    case Method::Washers: return rules[rule].washers;
    case Method::Shells: return rules[rule].shells;
    }
    return "";
}

// The report looks up a closed form by builtIn only after this holds, so the index is not negative
// there.
bool viewersSetting(const Setting& s) {
    return s.outer.builtIn >= 0 && s.a == -1 && s.b == 1 && s.axis == Axis::X && s.at == 0 && !hasInner(s);
}

std::vector<double> sliceEnds(const Setting& s, int C) {
    std::vector<double> x(C + 1);
    // Weighted ends, not a + i h: an interval symmetric about 0 gets
    // positions symmetric to the bit, so that a middle at 0 is 0, where
    // sqrt would make rounding of 1e-17 a radius of 1e-9.
    for (int i = 0; i < C; i++) x[i] = ((C - i) * s.a + i * s.b) / C;
    // C * b / C can round away from b; the last end must be b itself.
    x[C] = s.b;
    return x;
}

void sample(const Setting& s, const std::vector<double>& x, std::vector<double>& f, std::vector<double>& g) {
    f.resize(x.size());
    // Zeros stand for the x axis when there is no inner curve.
    g.assign(x.size(), 0.0);
    valuesAt(s.outer, x.data(), f.data(), x.size());
    if (hasInner(s)) valuesAt(s.inner, x.data(), g.data(), x.size());
    for (size_t i = 0; i < x.size(); i++) check(s, x[i], f[i], g[i]);
}

void sampleAt(const Setting& s, double x, double& f, double& g) {
    f = valueAt(s.outer, x);
    g = hasInner(s) ? valueAt(s.inner, x) : 0;
    check(s, x, f, g);
}

Reach reachAt(const Setting& s, double f, double g) {
    // For shells, outer is the height and inner the floor it stands on: f = 3 and g = 1 give 2 and
    // 1.
    if (methodOf(s) == Method::Shells) return {std::fabs(f - g), hasInner(s) ? std::min(f, g) : 0};
    const double u = std::fabs(f - s.at), v = std::fabs(g - s.at);
    // The curves may swap roles: about y = 5, f = 4 and g = 1 give outer 4 and inner 1.
    return {std::max(u, v), std::min(u, v)};
}

SliceReach sliceReach(const Setting& s, const SliceValues& v) {
    const Reach left = reachAt(s, v.f[0], v.g[0]), right = reachAt(s, v.f[2], v.g[2]);
    const Rule& rule = rules[s.rule];
    // Other kinds take the curves' own values at both ends and ignore the middle.
    if (rule.kind != RuleKind::Steps) return {left, right};
    const Reach middle = reachAt(s, v.f[1], v.g[1]);
    const double outer = rule.radius(left.outer, middle.outer, right.outer);
    if (methodOf(s) != Method::Shells) {
        const Reach step{outer, rule.radius(left.inner, middle.inner, right.inner)};
        return {step, step};
    }
    const double heights[3] = {left.outer, middle.outer, right.outer}, floors[3] = {left.inner, middle.inner, right.inner};
    // The rule gets the heights as well as the floors; the same step at both ends keeps the slice
    // flat.
    const Reach step{outer, rule.floor(floors, heights)};
    return {step, step};
}
