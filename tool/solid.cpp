// Each rule builds its region, and the revolve does the rest.
#include "tool/solid.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>
#include <vector>

#include "geometry/catalogue.h"
#include "geometry/pi.h"
#include "geometry/revolve.h"
#include "geometry/vertex.h"
#include "tool/bed.h"
#include "tool/failure.h"
#include "tool/regions.h"
#include "tool/text.h"

const LayoutRow layouts[3] = {
    {"whole", "the axis along x"},
    {"upright", "along z"},
    {"halves", "cut through the axis, laid flat"},
};

namespace {

// The angles 2 pi k / S from the first eighth of a turn by symmetry: the
// quarter turns exact, where a library's cos (pi / 2) leaves 6e-17, and
// mirrored angles the same values, whatever the library's last bits.
RingAngles exactAngles(int S) {
    RingAngles a{std::vector<double>(S), std::vector<double>(S)};
    for (int k = 0; k < S; k++) {
        // In units of a turn / (8 S): the quarter turn is 2 S of them.
        const long turn = 8L * k, quarter = turn / (2L * S), r = turn % (2L * S);
        const long m = r <= S ? r : 2L * S - r;
        // The eighth turn itself mirrors onto itself: there both are sqrt(1/2).
        const double s0 = m == S ? std::sqrt(0.5) : std::sin(PI * m / (4.0 * S));
        const double c0 = m == S ? std::sqrt(0.5) : std::cos(PI * m / (4.0 * S));
        const double c = r <= S ? c0 : s0, s = r <= S ? s0 : c0;
        // 0 - v, not -v: no -0 where a quarter turn makes a value 0.
        const double cosines[4] = {c, 0 - s, 0 - c, s}, sines[4] = {s, c, 0 - s, 0 - c};
        a.cos[k] = cosines[quarter];
        a.sin[k] = sines[quarter];
    }
    return a;
}

// From 0 to pi, both included (S is even): pi exactly on the cut plane.
RingAngles halfAngles(int S) {
    RingAngles a = exactAngles(S);
    a.cos.resize(S / 2 + 1);
    a.sin.resize(S / 2 + 1);
    return a;
}

}  // namespace

ClosedMesh buildSolid(const Setting& s, int C, double scale, Layout layout, double gap) {
    const bool steps = rules[s.rule].kind == RuleKind::Steps, shells = methodOf(s) == Method::Shells;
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
    // What counts as no radius: the viewer's running sums leave rounding of
    // up to 1e-8 where a root meets 0 (see ROUNDING). Exact positions leave
    // only the last bits, measured against the curve's own size, or the
    // interval's where every value is that small: sin pi is 1.2e-16, not 0.
    // The bound shapes the mesh only, never the numbers.
    double largest = 0;
    for (size_t j = 0; j < at.size(); j++) largest = std::max(largest, reachAt(s, f[j], g[j]).outer);
    if (!(largest > 0)) return {};
    // A step's reach for each slice, or the chords' at each slice end: for
    // shells the floor and the top, min(f, g) and max(f, g) where the rule
    // takes them.
    const int per = steps ? 2 : 1;
    std::vector<double> outer, inner;
    auto add = [&](const Reach& r) {
        outer.push_back(shells ? r.inner + r.outer : r.outer);
        inner.push_back(r.inner);
    };
    for (int i = 0; i < C; i++) {
        const int l = per * i, m = steps ? l + 1 : l, r = l + per;
        const SliceReach reach = sliceReach(s, {{f[l], f[m], f[r]}, {g[l], g[m], g[r]}});
        add(reach.left);
        if (!steps && i == C - 1) add(reach.right);
    }
    if (methodOf(s) == Method::Disks) inner.clear();
    // Along the region: x, or for shells the radius from the axis, outward;
    // a region left of its axis is taken from the right.
    std::vector<double> along = x;
    if (shells) {
        for (double& p : along) p = radiusAt(s, p);
        if (s.b <= s.at)
            for (std::vector<double>* v : {&along, &outer, &inner}) std::reverse(v->begin(), v->end());
    }
    // Shells lie where their floors and radii put them, off 0.
    double size = largest;
    if (shells) {
        size = std::max({size, along.front(), along.back()});
        for (size_t j = 0; j < outer.size(); j++) size = std::max({size, std::fabs(outer[j]), std::fabs(inner[j])});
    }
    const double bound = viewers ? ROUNDING : 1e-12 * std::max(size, s.b - s.a);

    std::vector<Region> regions =
        steps ? stepsRegions(along, outer, inner, bound) : chordsRegions(along, outer, inner, bound);
    if (shells) regions = shellRegions(std::move(regions));
    ClosedMesh solid = revolve(regions, angles, scale, halves ? Turn::Half : Turn::Full);
    if (layout == Layout::Upright) return standUpright(std::move(solid), gap);
    return halves ? halvesSideBySide(std::move(solid), gap) : solid;
}

void checkPrintable(const ClosedMesh& solid, const std::string& what, Method method, double scale) {
    if (solid.triangles.empty())
        throw BadInput("the solid " + what + " is empty: " +
                       (method == Method::Shells    ? "every height is 0"
                        : method == Method::Washers ? "every washer's radii are equal"
                                                    : "every radius is 0") +
                       ", so there is nothing to write");
    double reach = 0;
    for (const Vertex& v : solid.vertices) reach = std::max({reach, std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
    if (!(reach <= FLT_MAX))
        throw BadInput("the solid " + what +
                       printed(" at --scale %g reaches %.3g mm, past %.3g mm, ", scale, reach, static_cast<double>(FLT_MAX)) +
                       "the largest coordinate the 32-bit floats of a mesh file hold");
}
