#include "tests/mesh_checks.h"

#include <cmath>
#include <map>
#include <utility>

::testing::AssertionResult isClosed(const ClosedMesh& solid) {
    std::map<std::pair<int, int>, int> edges;
    for (size_t t = 0; t < solid.triangles.size(); t += 3)
        for (int e = 0; e < 3; e++) edges[{solid.triangles[t + e], solid.triangles[t + (e + 1) % 3]}]++;
    for (const auto& edge : edges) {
        auto reverse = edges.find({edge.first.second, edge.first.first});
        if (edge.second != 1 || reverse == edges.end() || reverse->second != 1)
            return ::testing::AssertionFailure() << "edge " << edge.first.first << " -> " << edge.first.second
                                                 << " lies " << edge.second << " times one way and "
                                                 << (reverse == edges.end() ? 0 : reverse->second) << " the other";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult noFlatFacetInFloats(const ClosedMesh& solid) {
    for (size_t t = 0; t < solid.triangles.size(); t += 3) {
        float p[3][3];
        for (int k = 0; k < 3; k++) {
            const Vertex& v = solid.vertices[solid.triangles[t + k]];
            p[k][0] = static_cast<float>(v.x), p[k][1] = static_cast<float>(v.y), p[k][2] = static_cast<float>(v.z);
        }
        float a[3], b[3];
        for (int i = 0; i < 3; i++) a[i] = p[1][i] - p[0][i], b[i] = p[2][i] - p[0][i];
        float n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
        float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        if (!(length > 1e-9f))
            return ::testing::AssertionFailure() << "facet " << t / 3 << " has area " << length / 2;
    }
    return ::testing::AssertionSuccess();
}
