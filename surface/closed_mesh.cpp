// The closed solid, derived from the viewer's own vertex array so that every
// ring vertex lies where the viewer draws it.
#include "surface/closed_mesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <utility>

#include "app/viewer_state.h"
#include "surface/profile.h"

namespace {

// A ring of the solid: S vertices from `first` on, or a single vertex on the
// axis when its radius is 0, so that no face around it has zero area.
struct Ring {
    int first;
    bool point;
    double x;  // as the viewer has it, unscaled
    int at(int k) const { return point ? first : first + k; }
};

struct Builder {
    ClosedMesh solid;
    int S;
    double scale;

    int add(double x, double y, double z) {
        solid.vertices.push_back({x * scale, y * scale, z * scale});
        return static_cast<int>(solid.vertices.size()) - 1;
    }

    // The viewer's ring that starts at vertex `first`, of radius r.
    Ring ring(int first, double r) {
        const Vertex* v = viewerState.vertices;
        if (r == 0) return {add(v[first].x, 0, 0), true, v[first].x};
        Ring g{static_cast<int>(solid.vertices.size()), false, v[first].x};
        for (int k = 0; k < S; k++) add(v[first + k].x, v[first + k].y, v[first + k].z);
        return g;
    }

    // Two corners on one axis point make no face.
    void face(int a, int b, int c) {
        if (a == b || b == c || a == c) return;
        solid.triangles.insert(solid.triangles.end(), {a, b, c});
    }

    int next(int k) const { return k + 1 == S ? 0 : k + 1; }

    // Between a ring and the next one along x, wound as the viewer winds them.
    void side(const Ring& left, const Ring& right) {
        for (int k = 0; k < S; k++) {
            face(left.at(k), left.at(next(k)), right.at(k));
            face(right.at(k), left.at(next(k)), right.at(next(k)));
        }
    }

    // The flat ring between two rings at one x, facing +x or -x; with an
    // inner point it is a fan from that point, a disk.
    void flat(const Ring& outer, const Ring& inner, bool facingPlusX) {
        for (int k = 0; k < S; k++) {
            int o0 = outer.at(k), o1 = outer.at(next(k)), i0 = inner.at(k), i1 = inner.at(next(k));
            if (facingPlusX) {
                face(i0, o0, o1);
                face(i0, o1, i1);
            } else {
                face(i0, o1, o0);
                face(i0, i1, o1);
            }
        }
    }

    // An end cap: a fan from one vertex on the axis at the ring's x.
    void cap(const Ring& g, bool facingPlusX) {
        if (g.point) return;
        Ring centre{add(g.x, 0, 0), true, g.x};
        flat(g, centre, facingPlusX);
    }
};

bool same(double a, double b) { return std::fabs(a - b) < ROUNDING; }

}  // namespace

std::vector<double> sliceRadii() {
    const int C = viewerState.cylinders;
    const bool stepped = steppedSurface();
    // Section 0 lies at angle 0, where y is the radius itself; a stepped
    // cylinder's radius is that of its left ring.
    std::vector<double> r(stepped ? C : C + 1);
    for (int j = 0; j < static_cast<int>(r.size()); j++) {
        double y = viewerState.vertices[ringStart(stepped ? 2 * j : j)].y;
        r[j] = std::fabs(y) < ROUNDING ? 0 : y;
    }
    return r;
}

ClosedMesh buildClosedMesh(double scale) {
    rebuildSurface();
    const int C = viewerState.cylinders, S = viewerState.sections;
    const std::vector<double> r = sliceRadii();
    Builder b{{}, S, scale};

    if (!steppedSurface()) {
        std::vector<Ring> rings;
        for (int j = 0; j <= C; j++) rings.push_back(b.ring(ringStart(j), r[j]));
        for (int i = 0; i < C; i++) b.side(rings[i], rings[i + 1]);
        b.cap(rings[0], false);
        b.cap(rings[C], true);
    } else {
        // Walk the cylinders left to right; `open` is the right ring of the
        // cylinder before, while that one still needs its right end.
        Ring open{};
        bool isOpen = false;
        for (int i = 0; i < C; i++) {
            const int left = ringStart(2 * i), right = ringStart(2 * i + 1);
            if (r[i] == 0) {  // adds nothing, and ends the part before it
                if (isOpen) b.cap(open, true);
                isOpen = false;
                continue;
            }
            Ring L;
            if (isOpen && same(r[i - 1], r[i])) {
                L = open;  // no step: the two share one ring
            } else {
                L = b.ring(left, r[i]);
                if (!isOpen)
                    b.cap(L, false);
                else if (r[i - 1] > r[i])
                    b.flat(open, L, true);
                else
                    b.flat(L, open, false);
            }
            Ring R = b.ring(right, r[i]);
            b.side(L, R);
            open = R;
            isOpen = true;
        }
        if (isOpen) b.cap(open, true);
    }
    return b.solid;
}

double signedVolume(const ClosedMesh& solid) {
    double volume = 0;
    const std::vector<Vertex>& v = solid.vertices;
    for (size_t t = 0; t + 2 < solid.triangles.size(); t += 3) {
        const Vertex &a = v[solid.triangles[t]], &b = v[solid.triangles[t + 1]], &c = v[solid.triangles[t + 2]];
        volume += a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) + a.z * (b.x * c.y - b.y * c.x);
    }
    return volume / 6;
}

int countParts(const ClosedMesh& solid) {
    const int faces = static_cast<int>(solid.triangles.size() / 3);
    std::vector<int> parent(faces);
    std::iota(parent.begin(), parent.end(), 0);
    auto root = [&](int f) {
        while (parent[f] != f) f = parent[f] = parent[parent[f]];
        return f;
    };
    std::map<std::pair<int, int>, int> firstFaceOfEdge;
    int parts = faces;
    for (int f = 0; f < faces; f++) {
        for (int e = 0; e < 3; e++) {
            int a = solid.triangles[3 * f + e], b = solid.triangles[3 * f + (e + 1) % 3];
            auto edge = std::minmax(a, b);
            auto found = firstFaceOfEdge.emplace(edge, f);
            if (found.second) continue;
            int x = root(f), y = root(found.first->second);
            if (x != y) parent[x] = y, parts--;
        }
    }
    return parts;
}
