#include "tool/integral.h"

#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/quadrature/tanh_sinh.hpp>

#include <cmath>
#include <exception>

#include "tool/failure.h"

namespace {

// The relative error estimate a result must come within to be believed.
const double CONVERGED = 1e-10;

bool converged(const Integral& i) { return std::isfinite(i.value) && i.error <= CONVERGED * std::fabs(i.value); }

Integral gaussKronrod(const std::function<double(double)>& f, double a, double b, unsigned depth = 15) {
    // Boost 1.74 leaves each piece's half-width out of the piece's error
    // estimate, so on a wide [a, b] the estimate came out too small by the
    // width. On [-1, 1] no half-width is above 1: the estimate errs high only.
    const double middle = (a + b) / 2, half = (b - a) / 2;
    auto g = [&](double t) { return f(middle + half * t) * half; };
    Integral result{0, 0};
    result.value = boost::math::quadrature::gauss_kronrod<double, 61>::integrate(g, -1.0, 1.0, depth, 1e-12, &result.error);
    return result;
}

// Tanh-sinh, which crowds its points towards the ends; none where its
// sum runs away, or where a point it takes meets the pole itself (f throws
// BadInput there): past Gauss-Kronrod, that is a pole to be reported as one.
std::optional<Integral> tanhSinh(const std::function<double(double)>& f, double a, double b) {
    try {
        Integral result{0, 0};
        result.value = boost::math::quadrature::tanh_sinh<double>().integrate(f, a, b, 1e-12, &result.error);
        return result;
    } catch (const std::exception&) {  // Boost's evaluation error, or BadInput
        return std::nullopt;
    }
}

}  // namespace

std::optional<Integral> integrate(const std::function<double(double)>& f, double a, double b) {
    if (a == b) return Integral{0, 0};
    // Boost's own depth first, at most 2^15 pieces where f is rough; then
    // deeper, for a kink that only a narrow piece holds to 1e-10. A pole's
    // estimate is of the value's own size, and deeper halving only costs.
    const Integral plain = gaussKronrod(f, a, b);
    if (converged(plain)) return plain;
    if (plain.error <= 1e-5 * std::fabs(plain.value)) {
        const Integral deeper = gaussKronrod(f, a, b, 30);
        if (converged(deeper)) return deeper;
    }
    // 1/x from 1e-300 to 1 spreads evenly over 300 decades: in log x it is
    // a constant.
    if (a > 0 || b < 0) {
        const double sign = a > 0 ? 1 : -1;
        auto g = [&](double u) { return f(sign * std::exp(u)) * std::exp(u); };
        const Integral logs = gaussKronrod(g, std::log(sign > 0 ? a : -b), std::log(sign > 0 ? b : -a));
        if (converged(logs)) return logs;
    }
    // A singularity of an integrable kind near an end.
    const std::optional<Integral> ends = tanhSinh(f, a, b);
    if (ends && converged(*ends)) return ends;
    return std::nullopt;
}

double troubleNear(const std::function<double(double)>& f, double a, double b) {
    for (int halving = 0; halving < 50 && a < b; halving++) {
        const double m = a + (b - a) / 2;
        double left = 0, right = 0;
        boost::math::quadrature::gauss_kronrod<double, 15>::integrate(f, a, m, 0, 0, &left);
        boost::math::quadrature::gauss_kronrod<double, 15>::integrate(f, m, b, 0, 0, &right);
        if (!(left < right)) b = m;
        else a = m;
    }
    return a + (b - a) / 2;
}
