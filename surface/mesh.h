// The surface of revolution as a triangle mesh: the profile y = f(x) on
// [-1, 1] swept about the x axis, cut into viewerState.cylinders slices and
// viewerState.sections sectors. The face order is part of the interface:
//
//   2*(i*S + k), 2*(i*S + k) + 1   the two side triangles of cylinder i, section k
//   2*C*S + i*S + k                stepped modes: the disk at boundary i, section k
//   2*C*S + C*S + k                stepped modes: the closing disk at x = 1
#pragma once

#include <cstdint>

#include "geometry/vertex.h"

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

void setFaceColor(float color[3], float r, float g, float b);
void computeFaceNormals();

void buildFrustumSurface();
void buildSteppedSurface();
// Replaces viewerState.vertices, faces and faceCount for the current settings.
// Ends the process with status -1 when memory runs out.
void rebuildSurface();
