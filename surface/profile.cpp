// The four profile functions and the radius of a stepped cylinder.
#include <cmath>

#include "app/viewer_state.h"
#include "surface/mesh.h"

double profileValue(double x) {
    switch (viewerState.profile) {
    case 0:
        return std::fabs(x);
    case 1:
        return x * x;
    case 2:
        // Outside [-1, 1] a parabola through the same zeros, so rings that a
        // running sum pushes a hair past 1 stay on (next to) the axis.
        if (x < -1.0 || x > 1.0) return 2.0 - 2.0 * x * x;
        return std::sqrt(std::fabs(1.0 - x * x));
    default:
        return std::sqrt(std::fabs(x));
    }
}

double ringRadius(double x0, double x1) {
    double f0 = profileValue(x0);
    double f1 = profileValue(x1);
    if (viewerState.cylinderMode == 1) return (f0 + f1) / 2.0;
    return f1 < f0 ? f1 : f0;
}
