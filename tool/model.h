// The solid a setting draws, as a closed mesh for a printer.
#pragma once

#include "surface/closed_mesh.h"
#include "tool/setting.h"

// Every coordinate times `scale`, the axis of turning along x (for shells
// too, their base at the smaller x). Empty when every radius, or every
// height, is 0. Not for a rule that draws no solid.
ClosedMesh buildModel(const Setting& s, int C, double scale);
