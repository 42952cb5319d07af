// Measures of a closed mesh.
#include "surface/closed_mesh.h"

#include <algorithm>
#include <map>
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
