#include "tool/integral.h"

#include <boost/math/quadrature/gauss_kronrod.hpp>

Integral integrate(const std::function<double(double)>& f, double a, double b) {
    if (a == b) return {0, 0};
    // Boost 1.74 leaves each piece's half-width out of the piece's error
    // estimate, so on a wide [a, b] the estimate came out too small by the
    // width. On [-1, 1] no half-width is above 1: the estimate errs high only.
    const double middle = (a + b) / 2, half = (b - a) / 2;
    auto g = [&](double t) { return f(middle + half * t) * half; };
    // Boost's own depth: at most 2^15 pieces where f is rough.
    const unsigned depth = 15;
    Integral result{0, 0};
    result.value = boost::math::quadrature::gauss_kronrod<double, 61>::integrate(g, -1.0, 1.0, depth, 1e-12, &result.error);
    return result;
}
