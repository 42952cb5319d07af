// Every edge of a region sweeps the band between the rings of its two ends.
// A point on the axis is a single vertex, so that its bands become fans (a
// cap, a cone) or, along the axis, nothing, with no face of zero area.
#include "surface/revolve.h"

#include <algorithm>
#include <cassert>

namespace {

// A point's vertices: vertex k is first + k * step; step 0 on the axis.
struct Ring {
    int first, step;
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
// ring, and these are the viewer's own side faces.
void band(std::vector<int>& triangles, Ring p, Ring q, int S) {
    for (int k = 0; k < S; k++) {
        const int k1 = k + 1 == S ? 0 : k + 1;
        face(triangles, q.first + k * q.step, q.first + k1 * q.step, p.first + k * p.step);
        face(triangles, p.first + k * p.step, q.first + k1 * q.step, p.first + k1 * p.step);
    }
}

}  // namespace

ClosedMesh revolve(const std::vector<Region>& regions, const RingAngles& angles, double scale) {
    ClosedMesh solid;
    const int S = static_cast<int>(angles.cos.size());
    if (S < 3 || angles.sin.size() != angles.cos.size()) return solid;

    size_t points = 0, longest = 0;
    for (const Region& region : regions) {
        points += region.size();
        longest = std::max(longest, region.size());
    }
    // At most a ring per point and two faces per edge and section: the
    // arrays never grow while the solid is written.
    solid.vertices.reserve(points * S);
    solid.triangles.reserve(points * 2 * S * 3);
    std::vector<size_t> kept;
    std::vector<Ring> rings;
    kept.reserve(longest);
    rings.reserve(longest);

    for (const Region& region : regions) {
        kept.clear();
        for (size_t i = 0; i < region.size(); i++) {
            assert(region[i].radius >= 0);
            if (kept.empty() || !samePoint(region[i], region[kept.back()])) kept.push_back(i);
        }
        while (kept.size() > 1 && samePoint(region[kept.back()], region[kept.front()])) kept.pop_back();
        if (kept.size() < 3) continue;  // encloses nothing

        // An axis point between two others on the axis would lie in no face;
        // so, with every point on the axis, nothing is added.
        rings.clear();
        const size_t n = kept.size();
        for (size_t j = 0; j < n; j++) {
            const size_t i = kept[j], before = kept[j == 0 ? n - 1 : j - 1], after = kept[j + 1 == n ? 0 : j + 1];
            if (region[i].radius == 0 && region[before].radius == 0 && region[after].radius == 0) continue;
            rings.push_back(addRing(solid, region[i], angles, scale));
        }
        for (size_t j = 0; j < rings.size(); j++)
            band(solid.triangles, rings[j], rings[j + 1 == rings.size() ? 0 : j + 1], S);
    }
    return solid;
}
