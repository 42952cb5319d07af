// A closed solid for a printer, as the revolve makes it: every face wound
// counter-clockwise seen from outside, every edge in exactly two faces,
// once in each direction.
#pragma once

#include <vector>

#include "geometry/vertex.h"

// In copies of the viewer's solids, radii smaller than this, and differences
// of neighbouring radii smaller than it, come from rounding in the viewer's
// running sums: they count as 0 and as equal.
// A square root turns an x that misses 0 or 1 by 1e-16 into a radius of 1e-8,
// so the bound sits well above that, and well below the smallest radius or
// step that is there on paper (about 1e-4, at 99 cylinders).
const double ROUNDING = 1e-6;

struct ClosedMesh {
    std::vector<Vertex> vertices;
    std::vector<int> triangles;  // three indices into vertices per face
};

// The volume the faces enclose (the divergence theorem over the triangles).
double signedVolume(const ClosedMesh& solid);
// How many pieces the solid falls into; faces that share an edge are one
// piece, and so is an inward-wound sheet (the wall of a hollow) with the
// piece it shares a vertex with.
int countParts(const ClosedMesh& solid);
// The piece of each face, as countParts counts them, numbered from 0 in the
// order of the pieces' first faces; `parts` gets their count.
std::vector<int> partOfEachFace(const ClosedMesh& solid, int& parts);
// The pieces as meshes of their own, in the order of their first faces: each
// with the vertices its faces use, in the solid's order, and its faces in
// theirs.
std::vector<ClosedMesh> splitParts(const ClosedMesh& solid);
