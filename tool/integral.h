// The integrals of velmora-solid's volumes, for curves typed on its command
// line.
#pragma once

#include <functional>

struct Integral {
    double value;
    double error;  // the estimate of |value - exact|, to print beside it
};

// Adaptive Gauss-Kronrod on [a, b], a and b finite, asking for a relative
// error of 1e-12.
Integral integrate(const std::function<double(double)>& f, double a, double b);
