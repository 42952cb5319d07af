// Each rule builds its region, and the revolve does the rest.
#include "tool/solid.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/catalogue.h"
#include "geometry/vertex.h"
#include "geometry/revolve.h"
#include "tool/regions.h"
#include "geometry/pi.h"

const char* const layoutNames[3] = {"whole", "upright", "halves"};

namespace {


RingAngles exactAngles(int S) {
    RingAngles a{std::vector<double>(S), std::vector<double>(S)};
    for (int k = 0; k < S; k++) {
        a.cos[k] = std::cos(2 * PI * k / S);
        a.sin[k] = std::sin(2 * PI * k / S);
    }
    return a;
}

// From 0 to pi, both included; pi exactly on the cut plane, where sin pi
// would leave 1.2e-16.
RingAngles halfAngles(int S) {
    RingAngles a = exactAngles(S);
    a.cos.resize(S / 2 + 1, -1);
    a.sin.resize(S / 2 + 1, 0);
    a.cos[S / 2] = -1, a.sin[S / 2] = 0;
    return a;
}

// The axis along z, turned (x, y, z) -> (y, z, x): a rotation, so the
// winding stays outward. The end at the smaller x is the foot.
void standUpright(ClosedMesh& solid) {
    double low = solid.vertices.empty() ? 0 : solid.vertices[0].x;
    for (const Vertex& v : solid.vertices) low = std::min(low, v.x);
    for (Vertex& v : solid.vertices) v = {v.y, v.z, v.x - low};
}

// The half over z >= 0 lies cut face down already; a copy of it is the
// other half, which a turn by pi about the axis brings there. Side by side
// along y, `gap` apart.
ClosedMesh sideBySide(const ClosedMesh& half, double gap) {
    double reach = 0;
    for (const Vertex& v : half.vertices) reach = std::max(reach, std::fabs(v.y));
    ClosedMesh both;
    for (double shift : {-(reach + gap / 2), reach + gap / 2}) {
        const int first = static_cast<int>(both.vertices.size());
        for (const Vertex& v : half.vertices) both.vertices.push_back({v.x, v.y + shift, v.z});
        for (int t : half.triangles) both.triangles.push_back(first + t);
    }
    return both;
}

}  // namespace

ClosedMesh buildSolid(const Setting& s, int C, double scale, Layout layout, double gap) {
    const Rule& rule = rules[s.rule];
    const bool steps = rule.kind == RuleKind::Steps, shells = methodOf(s) == Method::Shells;
    // The viewer's own solids keep its rings and angles, so that each
    // vertex lies where the viewer draws it; the rest take exact ones.
    const bool viewers = viewersSetting(s);
    const std::vector<double> x = viewers ? ringPositions(C, steps) : sliceEnds(s, C);
    const bool halves = layout == Layout::Halves;
    const RingAngles angles = halves    ? halfAngles(s.sections)
                              : viewers ? ringAngles(s.sections, steps)
                                        : exactAngles(s.sections);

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
    // only the last bits, measured against the curve's own size, or the
    // interval's where every value is that small: sin pi is 1.2e-16, not 0.
    // The bound shapes the mesh only, never the numbers.
    const double largest = *std::max_element(outer.begin(), outer.end());
    if (!(largest > 0)) return {};
    const double bound = viewers ? ROUNDING : 1e-12 * std::max(largest, s.b - s.a);
    if (steps) {
        std::vector<double> R(C), r(C);
        for (int i = 0; i < C; i++) {
            R[i] = rule.radius(outer[2 * i], outer[2 * i + 1], outer[2 * i + 2]);
            r[i] = rule.radius(inner[2 * i], inner[2 * i + 1], inner[2 * i + 2]);
        }
        outer = R, inner = r;
    }
    if (shells || !hasInner(s)) inner.clear();

    std::vector<Region> regions = steps ? stepsRegions(x, outer, inner, bound) : chordsRegions(x, outer, inner, bound);
    if (shells) regions = shellRegions(std::move(regions));
    ClosedMesh solid = revolve(regions, angles, scale, halves ? Turn::Half : Turn::Full);
    if (layout == Layout::Upright) standUpright(solid);
    return halves ? sideBySide(solid, gap) : solid;
}
