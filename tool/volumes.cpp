// Each rule's sum over the slices, from f and g at the slice ends and
// middles.
#include "tool/volumes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "geometry/catalogue.h"
#include "geometry/pi.h"
#include "tool/failure.h"
#include "tool/text.h"

namespace {

// "of 1/x on [0, 1]", "between 1 and x on [0, 1]": the curves and the interval.
std::string regionOf(const Setting& s) {
    return (hasInner(s) ? "between " + s.outer.text + " and " + s.inner.text : "of " + s.outer.text) +
           printed(" on [%.12g, %.12g]", s.a, s.b);
}

// Where the trouble lies, to six digits of the interval's width: 0, not
// 4e-19, for a pole at 0.
double roundedWithin(double x, const Setting& s) {
    const double unit = std::pow(10.0, std::floor(std::log10(s.b - s.a)) - 6);
    return std::round(x / unit) * unit + 0.0;
}

}  // namespace

Integral settingIntegral(const Setting& s) {
    if (viewersSetting(s)) return {profiles[s.outer.builtIn].volume, 0};
    const bool shells = methodOf(s) == Method::Shells;
    auto of = [&](double x, double f, double g) {
        const Reach r = reachAt(s, f, g);
        return shells ? 2 * PI * radiusAt(s, x) * r.outer : PI * (r.outer * r.outer - r.inner * r.inner);
    };
    const std::function<double(double)> integrand = [&](double x) {
        double f, g;
        sampleAt(s, x, f, g);
        return of(x, f, g);
    };
    const std::optional<Integral> integral = integrate(integrand, s.a, s.b);
    if (!integral) {
        // Unchecked values, so that halving towards a pole may meet it.
        const auto raw = [&](double x) {
            return of(x, valueAt(s.outer, x), hasInner(s) ? valueAt(s.inner, x) : 0);
        };
        throw BadInput("the volume integral " + regionOf(s) + " does not converge" +
                       printed(" (its trouble lies near x = %.6g)", roundedWithin(troubleNear(raw, s.a, s.b), s)) +
                       ": no quadrature comes to 1e-10 of it, so there is no volume to compare the sums with");
    }
    if (integral->value == 0)
        throw BadInput("the volume integral " + regionOf(s) +
                       " is 0: a solid of no volume has no error in per cent to show");
    return *integral;
}

double polygonShare(int S) {
    // An S-gon of circumradius r has the area S sin(2 pi / S) r^2 / 2.
    return S * std::sin(2 * PI / S) / (2 * PI);
}

namespace {

// Neumaier's compensated sum: 100000 equal slices add up to their total to
// the last bit, where a plain sum drifts by thousands of roundings.
struct CompensatedSum {
    double sum = 0, lost = 0;
    void add(double x) {
        const double t = sum + x;
        lost += std::fabs(sum) >= std::fabs(x) ? (sum - t) + x : (x - t) + sum;
        sum = t;
    }
    double value() const { return sum + lost; }
};

// What one slice of width h adds to the sum; for shells x0 and x1 are the
// radii of its left and right end.
double sliceVolume(RuleKind kind, bool shells, double x0, double x1, double h, const SliceReach& r) {
    // Radii for disks and washers, heights for shells.
    const double F0 = r.left.outer, F1 = r.right.outer, G0 = r.left.inner, G1 = r.right.inner;
    switch (kind) {
    case RuleKind::Steps:
        if (shells) return PI * h * (x0 + x1) * F0;
        return PI * (F0 * F0 - G0 * G0) * h;
    case RuleKind::Frustums:
        // The volume that the chords of f (and g) sweep: exact for
        // frustums, and for the linear height of a shell.
        if (shells) return PI * h / 3 * (F0 * (2 * x0 + x1) + F1 * (x0 + 2 * x1));
        return PI * h / 3 * (F0 * F0 + F0 * F1 + F1 * F1 - (G0 * G0 + G0 * G1 + G1 * G1));
    case RuleKind::Trapezoid:
        if (shells) return PI * h * (x0 * F0 + x1 * F1);
        return PI * h / 2 * (F0 * F0 - G0 * G0 + F1 * F1 - G1 * G1);
    }
    return 0;
}

// How much the slice's volume moves when each reach moves by `d`: every
// rule's term is at most quadratic in the reaches, with these slopes.
double sliceSpread(bool shells, double x0, double x1, double h, const SliceReach& r, double d) {
    if (shells) return PI * h * (std::fabs(x0) + std::fabs(x1)) * d;
    return PI * h * d * (r.left.outer + r.right.outer + d + r.left.inner + r.right.inner + d);
}

}  // namespace

Volumes computeVolumes(const Setting& s, int C) {
    const std::vector<double> x = sliceEnds(s, C);
    // The ends and middles in order, so the first bad value found is the
    // leftmost.
    std::vector<double> at(2 * C + 1), f, g;
    for (int i = 0; i < C; i++) {
        at[2 * i] = x[i];
        at[2 * i + 1] = (x[i] + x[i + 1]) / 2;
    }
    at[2 * C] = x[C];
    sample(s, at, f, g);

    // A value of the curve is right to a few roundings of the curve's own
    // size: cos(pi/2) is 6e-17, where the curve is about 1. A radius from
    // y = K is right to the roundings of K's size too.
    const double K = methodOf(s) == Method::Shells ? 0 : std::fabs(s.at);
    double size = 0;
    for (size_t j = 0; j < at.size(); j++) size = std::max(size, std::fabs(f[j]) + std::fabs(g[j]) + K);
    const double eps = std::numeric_limits<double>::epsilon(), reachOff = 8 * eps * size;

    const RuleKind kind = rules[s.rule].kind;
    const bool shells = methodOf(s) == Method::Shells;
    CompensatedSum sum;
    double terms = 0, spread = 0;
    for (int i = 0; i < C; i++) {
        const SliceValues v{{f[2 * i], f[2 * i + 1], f[2 * i + 2]}, {g[2 * i], g[2 * i + 1], g[2 * i + 2]}};
        const SliceReach reach = sliceReach(s, v);
        // A shell's radii, from its axis; the width stays x1 - x0.
        const double r0 = shells ? radiusAt(s, x[i]) : x[i], r1 = shells ? radiusAt(s, x[i + 1]) : x[i + 1];
        const double h = x[i + 1] - x[i];
        const double term = sliceVolume(kind, shells, r0, r1, h, reach);
        sum.add(term);
        terms += std::fabs(term);
        spread += sliceSpread(shells, r0, r1, h, reach, reachOff);
    }
    const double total = sum.value(), accuracy = spread + 8 * eps * terms;
    // 1e300 squared is past what a double holds: no number to print.
    if (!std::isfinite(total))
        throw BadInput("the volume " + regionOf(s) +
                       " passes the largest number a double holds, about 1.8e308: scale the curve down");
    if (kind == RuleKind::Trapezoid) return {total, NAN, accuracy};
    return {total, total * polygonShare(s.sections), accuracy};
}

Volumes withSections(const Volumes& v, int S) {
    if (std::isnan(v.drawnVolume)) return v;  // a rule that draws no solid
    return {v.sum, v.sum * polygonShare(S), v.accuracy};
}

double errorPercent(double value, double exact) { return (value - exact) / exact * 100; }
