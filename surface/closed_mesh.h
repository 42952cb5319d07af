// The solid the viewer draws, made closed so that it can be printed: the
// viewer's rings and side faces, plus end caps and, in the stepped modes, the
// flat rings between cylinders of different radii. Every face is wound
// counter-clockwise seen from outside, and every edge lies in exactly two
// faces, once in each direction.
#pragma once

#include <vector>

#include "surface/mesh.h"

// Radii smaller than this, and differences of neighbouring radii smaller than
// it, come from rounding in the running sums: they count as 0 and as equal.
// A square root turns an x that misses 0 or 1 by 1e-16 into a radius of 1e-8,
// so the bound sits well above that, and well below the smallest radius or
// step that is there on paper (about 1e-4, at 99 cylinders).
const double ROUNDING = 1e-6;

struct ClosedMesh {
    std::vector<Vertex> vertices;
    std::vector<int> triangles;  // three indices into vertices per face
};

// The radius of each ring (frustums: C + 1) or cylinder (stepped: C) of the
// mesh in viewerState, as rebuildSurface made it, with rounding put right.
std::vector<double> sliceRadii();
// Rebuilds viewerState's mesh and derives the closed solid from it, every
// coordinate times `scale`. Empty when every radius is 0.
ClosedMesh buildClosedMesh(double scale);

// The volume the faces enclose (the divergence theorem over the triangles).
double signedVolume(const ClosedMesh& solid);
// How many pieces the solid falls into; faces that share an edge are one piece.
int countParts(const ClosedMesh& solid);
