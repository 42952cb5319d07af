// A plane region turned about the axis into a closed solid: the one way
// every exported solid is made.
#pragma once

#include <vector>

#include "geometry/closed_mesh.h"

// A point of a region: where it lies along the axis, and how far from it.
struct RegionPoint {
    double axial, radius;
};
// A closed polygon in the half-plane radius >= 0, wound counter-clockwise
// with the axis pointing right and the radius up.
using Region = std::vector<RegionPoint>;

// A whole turn, or half of one: the angles then run from 0 to pi, both
// ends included, and the two faces where the half is cut, the regions
// themselves at angle 0 and at pi, close it.
enum class Turn { Full, Half };

// Turns the regions about the axis into one closed, outward-wound mesh, each
// region a part of its own: regions must not overlap or touch themselves.
// The vertices follow the points in order: S of them for a point off the
// axis, one for a point on it (radius exactly 0), two in a whole turn for
// a point on it between two off it, a pinch: there the tips of the two fans
// lie apart along the axis, into the region, by 1e-6 of the regions' size,
// or a quarter of the way to the nearer neighbour along the axis.
// Left out: a point equal to the one before it, and a point on the axis
// between two others on it; a region with fewer than three points left, or
// all on the axis, adds nothing. Empty when there are fewer than 3 angles,
// or not as many sines as cosines. Radii must not be negative.
//
// A half keeps every point, since the cut faces use those on the axis too,
// and needs regions that are simple and monotone along the axis or along
// the radius, as every rule's region is: each cut face is laid in strips
// between neighbouring positions along that direction. Where an edge
// passes a position without a point, as no rule's region has it, the half
// gets a point there.
ClosedMesh revolve(const std::vector<Region>& regions, const RingAngles& angles, double scale,
                   Turn turn = Turn::Full);
