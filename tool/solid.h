// The solid a setting draws, as a closed mesh for a printer.
#pragma once

#include <string>

#include "geometry/closed_mesh.h"
#include "tool/setting.h"

// whole: the axis along x, as the viewer draws it. upright: the axis along
// z, each part standing on its larger flat end on z = 0, the parts in a row
// along x `gap` apart. halves: cut through the axis, both halves of each
// part cut face down on z = 0, `gap` apart in y, parts that come closer
// than `gap` along x moved apart.
enum class Layout { Whole, Upright, Halves };
// Each layout's name, as --layout takes it, and how the solid lies, in the
// order of Layout.
struct LayoutRow {
    const char* name;
    const char* lies;
};
extern const LayoutRow layouts[3];

// Every coordinate times `scale`; in the whole layout the axis of turning
// along x, whatever line it is (for shells too, their heights along x).
// Halves take an even number of sections. Empty when every radius or height
// is 0, or every washer is as thin as its hole.
// Not for a rule that draws no solid.
ClosedMesh buildSolid(const Setting& s, int C, double scale, Layout layout = Layout::Whole, double gap = 5);
// BadInput, naming `what` (the solid and its setting), when the solid is
// empty or reaches past the 32-bit floats of a mesh file at `scale`.
void checkPrintable(const ClosedMesh& solid, const std::string& what, Method method, double scale);
