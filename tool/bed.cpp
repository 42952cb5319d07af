// Parts are found from the mesh itself, so that every layout treats them
// alike, however the regions made them.
#include "tool/bed.h"

#include <algorithm>
#include <cmath>

namespace {

// The area of the faces lying in the plane where coordinate `c` (0 x, 1 y,
// 2 z) equals `at`, projected on that plane.
double areaAt(const ClosedMesh& part, int c, double at) {
    auto coordinate = [c](const Vertex& v) { return c == 0 ? v.x : c == 1 ? v.y : v.z; };
    double twice = 0;
    for (size_t t = 0; t + 2 < part.triangles.size(); t += 3) {
        const Vertex &a = part.vertices[part.triangles[t]], &b = part.vertices[part.triangles[t + 1]],
                     &d = part.vertices[part.triangles[t + 2]];
        if (coordinate(a) != at || coordinate(b) != at || coordinate(d) != at) continue;
        double n[3];
        faceNormal(a, b, d, n);
        twice += std::fabs(n[c]);
    }
    return twice / 2;
}

void extent(const ClosedMesh& part, int c, double& low, double& high) {
    low = INFINITY, high = -INFINITY;
    for (const Vertex& v : part.vertices) {
        const double p = c == 0 ? v.x : c == 1 ? v.y : v.z;
        low = std::min(low, p), high = std::max(high, p);
    }
}

// Turned (x, y, z) -> (y, z, x - low) onto the end at the smaller x, or
// (y, -z, high - x) onto the other: both rotations, so the winding stays
// outward. Ends alike but for rounding, as the viewer's rings leave them
// on a curve even about 0, count as alike.
void stand(ClosedMesh& part) {
    double low, high;
    extent(part, 0, low, high);
    const bool onHigh = areaAt(part, 0, high) > areaAt(part, 0, low) * (1 + 1e-9);
    for (Vertex& v : part.vertices) v = onHigh ? Vertex{v.y, -v.z, high - v.x} : Vertex{v.y, v.z, v.x - low};
}

// Each part after the first moved along x, if need be, to `gap` past the
// one before it; all of them in one mesh again, in their order.
ClosedMesh inARow(std::vector<ClosedMesh>& parts, double gap) {
    ClosedMesh row;
    double reached = -INFINITY;
    for (ClosedMesh& part : parts) {
        double low, high;
        extent(part, 0, low, high);
        const double shift = std::max(0.0, reached + gap - low);
        const int first = static_cast<int>(row.vertices.size());
        for (const Vertex& v : part.vertices) row.vertices.push_back({v.x + shift, v.y, v.z});
        for (int t : part.triangles) row.triangles.push_back(first + t);
        reached = high + shift;
    }
    return row;
}

}  // namespace

ClosedMesh standUpright(const ClosedMesh& solid, double gap) {
    std::vector<ClosedMesh> parts = splitParts(solid);
    for (ClosedMesh& part : parts) stand(part);
    return inARow(parts, gap);
}

ClosedMesh halvesSideBySide(const ClosedMesh& half, double gap) {
    std::vector<ClosedMesh> parts = splitParts(half);
    const ClosedMesh row = inARow(parts, gap);
    double low, high;
    extent(row, 1, low, high);
    const double reach = std::max(-low, high);
    ClosedMesh both;
    for (double shift : {-(reach + gap / 2), reach + gap / 2}) {
        const int first = static_cast<int>(both.vertices.size());
        for (const Vertex& v : row.vertices) both.vertices.push_back({v.x, v.y + shift, v.z});
        for (int t : row.triangles) both.triangles.push_back(first + t);
    }
    return both;
}

bool everyPartHasAFoot(const ClosedMesh& solid, const std::vector<int>& part, int parts) {
    // Labels rather than parts of their own: no copy of a large solid.
    std::vector<double> lowest(parts, INFINITY), area(parts, 0.0);
    const std::vector<int>& t = solid.triangles;
    const std::vector<Vertex>& v = solid.vertices;
    for (size_t f = 0; f < part.size(); f++)
        for (int k = 0; k < 3; k++) lowest[part[f]] = std::min(lowest[part[f]], v[t[3 * f + k]].z);
    for (size_t f = 0; f < part.size(); f++) {
        const Vertex &a = v[t[3 * f]], &b = v[t[3 * f + 1]], &c = v[t[3 * f + 2]];
        const double low = lowest[part[f]];
        if (a.z != low || b.z != low || c.z != low) continue;
        double n[3];
        faceNormal(a, b, c, n);
        area[part[f]] += std::fabs(n[2]);
    }
    return std::all_of(area.begin(), area.end(), [](double a) { return a > 0; });
}
