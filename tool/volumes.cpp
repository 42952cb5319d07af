// Disk sums from the radii the viewer builds its mesh with.
#include "tool/volumes.h"

#include <cmath>
#include <vector>

#include "app/viewer_state.h"
#include "surface/mesh.h"
#include "surface/closed_mesh.h"

namespace {
const double PI = 3.14159265358979323846;
}

// pi times the integral of f^2 over [-1, 1]: of x^2, x^4, 1 - x^2 and |x|.
double exactIntegral(int profile) {
    switch (profile) {
    case 0: return 2 * PI / 3;
    case 1: return 2 * PI / 5;
    case 2: return 4 * PI / 3;
    default: return PI;
    }
}

Volumes computeVolumes() {
    rebuildSurface();
    const int C = viewerState.cylinders, S = viewerState.sections;
    const double h = 2.0 / C;
    const std::vector<double> r = sliceRadii();
    double sum = 0;
    if (viewerState.cylinderMode <= 0) {
        for (int i = 0; i < C; i++) sum += PI * h * (r[i] * r[i] + r[i] * r[i + 1] + r[i + 1] * r[i + 1]) / 3;
    } else {
        for (int i = 0; i < C; i++) sum += PI * r[i] * r[i] * h;
    }
    // An S-gon of circumradius r has the area S sin(2 pi / S) r^2 / 2.
    const double polygonShare = S * std::sin(2 * PI / S) / (2 * PI);
    return {sum, sum * polygonShare, exactIntegral(viewerState.profile)};
}

double errorPercent(double value, double exact) { return (value - exact) / exact * 100; }
