// A frame of the view as a PNG file.
#pragma once

#include <string>
#include <vector>

// Writes `rgba`, rows from the top, 4 bytes a pixel, as `path`: whole or
// not at all (writeFileSafely, with `force`); RGB unless `alpha`.
// CannotWrite, with the reason, when it fails.
void writePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgba, bool alpha,
              bool force = false);
