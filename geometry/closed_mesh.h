// A closed solid for a printer, as the revolve makes it: every face wound
// counter-clockwise seen from outside, every edge in exactly two faces,
// once in each direction.
#pragma once

#include <cstddef>
#include <vector>

#include "geometry/vertex.h"

// In copies of the viewer's solids, radii smaller than this, and differences
// of neighbouring radii smaller than it, come from rounding in the viewer's
// running sums: they count as 0 and as equal.
// A square root turns an x that misses 0 or 1 by 1e-16 into a radius of 1e-8,
// so the bound sits well above that, and well below the smallest radius or
// step that is there on paper (about 1e-4, at 99 cylinders).
const double ROUNDING = 1e-6;

// Where a part begins: its first vertex, and its first face (faces counted
// in threes of triangles).
struct PartStart {
    int vertex, face;
};

// The pieces a printer prints, each closed on its own, are known where they
// are made: a part's vertices and faces run from its start to the next
// part's, and its faces use its own vertices only. A part may hold a
// hollow, a sheet of its own wound inward.
struct ClosedMesh {
    std::vector<Vertex> vertices;
    std::vector<int> triangles;  // three indices into vertices per face
    std::vector<PartStart> parts;
};

// Part p's vertices [firstVertex, endVertex) and faces [firstFace, endFace).
struct PartRange {
    int firstVertex, endVertex, firstFace, endFace;
};
PartRange partRange(const ClosedMesh& solid, std::size_t p);

// The volume the faces enclose (the divergence theorem over the triangles).
double signedVolume(const ClosedMesh& solid);
// The parts as meshes of their own, in their order, their vertices counted
// from 0.
std::vector<ClosedMesh> splitParts(const ClosedMesh& solid);
