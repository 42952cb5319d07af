// Checks of a closed mesh, as gtest assertions, for the tests of the solids.
#pragma once

#include <gtest/gtest.h>

#include "geometry/closed_mesh.h"

// Every directed edge once, and its reverse once: closed, and wound alike.
::testing::AssertionResult isClosed(const ClosedMesh& solid);
// Rounded to 32-bit floats, as binary STL stores it, no facet collapses.
::testing::AssertionResult noFlatFacetInFloats(const ClosedMesh& solid);
// The parts as the vertices join them. Parts that share no edge must share
// no vertex either: where two meet at a point the solid is not a manifold,
// which slicers take badly.
int vertexParts(const ClosedMesh& solid);
