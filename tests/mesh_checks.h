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
// The parts as the mesh records them: the first at 0, each past the one
// before, every face of a part on that part's vertices only, and each part
// closed on its own.
::testing::AssertionResult partsHoldTheirOwn(const ClosedMesh& solid);
