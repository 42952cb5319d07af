#include "tool/three_mf.h"

bool write3mf(std::FILE*, const ClosedMesh&, const std::string&) { return false; }
