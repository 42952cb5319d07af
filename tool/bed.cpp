// Parts are taken as the revolve made them, and moved where they lie, so
// that a large solid is never copied to be laid out.
#include "tool/bed.h"

#include <algorithm>
#include <cmath>

namespace {

double coordinate(const Vertex& v, int c) { return c == 0 ? v.x : c == 1 ? v.y : v.z; }

// The areas of the part's faces lying in the planes where coordinate `c`
// (0 x, 1 y, 2 z) equals `low` and `high`, projected on those planes: in
// one pass, since a large part has millions of faces.
void areasAt(const ClosedMesh& solid, const PartRange& part, int c, double low, double high, double& atLow,
             double& atHigh) {
    double twice[2] = {0, 0};
    for (int f = part.firstFace; f < part.endFace; f++) {
        const Vertex &a = solid.vertices[solid.triangles[3 * f]], &b = solid.vertices[solid.triangles[3 * f + 1]],
                     &d = solid.vertices[solid.triangles[3 * f + 2]];
        const double at = coordinate(a, c);
        if ((at != low && at != high) || coordinate(b, c) != at || coordinate(d, c) != at) continue;
        double n[3];
        faceNormal(a, b, d, n);
        twice[at == high] += std::fabs(n[c]);
    }
    atLow = twice[0] / 2, atHigh = twice[1] / 2;
}

void extent(const ClosedMesh& solid, int first, int end, int c, double& low, double& high) {
    low = INFINITY, high = -INFINITY;
    for (int v = first; v < end; v++) {
        const double p = coordinate(solid.vertices[v], c);
        low = std::min(low, p), high = std::max(high, p);
    }
}

// Turned (x, y, z) -> (y, z, x - low) onto the end at the smaller x, or
// (y, -z, high - x) onto the other: both rotations, so the winding stays
// outward. Ends alike but for rounding, as the viewer's rings leave them
// on a curve even about 0, count as alike.
void stand(ClosedMesh& solid, const PartRange& part) {
    double low, high;
    extent(solid, part.firstVertex, part.endVertex, 0, low, high);
    double atLow, atHigh;
    areasAt(solid, part, 0, low, high, atLow, atHigh);
    const bool onHigh = atHigh > atLow * (1 + 1e-9);
    for (int i = part.firstVertex; i < part.endVertex; i++) {
        Vertex& v = solid.vertices[i];
        v = onHigh ? Vertex{v.y, -v.z, high - v.x} : Vertex{v.y, v.z, v.x - low};
    }
}

// Each part after the first moved along x, if need be, to `gap` past the
// one before it.
void inARow(ClosedMesh& solid, double gap) {
    double reached = -INFINITY;
    for (size_t p = 0; p < solid.parts.size(); p++) {
        const PartRange part = partRange(solid, p);
        double low, high;
        extent(solid, part.firstVertex, part.endVertex, 0, low, high);
        const double shift = std::max(0.0, reached + gap - low);
        if (shift > 0)
            for (int v = part.firstVertex; v < part.endVertex; v++) solid.vertices[v].x += shift;
        reached = high + shift;
    }
}

}  // namespace

ClosedMesh standUpright(ClosedMesh solid, double gap) {
    for (size_t p = 0; p < solid.parts.size(); p++) stand(solid, partRange(solid, p));
    inARow(solid, gap);
    return solid;
}

ClosedMesh halvesSideBySide(ClosedMesh half, double gap) {
    inARow(half, gap);
    double low, high;
    extent(half, 0, static_cast<int>(half.vertices.size()), 1, low, high);
    const double reach = std::max(-low, high);
    const int vertices = static_cast<int>(half.vertices.size()), faces = static_cast<int>(half.triangles.size() / 3);
    const size_t parts = half.parts.size();
    half.vertices.reserve(2 * half.vertices.size());
    half.triangles.reserve(2 * half.triangles.size());
    for (int v = 0; v < vertices; v++) {
        const Vertex& at = half.vertices[v];
        half.vertices.push_back({at.x, at.y + reach + gap / 2, at.z});
        half.vertices[v].y -= reach + gap / 2;
    }
    for (int i = 0; i < 3 * faces; i++) half.triangles.push_back(vertices + half.triangles[i]);
    for (size_t p = 0; p < parts; p++) half.parts.push_back({half.parts[p].vertex + vertices, half.parts[p].face + faces});
    return half;
}

bool everyPartHasAFoot(const ClosedMesh& solid) {
    for (size_t p = 0; p < solid.parts.size(); p++) {
        const PartRange part = partRange(solid, p);
        double low, high;
        extent(solid, part.firstVertex, part.endVertex, 2, low, high);
        double atLow, atHigh;
        areasAt(solid, part, 2, low, high, atLow, atHigh);
        if (!(atLow > 0)) return false;
    }
    return true;
}
