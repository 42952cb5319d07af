// The closed solid as a file a slicer reads: binary or ASCII STL, OBJ or 3MF.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "surface/closed_mesh.h"

enum class Format { BinaryStl, AsciiStl, Obj, ThreeMf };

// Writes the whole solid to `out`; `name` names the program and the setting
// in the header. False when a write failed.
bool writeSolid(std::FILE* out, const ClosedMesh& solid, Format format, const std::string& name);

// Writes through `write` into a temporary file beside `path`, then renames
// it over `path`, so that a failure leaves no partial file: on failure the
// result is the system's reason, and nothing is left behind.
// Empty when all went well.
// `force` replaces a file that has no write permission.
std::string writeFileSafely(const std::string& path, const std::function<bool(std::FILE*)>& write,
                            bool force = false);
