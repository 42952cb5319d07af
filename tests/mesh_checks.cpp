/*
 * Checks a triangle mesh through its index list, three entries to a face, so that list's length
 * must be a multiple of three. Three checks return a gtest result that names the first edge, facet
 * or part to fail, while the fourth counts the pieces that the triangles join. The edge check also
 * serves the part check, which runs it on each part's faces alone. The mesh is only read.
 */
#include "tests/mesh_checks.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>
#include <vector>

::testing::AssertionResult isClosed(const ClosedMesh& solid) {
    // A sorted array, not a map: the layouts' tables check thousands of solids.
    std::vector<std::pair<int, int>> edges;
    edges.reserve(solid.triangles.size());
    // Triangle 0, 1, 2 gives the edges 0 -> 1, 1 -> 2 and 2 -> 0. Alone it fails, since 1 -> 0 is
    // found zero times.
    for (size_t t = 0; t < solid.triangles.size(); t += 3)
        for (int e = 0; e < 3; e++) edges.push_back({solid.triangles[t + e], solid.triangles[t + (e + 1) % 3]});
    std::sort(edges.begin(), edges.end());
    for (size_t i = 0; i < edges.size(); i++) {
        const std::pair<int, int> reverse{edges[i].second, edges[i].first};
        const auto range = std::equal_range(edges.begin(), edges.end(), reverse);
        // Sorting puts equal edges side by side, so looking one ahead finds a repeat.
        const bool twice = i + 1 < edges.size() && edges[i + 1] == edges[i];
        if (twice || range.second - range.first != 1)
            return ::testing::AssertionFailure() << "edge " << edges[i].first << " -> " << edges[i].second << " lies "
                                                 << (twice ? "twice or more" : "once") << " one way and "
                                                 << range.second - range.first << " times the other";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult noFlatFacetInFloats(const ClosedMesh& solid) {
    for (size_t t = 0; t < solid.triangles.size(); t += 3) {
        float p[3][3];
        for (int k = 0; k < 3; k++) {
            const Vertex& v = solid.vertices[solid.triangles[t + k]];
            // Rounding comes before the subtraction, so corners at 1 and 1 + 1e-9 both become 1
            // and their facet collapses.
            p[k][0] = static_cast<float>(v.x), p[k][1] = static_cast<float>(v.y), p[k][2] = static_cast<float>(v.z);
        }
        float a[3], b[3];
        for (int i = 0; i < 3; i++) a[i] = p[1][i] - p[0][i], b[i] = p[2][i] - p[0][i];
        float n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
        float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        // The cross product's length is twice the area. The negated test also fails a NaN, which
        // `length <= 1e-9f` would let through.
        if (!(length > 1e-9f))
            return ::testing::AssertionFailure() << "facet " << t / 3 << " has area " << length / 2;
    }
    return ::testing::AssertionSuccess();
}

int vertexParts(const ClosedMesh& solid) {
    std::vector<int> parent(solid.vertices.size());
    std::iota(parent.begin(), parent.end(), 0);
    // Union-find: each vertex points towards its set's root, and every lookup shortens the path it
    // walks.
    auto root = [&](int v) {
        while (parent[v] != v) v = parent[v] = parent[parent[v]];
        return v;
    };
    std::vector<bool> used(solid.vertices.size());
    for (size_t t = 0; t < solid.triangles.size(); t += 3)
        for (int k = 0; k < 3; k++) {
            used[solid.triangles[t + k]] = true;
            parent[root(solid.triangles[t + k])] = root(solid.triangles[t]);
        }
    // A hollow's wall, wound inward, lies inside a piece and adds none.
    std::vector<double> volume(solid.vertices.size(), 0.0);
    // Needs the finished sets, as a root may still change while triangles are being joined. Each
    // term is six times the signed volume of the tetrahedron from the origin to the triangle, so a
    // closed, outward-wound piece sums above zero.
    for (size_t t = 0; t < solid.triangles.size(); t += 3) {
        const Vertex &a = solid.vertices[solid.triangles[t]], &b = solid.vertices[solid.triangles[t + 1]],
                     &c = solid.vertices[solid.triangles[t + 2]];
        volume[root(solid.triangles[t])] += a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) +
                                            a.z * (b.x * c.y - b.y * c.x);
    }
    int parts = 0;
    for (size_t v = 0; v < parent.size(); v++)
        parts += used[v] && root(static_cast<int>(v)) == static_cast<int>(v) && volume[v] > 0;
    return parts;
}

::testing::AssertionResult partsHoldTheirOwn(const ClosedMesh& solid) {
    // The empty test comes first because the others read parts[0].
    if (solid.parts.empty() || solid.parts[0].vertex != 0 || solid.parts[0].face != 0)
        return ::testing::AssertionFailure() << "the parts do not start at the first vertex and face";
    for (size_t p = 0; p < solid.parts.size(); p++) {
        const PartRange r = partRange(solid, p);
        if (r.endVertex <= r.firstVertex || r.endFace <= r.firstFace)
            return ::testing::AssertionFailure() << "part " << p << " is empty or out of order";
        // Faces 4 and 5 cover entries 12 to 17; the message's i / 3 counts faces over the whole
        // mesh.
        for (int i = 3 * r.firstFace; i < 3 * r.endFace; i++)
            if (solid.triangles[i] < r.firstVertex || solid.triangles[i] >= r.endVertex)
                return ::testing::AssertionFailure() << "face " << i / 3 << " of part " << p << " uses vertex "
                                                     << solid.triangles[i] << ", not the part's";
        // All vertices are copied, so the part's indices keep their meaning without renumbering.
        ClosedMesh part{std::vector<Vertex>(solid.vertices.begin(), solid.vertices.end()),
                        std::vector<int>(solid.triangles.begin() + 3 * r.firstFace,
                                         solid.triangles.begin() + 3 * r.endFace),
                        {}};
        // An edge whose reverse lies in another part passes on the whole mesh but fails here.
        if (const ::testing::AssertionResult closed = isClosed(part); !closed)
            return ::testing::AssertionFailure() << "part " << p << ": " << closed.message();
    }
    return ::testing::AssertionSuccess();
}
