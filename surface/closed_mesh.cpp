// Measures of a closed mesh.
#include "surface/closed_mesh.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <utility>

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
    // Each edge as one number beside its face; sorted, the faces of an edge
    // stand together. A sort of a flat array is many times faster than a map
    // for the million faces of a large solid.
    std::vector<std::pair<uint64_t, int>> edges;
    edges.reserve(solid.triangles.size());
    for (int f = 0; f < faces; f++) {
        for (int e = 0; e < 3; e++) {
            const auto [a, b] = std::minmax(solid.triangles[3 * f + e], solid.triangles[3 * f + (e + 1) % 3]);
            edges.push_back({static_cast<uint64_t>(a) << 32 | static_cast<uint32_t>(b), f});
        }
    }
    std::sort(edges.begin(), edges.end());
    int parts = faces;
    for (size_t i = 1; i < edges.size(); i++) {
        if (edges[i].first != edges[i - 1].first) continue;
        int x = root(edges[i].second), y = root(edges[i - 1].second);
        if (x != y) parent[x] = y, parts--;
    }
    return parts;
}
