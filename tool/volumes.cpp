// Disk sums from the radii the viewer builds its mesh with.
#include "tool/volumes.h"

#include <cmath>
#include <vector>

#include "app/viewer_state.h"
#include "surface/catalogue.h"
#include "surface/closed_mesh.h"
#include "surface/mesh.h"
#include "surface/profile.h"

namespace {
const double PI = 3.14159265358979323846;
}

double exactIntegral(int profile) { return profiles[profile].volume; }

Volumes computeVolumes() {
    rebuildSurface();
    const int C = viewerState.cylinders, S = viewerState.sections;
    const double h = 2.0 / C;
    const std::vector<double> r = sliceRadii();
    double sum = 0;
    if (steppedSurface()) {
        for (int i = 0; i < C; i++) sum += PI * r[i] * r[i] * h;
    } else {
        for (int i = 0; i < C; i++) sum += PI * h * (r[i] * r[i] + r[i] * r[i + 1] + r[i + 1] * r[i + 1]) / 3;
    }
    // An S-gon of circumradius r has the area S sin(2 pi / S) r^2 / 2.
    const double polygonShare = S * std::sin(2 * PI / S) / (2 * PI);
    return {sum, sum * polygonShare, exactIntegral(viewerState.profile)};
}

double errorPercent(double value, double exact) { return (value - exact) / exact * 100; }
