// The integrals of velmora-solid's volumes, for curves typed on its command
// line.
#pragma once

#include <functional>
#include <optional>

struct Integral {
    double value;
    double error;  // the estimate of |value - exact|, to print beside it
};

// The integral of f over [a, b], a and b finite, asked to 1e-12 relative:
// adaptive Gauss-Kronrod, and where its estimate stays poor, Gauss-Kronrod
// in log x (an interval of many decades on one side of 0) or tanh-sinh (a
// singularity near an end). None when no method comes to 1e-10 relative:
// the integral does not converge, or not to be told from one that does not.
std::optional<Integral> integrate(const std::function<double(double)>& f, double a, double b);
// Where on [a, b] an integral that does not converge has its trouble, as
// far as halving the interval towards the larger error estimate tells.
double troubleNear(const std::function<double(double)>& f, double a, double b);
