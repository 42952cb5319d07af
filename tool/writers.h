// The closed solid as a file a slicer reads: binary or ASCII STL, OBJ or 3MF.
#pragma once

#include <cstdio>
#include <string>

#include "geometry/closed_mesh.h"
#include "tool/formats.h"
// Every file the program writes goes through writeFileSafely.
#include "tool/safe_write.h"


// Writes the whole solid to `out`; `name` names the program and the setting
// in the header. False when a write failed.
bool writeSolid(std::FILE* out, const ClosedMesh& solid, Format format, const std::string& name);
