// What the tests of velmora-solid share: a setting case as their tables
// write it, the solid it draws worked out apart from the tool, a setting
// chosen in one call, and a solid written by tool/writers and read back.
#pragma once

#include <ostream>
#include <string>

#include "geometry/closed_mesh.h"
#include "tool/setting.h"
#include "tool/writers.h"
#include "geometry/pi.h"

// One setting at C cylinders and S sections; a test's own expectations
// sit beside it, in a struct that derives from it.
struct SettingCase {
    const char* what;  // "" where the setting says it all
    const char* f;
    const char* g;  // "" for none
    double a, b;
    const char* axis;  // as --axis takes it: "x", "y", "y=2", "x=-1"
    const char* rule;
    int C, S;

    // As velmora-solid reads it.
    Setting setting() const;
};
std::ostream& operator<<(std::ostream& out, const SettingCase& c);
// A built-in profile on [-1, 1] about x: the viewer's own solid.
SettingCase viewerCase(const char* profile, const char* rule, int C, int S);

// The solid a case's rule draws, from the rules' definitions alone: its
// curves from closed forms in the tests (every curve the tables use), the
// axis read from its text, the slice ends a + i (b - a) / C, the rule's
// region as moments of its polygons, in long double. Not for the trapezoid
// rule, which draws none.
struct Drawn {
    double volume;  // at scale 1
    bool empty;     // every washer the rule takes as thin as its hole, every height 0, to rounding
};
Drawn drawnReference(const SettingCase& c);
// The axis of a case: along x (y = K) or along y (x = H), and K or H.
struct CaseAxis {
    bool alongY;
    long double at;
};
CaseAxis caseAxis(const char* axis);
// Where a solid pinches to a point on the axis (frustums between two
// curves that meet there, or about y = K, frustum shells whose height falls
// to 0 at the axis), the mesh lays the two tips there a hair apart, which adds a
// sliver of up to about a millionth of its volume: the share a comparison
// of such a mesh's volume allows.
bool mayPinch(const SettingCase& c);
const double PINCH_SHARE = 1e-6;

// f and g ("" for none) as velmora-solid reads them, over [a, b], with the
// axis as --axis takes it and the mode by its name.
Setting settingOf(const char* f, const char* g, double a, double b, const char* axis, const char* mode, int sections);
// A built-in profile by its name on [-1, 1] about x: the viewer's own solid.
Setting viewerSetting(const char* profile, const char* mode, int sections);
int modeIndex(const char* name);

// The bytes writeSolid writes.
std::string written(const ClosedMesh& solid, Format format, const std::string& name = "velmora-solid test");
// The vertices and faces of an OBJ file.
ClosedMesh readObj(const std::string& text);
