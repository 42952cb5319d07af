// The solid a setting draws, as a closed mesh for a printer.
#pragma once

#include "geometry/closed_mesh.h"
#include "tool/setting.h"

// whole: the axis along x, as the viewer draws it. upright: the axis along
// z, standing on the end at the smaller x, its foot on z = 0. halves: cut
// through the axis, both halves cut face down on z = 0, `gap` apart in y.
enum class Layout { Whole, Upright, Halves };
// Each layout's name, as --layout takes it, in the order of Layout.
extern const char* const layoutNames[3];

// Every coordinate times `scale`; in the whole layout the axis of turning
// along x (for shells too, their base at the smaller x). Halves take an
// even number of sections. Empty when every radius, or every height, is 0.
// Not for a rule that draws no solid.
ClosedMesh buildSolid(const Setting& s, int C, double scale, Layout layout = Layout::Whole, double gap = 5);
