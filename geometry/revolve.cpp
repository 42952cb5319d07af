// Every edge of a region sweeps the band between the rings of its two ends.
// A point on the axis is a single vertex, so that its bands become fans (a
// cap, a cone) or, along the axis, nothing, with no face of zero area.
#include "geometry/revolve.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdlib>

namespace {

// A point's vertices: vertex k is first + k * step; step 0 on the axis.
struct Ring {
    int first, step;
};
// The ring a point's bands arrive at and the one they leave from: the same
// but at a pinch.
struct PointRings {
    Ring in, out;
};

bool samePoint(const RegionPoint& a, const RegionPoint& b) { return a.axial == b.axial && a.radius == b.radius; }

// The products in this order, radius times cosine and then times the scale,
// give the viewer's own vertices bit for bit.
Ring addRing(ClosedMesh& solid, const RegionPoint& p, const RingAngles& angles, double scale) {
    std::vector<Vertex>& v = solid.vertices;
    const Ring ring{static_cast<int>(v.size()), p.radius == 0 ? 0 : 1};
    const double a = p.axial * scale;
    if (ring.step == 0) {
        v.push_back({a, 0, 0});
        return ring;
    }
    for (size_t k = 0; k < angles.cos.size(); k++) {
        const double y = p.radius * angles.cos[k], z = p.radius * angles.sin[k];
        v.push_back({a, y * scale, z * scale});
    }
    return ring;
}

// Two corners on one axis vertex make no face.
void face(std::vector<int>& triangles, int a, int b, int c) {
    if (a == b || b == c || a == c) return;
    triangles.push_back(a);
    triangles.push_back(b);
    triangles.push_back(c);
}

// The band swept by the edge p -> q, outward for a counter-clockwise
// region. On a top edge, which runs towards smaller axial, q is the left
// ring, and these are the viewer's own side faces. A half turn's band
// stops at its last ring vertex, n - 1.
void band(std::vector<int>& triangles, Ring p, Ring q, int n, Turn turn) {
    for (int k = 0; k < (turn == Turn::Full ? n : n - 1); k++) {
        const int k1 = k + 1 == n ? 0 : k + 1;
        face(triangles, q.first + k * q.step, q.first + k1 * q.step, p.first + k * p.step);
        face(triangles, p.first + k * p.step, q.first + k1 * q.step, p.first + k1 * p.step);
    }
}

// Along or across the axis: the direction in which a region is laid in
// strips.
double along(const RegionPoint& p, bool axial) { return axial ? p.axial : p.radius; }
double across(const RegionPoint& p, bool axial) { return axial ? p.radius : p.axial; }

// The region's own face, as triangles over its points wound as it is, laid
// in strips between neighbouring positions along one direction. That needs
// every edge that is not upright to cross exactly one strip, and every
// strip to lie between two edges: a region monotone along that direction,
// with the points of both its chains at every position (withEveryPosition).
// Each side of a strip holds every point at its position between the
// strip's two edges, so that neighbouring strips share their points and no
// point sits inside another triangle's edge. Empty when the direction does
// not suit.
std::vector<std::array<int, 3>> strips(const std::vector<RegionPoint>& p, bool axial) {
    const int n = static_cast<int>(p.size());
    std::vector<double> at;
    for (const RegionPoint& q : p) at.push_back(along(q, axial));
    std::sort(at.begin(), at.end());
    at.erase(std::unique(at.begin(), at.end()), at.end());
    auto position = [&](int i) {
        return static_cast<int>(std::lower_bound(at.begin(), at.end(), along(p[i], axial)) - at.begin());
    };
    std::vector<std::vector<int>> points(at.size());
    std::vector<std::array<double, 4>> span(at.size());  // low and high on the left, then on the right
    std::vector<int> edges(at.size(), 0);
    for (int i = 0; i < n; i++) {
        points[position(i)].push_back(i);
        const int j = (i + 1) % n, a = position(i), b = position(j);
        if (a == b) continue;
        if (std::abs(a - b) != 1) return {};
        const int strip = std::min(a, b);
        const double l = across(p[a < b ? i : j], axial), r = across(p[a < b ? j : i], axial);
        std::array<double, 4>& s = span[strip];
        s = edges[strip]++ == 0 ? std::array<double, 4>{l, l, r, r}
                                : std::array<double, 4>{std::min(s[0], l), std::max(s[1], l), std::min(s[2], r),
                                                        std::max(s[3], r)};
    }
    for (size_t strip = 0; strip + 1 < at.size(); strip++)
        if (edges[strip] != 2) return {};

    auto side = [&](size_t position, double low, double high) {
        std::vector<int> column;
        for (int i : points[position])
            if (across(p[i], axial) >= low && across(p[i], axial) <= high) column.push_back(i);
        std::sort(column.begin(), column.end(), [&](int a, int b) { return across(p[a], axial) < across(p[b], axial); });
        return column;
    };
    std::vector<std::array<int, 3>> triangles;
    for (size_t strip = 0; strip + 1 < at.size(); strip++) {
        const std::vector<int> L = side(strip, span[strip][0], span[strip][1]),
                               R = side(strip + 1, span[strip][2], span[strip][3]);
        // Two corners on one side and one on the other, so that none is
        // flat; the lower next point first.
        size_t i = 0, j = 0;
        while (i + 1 < L.size() || j + 1 < R.size()) {
            if (j + 1 == R.size() || (i + 1 < L.size() && across(p[L[i + 1]], axial) <= across(p[R[j + 1]], axial)))
                triangles.push_back({L[i], R[j], L[i + 1]}), i++;
            else
                triangles.push_back({L[i], R[j], R[j + 1]}), j++;
        }
    }
    // Across, then along, is a mirror image: wound the other way round.
    if (!axial)
        for (std::array<int, 3>& t : triangles) std::swap(t[1], t[2]);
    return triangles;
}

// No line across the direction meets the boundary more than twice.
bool monotone(const std::vector<RegionPoint>& p, bool axial) {
    int turns = 0, last = 0;
    for (size_t i = 0; i < p.size(); i++) {
        const double d = along(p[(i + 1) % p.size()], axial) - along(p[i], axial);
        const int sign = (d > 0) - (d < 0);
        if (sign != 0 && last != 0 && sign != last) turns++;
        if (sign != 0) last = sign;
    }
    return turns <= 2;
}

// The region with a point added on each edge wherever it passes a position
// that another point has: the rules' regions have them all already, along
// one direction or the other.
std::vector<RegionPoint> withEveryPosition(const std::vector<RegionPoint>& p, bool axial) {
    std::vector<double> at;
    for (const RegionPoint& q : p) at.push_back(along(q, axial));
    std::sort(at.begin(), at.end());
    at.erase(std::unique(at.begin(), at.end()), at.end());
    std::vector<RegionPoint> out;
    for (size_t i = 0; i < p.size(); i++) {
        const RegionPoint &a = p[i], &b = p[(i + 1) % p.size()];
        out.push_back(a);
        const double from = along(a, axial), to = along(b, axial);
        if (from == to) continue;
        auto lo = std::upper_bound(at.begin(), at.end(), std::min(from, to));
        auto hi = std::lower_bound(at.begin(), at.end(), std::max(from, to));
        std::vector<double> passed(lo, hi);
        if (from > to) std::reverse(passed.begin(), passed.end());
        for (double u : passed) {
            const double v = across(a, axial) + (u - from) / (to - from) * (across(b, axial) - across(a, axial));
            out.push_back(axial ? RegionPoint{u, v} : RegionPoint{v, u});
        }
    }
    return out;
}

}  // namespace

