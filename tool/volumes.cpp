// Each rule's sum over the slices, from f and g at the slice ends and
// middles.
#include "tool/volumes.h"

#include <cmath>
#include <vector>

#include "geometry/catalogue.h"
#include "geometry/pi.h"

Integral settingIntegral(const Setting& s) {
    if (viewersSetting(s)) return {profiles[s.outer.builtIn].volume, 0};
    const bool shells = methodOf(s) == Method::Shells;
    return integrate(
        [&](double x) {
            double f, g;
            sampleAt(s, x, f, g);
            return shells ? 2 * PI * x * std::fabs(f - g) : PI * (f * f - g * g);
        },
        s.a, s.b);
}

double polygonShare(int S) {
    // An S-gon of circumradius r has the area S sin(2 pi / S) r^2 / 2.
    return S * std::sin(2 * PI / S) / (2 * PI);
}

namespace {

// What one slice from x0 to x1 adds to the sum.
double sliceVolume(RuleKind kind, bool shells, double x0, double x1, const SliceReach& r) {
    const double h = x1 - x0;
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

    const RuleKind kind = rules[s.rule].kind;
    const bool shells = methodOf(s) == Method::Shells;
    double sum = 0;
    for (int i = 0; i < C; i++) {
        const SliceValues v{{f[2 * i], f[2 * i + 1], f[2 * i + 2]}, {g[2 * i], g[2 * i + 1], g[2 * i + 2]}};
        sum += sliceVolume(kind, shells, x[i], x[i + 1], sliceReach(s, v));
    }
    const bool draws = kind != RuleKind::Trapezoid;
    return {sum, draws ? sum * polygonShare(s.sections) : NAN};
}

double errorPercent(double value, double exact) { return (value - exact) / exact * 100; }
