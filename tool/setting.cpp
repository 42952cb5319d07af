#include "tool/setting.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "tool/options.h"

namespace {

std::string number(double x) {
    if (std::isnan(x)) return "nan";  // whatever its sign bit
    char text[32];
    std::snprintf(text, sizeof text, "%.12g", x);
    return text;
}

// Curves that meet at an end differ there by rounding alone.
const double INSIDE = 1e-12;

void check(const Setting& s, double x, double f, double g) {
    if (!std::isfinite(f))
        badInput("--function '" + s.outer.text + "' is " + number(f) + " at x = " + number(x) +
                 ": expected a finite value over the whole interval");
    if (!hasInner(s)) return;
    if (!std::isfinite(g))
        badInput("--inner '" + s.inner.text + "' is " + number(g) + " at x = " + number(x) +
                 ": expected a finite value over the whole interval");
    if (s.axis == Axis::X && std::fabs(g) > std::fabs(f) * (1 + INSIDE))
        badInput("--inner '" + s.inner.text + "': |g(x)| = " + number(std::fabs(g)) + " is above |f(x)| = " +
                 number(std::fabs(f)) + " at x = " + number(x) + ": the inner curve must lie within the outer one");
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

const char* methodRule(Method m) {
    switch (m) {
    case Method::Disks: return "";
    case Method::Washers:
        return "washers take the rule on the outer and the inner curve alike: pi (R^2 - r^2) h a slice";
    case Method::Shells:
        return "shells take the rule's height h_i = |f - g| at the same points, and add pi (x1^2 - x0^2) h_i a "
               "shell; frustums follow the chord of the height, the trapezoid rule sums 2 pi x |f - g|";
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