ClosedMesh revolve(const std::vector<Region>& regions, const RingAngles& angles, double scale, Turn turn) {
    ClosedMesh solid;
    const int n = static_cast<int>(angles.cos.size());
    if (n < 3 || angles.sin.size() != angles.cos.size()) return solid;

    size_t points = 0, longest = 0;
    for (const Region& region : regions) {
        points += region.size();
        longest = std::max(longest, region.size());
    }
    // At most a ring per point and two faces per edge and section, and a
    // half's two cut faces: the arrays never grow while the solid is written.
    solid.vertices.reserve(points * n);
    solid.triangles.reserve(points * 2 * (n + 1) * 3);
    std::vector<RegionPoint> kept;
    std::vector<PointRings> rings;
    kept.reserve(longest);
    rings.reserve(longest);

    // A hair, against the solid's size: far below anything a printer or a
    // drawing shows, and some steps of a 32-bit float apart wherever a
    // layout puts the axis.
    double size = 0;
    for (const Region& region : regions)
        for (const RegionPoint& p : region) size = std::max({size, std::fabs(p.axial), p.radius});
    const double hair = 1e-6 * size;

    for (const Region& region : regions) {
        kept.clear();
        for (const RegionPoint& p : region) {
            assert(p.radius >= 0);
            if (kept.empty() || !samePoint(p, kept.back())) kept.push_back(p);
        }
        while (kept.size() > 1 && samePoint(kept.back(), kept.front())) kept.pop_back();
        if (kept.size() < 3) continue;  // encloses nothing
        // A half's cut face in strips along the axis or the radius, as the
        // region has its points; points added only where neither suits,
        // since they would make slivers where two positions differ by a bit.
        std::vector<std::array<int, 3>> cut;
        if (turn == Turn::Half) {
            for (bool axial : {true, false})
                if (cut.empty()) cut = strips(kept, axial);
            if (cut.empty()) {
                const bool axial = monotone(kept, true);
                kept = withEveryPosition(kept, axial);
                cut = strips(kept, axial);
            }
            assert(!cut.empty());
        }

        // An axis point between two others on the axis would lie in no face
        // of a whole turn; so, with every point on the axis, nothing is added.
        // One between two points off it is a pinch, where two fans meet: the
        // tips of the two are moved apart along the axis, into the region, by
        // a hair (or a quarter of the way to the nearer neighbour), so that
        // the surface is a manifold by position too, as a CAD program that
        // joins vertices by position needs. A half's cut faces join the two
        // fans, so it keeps one tip.
        rings.clear();
        const PartStart start{static_cast<int>(solid.vertices.size()), static_cast<int>(solid.triangles.size() / 3)};
        const size_t m = kept.size();
        for (size_t j = 0; j < m; j++) {
            const RegionPoint &p = kept[j], &before = kept[j == 0 ? m - 1 : j - 1], &after = kept[j + 1 == m ? 0 : j + 1];
            if (turn == Turn::Full && p.radius == 0 && before.radius == 0 && after.radius == 0) continue;
            const bool pinch = turn == Turn::Full && p.radius == 0 && before.radius != 0 && after.radius != 0;
            if (!pinch) {
                const Ring ring = addRing(solid, p, angles, scale);
                rings.push_back({ring, ring});
                continue;
            }
            double reach = INFINITY;
            for (const RegionPoint* q : {&before, &after})
                if (q->axial != p.axial) reach = std::min(reach, std::fabs(q->axial - p.axial));
            const double apart = std::min(hair, reach / 4);
            RegionPoint in = p, out = p;
            if (before.axial < p.axial) in.axial -= apart;
            if (after.axial > p.axial) out.axial += apart;
            const Ring first = addRing(solid, in, angles, scale);
            rings.push_back({first, addRing(solid, out, angles, scale)});
        }
        for (size_t j = 0; j < rings.size(); j++)
            band(solid.triangles, rings[j].out, rings[j + 1 == rings.size() ? 0 : j + 1].in, n, turn);
        if (static_cast<int>(solid.triangles.size() / 3) > start.face) solid.parts.push_back(start);
        if (turn == Turn::Full) continue;
        // At angle 0 the region faces the half's inside: turned round. At pi
        // the mirror turns it already.
        auto at = [&](int point, int k) { return rings[point].in.first + k * rings[point].in.step; };
        for (const std::array<int, 3>& t : cut) {
            face(solid.triangles, at(t[0], 0), at(t[2], 0), at(t[1], 0));
            face(solid.triangles, at(t[0], n - 1), at(t[1], n - 1), at(t[2], n - 1));
        }
    }
    return solid;
}
