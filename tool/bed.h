// The parts of a solid laid out on a printer's bed.
#pragma once

#include <vector>

#include "geometry/closed_mesh.h"

// Each part of a solid turned about x stood on an end, along z, its foot on
// z = 0: on the larger of its two flat ends, the one at the smaller x where
// they are alike or neither is flat. Then in a row, `gap` apart.
ClosedMesh standUpright(ClosedMesh solid, double gap);
// A half turn about x (cut face down on z = 0) with its parts moved along x
// where they come closer than `gap`, and a copy of it beside it, `gap`
// apart in y: the other half of each part.
ClosedMesh halvesSideBySide(ClosedMesh half, double gap);
// Whether the lowest faces of every part lie flat and hold some area, as a
// first layer must; not so for a part that rests on a point or along a
// line.
bool everyPartHasAFoot(const ClosedMesh& solid);
