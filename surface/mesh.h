// The surface of revolution as a triangle mesh: the profile y = f(x) on
// [-1, 1] swept about the x axis, cut into viewerState.cylinders slices and
// viewerState.sections sectors. The face order is part of the interface:
//
//   2*(i*S + k), 2*(i*S + k) + 1   the two side triangles of cylinder i, section k
//   2*C*S + i*S + k                stepped modes: the disk at boundary i, section k
//   2*C*S + C*S + k                stepped modes: the closing disk at x = 1
#pragma once

#include <cstdint>
#include <vector>

struct Vertex {
    double x, y, z;  // x along the axis; a point at angle a on radius r has y = r cos a, z = r sin a
};

// The angles a ring turns through: the k-th vertex of a ring of radius r at
// axial position a is (a, r * cos[k], r * sin[k]).
struct RingAngles {
    std::vector<double> cos, sin;
};

struct Face {
    int16_t indices[3];  // into viewerState.vertices, in winding order
    double normal[3];    // (p1 - p0) x (p2 - p0), not unit length
    float color[3];      // side faces red, disk faces blue
};

// The index of ring j's first vertex; ring j's S vertices follow it. With
// frustums, ring j lies at the j-th slice end (0..C); stepped, after the
// C + 1 points on the axis, ring 2i is cylinder i's left end and 2i + 1 its
// right end.
int ringStart(int j);

void faceNormal(const Vertex& p0, const Vertex& p1, const Vertex& p2, double n[3]);
void setFaceColor(float color[3], float r, float g, float b);
void computeFaceNormals();

// Where the viewer puts its rings, so that copies of its solids lie where
// it draws them: the x of the C + 1 slice ends, and the angles of the S
// sections. Frustums count x back from 1 and take angle k as k steps; the
// stepped builder sums both as it goes.
std::vector<double> ringPositions(int C, bool stepped);
RingAngles ringAngles(int S, bool stepped);

void buildFrustumSurface();
void buildSteppedSurface();
// Replaces viewerState.vertices, faces and faceCount for the current settings.
// Ends the process with status -1 when memory runs out.
void rebuildSurface();
