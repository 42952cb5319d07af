// The points both programs build from: a vertex, the angles a ring turns
// through, the face normal, and where the viewer puts its rings. No state:
// velmora-solid uses these without the viewer.
#pragma once

#include <vector>

struct Vertex {
    double x, y, z;  // x along the axis; a point at angle a on radius r has y = r cos a, z = r sin a
};

// The angles a ring turns through: the k-th vertex of a ring of radius r at
// axial position a is (a, r * cos[k], r * sin[k]).
struct RingAngles {
    std::vector<double> cos, sin;
};

// (p2 - p1) x (p0 - p1), which is (p1 - p0) x (p2 - p0); not unit length.
// Inline: the viewer's normals pass calls it for every face.
inline void faceNormal(const Vertex& p0, const Vertex& p1, const Vertex& p2, double n[3]) {
    // Every coordinate is read before n is written: otherwise the compiler
    // must assume n may alias a point and reload, a third of the pass.
    const double ax = p0.x - p1.x, ay = p0.y - p1.y, az = p0.z - p1.z;
    const double bx = p2.x - p1.x, by = p2.y - p1.y, bz = p2.z - p1.z;
    n[0] = by * az - bz * ay;
    n[1] = bz * ax - bx * az;
    n[2] = bx * ay - by * ax;
}

// Where the viewer puts its rings, so that copies of its solids lie where
// it draws them: the x of the C + 1 slice ends, and the angles of the S
// sections. Frustums count x back from 1 and take angle k as k steps; the
// stepped builder sums both as it goes.
std::vector<double> ringPositions(int C, bool stepped);
RingAngles ringAngles(int S, bool stepped);
