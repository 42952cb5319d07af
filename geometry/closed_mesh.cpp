// Measures of a closed mesh.
#include "geometry/closed_mesh.h"

namespace {

// Six times the volume of the tetrahedron from the origin to face t.
double sixfold(const std::vector<Vertex>& v, const int* t) {
    const Vertex &a = v[t[0]], &b = v[t[1]], &c = v[t[2]];
    // The triple product a . (b x c): positive where the face, wound counter-clockwise from
    // outside, turns its outer side away from the origin, negative where it turns it towards the
    // origin.
    return a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) + a.z * (b.x * c.y - b.y * c.x);
}

}  // namespace

double signedVolume(const ClosedMesh& solid) {
    double volume = 0;
    // The signs cancel what lies outside the solid, so the origin may be anywhere, and a hollow
    // wound inward subtracts itself.
    for (size_t t = 0; t + 2 < solid.triangles.size(); t += 3) volume += sixfold(solid.vertices, &solid.triangles[t]);
    return volume / 6;
}

PartRange partRange(const ClosedMesh& solid, std::size_t p) {
    // The last part has no successor to end it, so the array sizes do; p must be below
    // parts.size().
    const bool last = p + 1 == solid.parts.size();
    return {solid.parts[p].vertex, last ? static_cast<int>(solid.vertices.size()) : solid.parts[p + 1].vertex,
            solid.parts[p].face, last ? static_cast<int>(solid.triangles.size() / 3) : solid.parts[p + 1].face};
}

std::vector<ClosedMesh> splitParts(const ClosedMesh& solid) {
    std::vector<ClosedMesh> parts(solid.parts.size());
    for (size_t p = 0; p < parts.size(); p++) {
        const PartRange r = partRange(solid, p);
        ClosedMesh& part = parts[p];
        part.vertices.assign(solid.vertices.begin() + r.firstVertex, solid.vertices.begin() + r.endVertex);
        part.triangles.reserve(3 * (r.endFace - r.firstFace));
        // Indices count from the part's own first vertex: with firstVertex 8, index 10 becomes 2.
        for (int i = 3 * r.firstFace; i < 3 * r.endFace; i++) part.triangles.push_back(solid.triangles[i] - r.firstVertex);
        part.parts = {{0, 0}};
    }
    return parts;
}
