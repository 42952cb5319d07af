// Measures of a closed mesh.
#include "geometry/closed_mesh.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <tuple>
#include <utility>

namespace {

// Six times the volume of the tetrahedron from the origin to face t.
double sixfold(const std::vector<Vertex>& v, const int* t) {
    const Vertex &a = v[t[0]], &b = v[t[1]], &c = v[t[2]];
    return a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) + a.z * (b.x * c.y - b.y * c.x);
}

}  // namespace

double signedVolume(const ClosedMesh& solid) {
    double volume = 0;
    for (size_t t = 0; t + 2 < solid.triangles.size(); t += 3) volume += sixfold(solid.vertices, &solid.triangles[t]);
    return volume / 6;
}

namespace {

// The piece of each face, numbered from 0 in the order of the pieces' first
// faces; `parts` gets their count.
std::vector<int> labelParts(const ClosedMesh& solid, int& parts) {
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
    for (size_t i = 1; i < edges.size(); i++) {
        if (edges[i].first != edges[i - 1].first) continue;
        int x = root(edges[i].second), y = root(edges[i - 1].second);
        if (x != y) parent[x] = y;
    }
    // A sheet wound inward is the wall of a hollow, which touches its
    // piece's outside only at a point on the axis (washers whose curves
    // meet there): it belongs to the piece it meets there. Each side of a
    // pinch has its own vertex, so the point is found by position.
    std::vector<double> volume(faces, 0.0);
    for (int f = 0; f < faces; f++) volume[root(f)] += sixfold(solid.vertices, &solid.triangles[3 * f]);
    std::vector<int> pieceOf(solid.vertices.size(), -1), byPlace;
    // Most solids have no hollow: no sort of every vertex for them.
    bool hollow = false;
    for (int f = 0; f < faces; f++) hollow = hollow || volume[root(f)] < 0;
    for (int f = 0; hollow && f < faces; f++)
        for (int k = 0; k < 3; k++) pieceOf[solid.triangles[3 * f + k]] = root(f);
    for (int v = 0; v < static_cast<int>(pieceOf.size()); v++)
        if (pieceOf[v] >= 0) byPlace.push_back(v);
    auto place = [&](int v) {
        const Vertex& p = solid.vertices[v];
        return std::make_tuple(p.x, p.y, p.z);
    };
    std::sort(byPlace.begin(), byPlace.end(), [&](int a, int b) { return place(a) < place(b); });
    for (size_t from = 0, to; from < byPlace.size(); from = to) {
        int outside = -1;
        for (to = from; to < byPlace.size() && place(byPlace[to]) == place(byPlace[from]); to++)
            if (volume[pieceOf[byPlace[to]]] > 0 && outside < 0) outside = pieceOf[byPlace[to]];
        for (size_t i = from; outside >= 0 && i < to; i++) {
            const int r = pieceOf[byPlace[i]];
            if (volume[r] < 0 && parent[r] == r) parent[r] = outside;
        }
    }
    std::vector<int> ofRoot(faces, -1), label(faces);
    parts = 0;
    for (int f = 0; f < faces; f++) {
        int& l = ofRoot[root(f)];
        if (l < 0) l = parts++;
        label[f] = l;
    }
    return label;
}

}  // namespace

std::vector<int> partOfEachFace(const ClosedMesh& solid, int& parts) { return labelParts(solid, parts); }

int countParts(const ClosedMesh& solid) {
    int parts = 0;
    labelParts(solid, parts);
    return parts;
}

std::vector<ClosedMesh> splitParts(const ClosedMesh& solid) {
    int count = 0;
    const std::vector<int> label = labelParts(solid, count);
    // Each piece's faces in a row, in their order, so that a piece is one
    // pass over its own faces and not over all of them.
    std::vector<size_t> start(count + 1, 0);
    for (int l : label) start[l + 1]++;
    std::partial_sum(start.begin(), start.end(), start.begin());
    std::vector<int> order(label.size());
    std::vector<size_t> next(start.begin(), start.end() - 1);
    for (size_t f = 0; f < label.size(); f++) order[next[label[f]]++] = static_cast<int>(f);

    std::vector<ClosedMesh> parts(count);
    // Marked by piece rather than cleared: a vertex that two pieces share at
    // a point goes to each of them.
    std::vector<int> seen(solid.vertices.size(), -1), index(solid.vertices.size());
    std::vector<int> used;
    for (int p = 0; p < count; p++) {
        used.clear();
        for (size_t i = start[p]; i < start[p + 1]; i++)
            for (int k = 0; k < 3; k++) {
                const int v = solid.triangles[3 * order[i] + k];
                if (seen[v] != p) seen[v] = p, used.push_back(v);
            }
        std::sort(used.begin(), used.end());
        ClosedMesh& part = parts[p];
        part.vertices.reserve(used.size());
        for (int v : used) {
            index[v] = static_cast<int>(part.vertices.size());
            part.vertices.push_back(solid.vertices[v]);
        }
        part.triangles.reserve(3 * (start[p + 1] - start[p]));
        for (size_t i = start[p]; i < start[p + 1]; i++)
            for (int k = 0; k < 3; k++) part.triangles.push_back(index[solid.triangles[3 * order[i] + k]]);
    }
    return parts;
}
