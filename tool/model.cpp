// Each rule builds its region, and the revolve does the rest.
#include "tool/model.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "surface/catalogue.h"
#include "surface/mesh.h"
#include "surface/revolve.h"
#include "tool/regions.h"

namespace {

const double PI = 3.14159265358979323846;

RingAngles exactAngles(int S) {
    RingAngles a{std::vector<double>(S), std::vector<double>(S)};
    for (int k = 0; k < S; k++) {
        a.cos[k] = std::cos(2 * PI * k / S);
        a.sin[k] = std::sin(2 * PI * k / S);
    }
    return a;
}

}  // namespace

ClosedMesh buildModel(const Setting& s, int C, double scale, Layout layout, double gap) {
    (void)layout, (void)gap;
    const CylinderMode& mode = cylinderModes[s.mode];
    const bool steps = mode.kind == SliceKind::Steps, shells = methodOf(s) == Method::Shells;
    // The viewer's own solids keep its rings and angles, so that each
    // vertex lies where the viewer draws it; the rest take exact ones.
    const bool viewers = viewersSolid(s);
    const std::vector<double> x = viewers ? ringPositions(C, steps) : sliceEnds(s, C);
    const RingAngles angles = viewers ? ringAngles(s.sections, steps) : exactAngles(s.sections);

    // Chords need f at the slice ends, steps at their middles too.
    std::vector<double> at, f, g;
    for (int i = 0; i <= C; i++) {
        at.push_back(x[i]);
        if (steps && i < C) at.push_back((x[i] + x[i + 1]) / 2);
    }
    sample(s, at, f, g);
    std::vector<double> outer, inner;
    for (size_t j = 0; j < at.size(); j++) {
        // Shells stand on the height between the curves, disks and washers
        // on the distance from the axis.
        outer.push_back(shells ? std::fabs(f[j] - g[j]) : std::fabs(f[j]));
        inner.push_back(shells ? 0 : std::fabs(g[j]));
    }
    // What counts as no radius: the viewer's running sums leave rounding of
    // up to 1e-8 where a root meets 0 (see ROUNDING). Exact positions leave
    // only the last bits, measured against the curve's own size: sin pi is
    // 1.2e-16, not 0. The bound shapes the mesh only, never the numbers.
    const double largest = *std::max_element(outer.begin(), outer.end());
    if (!(largest > 0)) return {};
    const double bound = viewers ? ROUNDING : 1e-12 * largest;
    if (steps) {
        std::vector<double> R(C), r(C);
        for (int i = 0; i < C; i++) {
            R[i] = mode.radius(outer[2 * i], outer[2 * i + 1], outer[2 * i + 2]);
            r[i] = mode.radius(inner[2 * i], inner[2 * i + 1], inner[2 * i + 2]);
        }
        outer = R, inner = r;
    }
    if (shells || !hasInner(s)) inner.clear();

    std::vector<Region> regions = steps ? stepsRegions(x, outer, inner, bound) : chordsRegions(x, outer, inner, bound);
    if (shells) regions = shellRegions(std::move(regions));
    return revolve(regions, angles, scale);
}
