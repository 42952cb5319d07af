// The program's version, as --version prints it and 3MF files name their
// application.
#pragma once

inline constexpr const char* VERSION = "velmora-solid 1.0.0";
