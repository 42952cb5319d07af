// A 3MF package read back with lib3mf's own reader, for the tests of the
// 3MF that velmora-solid writes.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "geometry/closed_mesh.h"

struct ThreeMfObject {
    unsigned id = 0;  // the resource id that build items name
    std::string name;
    ClosedMesh mesh;  // as read: coordinates at the file's six decimals
    bool manifoldAndOriented = false;
};

struct ThreeMf {
    std::string error;  // the lib3mf call that failed, and why; empty when read
    unsigned warnings = 0;
    std::string unit;  // as the file spells it: "millimeter", "inch", ...
    std::vector<std::pair<std::string, std::string>> metadata;
    std::vector<ThreeMfObject> objects;  // the mesh objects, in the file's order
    std::vector<unsigned> built;         // the object id of each build item
};

ThreeMf read3mf(const std::string& bytes);
