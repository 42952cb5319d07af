// The solid as a 3MF file, through lib3mf: millimetres, one object per part.
#pragma once

#include <cstdio>
#include <string>

#include "geometry/closed_mesh.h"

// Writes the 3MF package to `out`; `name` names the program and the
// setting in its metadata. False when lib3mf or the write failed.
bool write3mf(std::FILE* out, const ClosedMesh& solid, const std::string& name);
