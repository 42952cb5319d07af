#include "tool/setting.h"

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

// Curves that meet at an end differ there by rounding alone.
const double INSIDE = 1e-12;

void check(const Setting& s, double x, double f, double g) {
    if (!std::isfinite(f))
        throw BadInput("--function " + inQuotes(s.outer.text) + " is " + number(f) + " at x = " + number(x) +
                       ": expected a finite value over the whole interval");
    if (!hasInner(s)) return;
    if (!std::isfinite(g))
        throw BadInput("--inner " + inQuotes(s.inner.text) + " is " + number(g) + " at x = " + number(x) +
                       ": expected a finite value over the whole interval");
    const Reach r = reachAt(s, f, g);
    if (methodOf(s) == Method::Washers && r.inner > r.outer * (1 + INSIDE))
        throw BadInput("--inner " + inQuotes(s.inner.text) + ": |g(x)| = " + number(r.inner) + " is above |f(x)| = " +
                       number(r.outer) + " at x = " + number(x) + ": the inner curve must lie within the outer one");
}

}  // namespace

bool hasInner(const Setting& s) { return !s.inner.text.empty(); }

Method methodOf(const Setting& s) {
    if (s.axis == Axis::Y) return Method::Shells;
    return hasInner(s) ? Method::Washers : Method::Disks;
}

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
        return "R and r are |f| and |g|, the outer and the inner curve, at the slice's left end (0), middle (m) and "
               "right end (1); h is its width";
    case Method::Shells:
        return "H is |f - g| at the shell's inner radius x0, its middle xm and its outer radius x1; h = x1 - x0";
    }
    return "";
}

const char* ruleFormula(int rule, Method m) {
    switch (m) {
    case Method::Disks: return rules[rule].disks;
    case Method::Washers: return rules[rule].washers;
    case Method::Shells: return rules[rule].shells;
    }
    return "";
}

bool viewersSetting(const Setting& s) {
    return s.outer.builtIn >= 0 && s.a == -1 && s.b == 1 && s.axis == Axis::X && !hasInner(s);
}

std::vector<double> sliceEnds(const Setting& s, int C) {
    std::vector<double> x(C + 1);
    // Weighted ends, not a + i h: an interval symmetric about 0 gets
    // positions symmetric to the bit, so that a middle at 0 is 0, where
    // sqrt would make rounding of 1e-17 a radius of 1e-9.
    for (int i = 0; i < C; i++) x[i] = ((C - i) * s.a + i * s.b) / C;
    x[C] = s.b;
    return x;
}

void sample(const Setting& s, const std::vector<double>& x, std::vector<double>& f, std::vector<double>& g) {
    f.resize(x.size());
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
    if (methodOf(s) == Method::Shells) return {std::fabs(f - g), 0};
    return {std::fabs(f), std::fabs(g)};
}

SliceReach sliceReach(const Setting& s, const SliceValues& v) {
    const Reach left = reachAt(s, v.f[0], v.g[0]), right = reachAt(s, v.f[2], v.g[2]);
    const Rule& rule = rules[s.rule];
    if (rule.kind != RuleKind::Steps) return {left, right};
    const Reach middle = reachAt(s, v.f[1], v.g[1]);
    const Reach step{rule.radius(left.outer, middle.outer, right.outer), rule.radius(left.inner, middle.inner, right.inner)};
    return {step, step};
}
