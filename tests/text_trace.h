// What text a frame drew and where, recorded on its way to GL. Test binaries
// that link this wrap glRasterPos3d and glutBitmapCharacter (see
// tests/CMakeLists.txt); the real calls still run, so the picture is real too.
#pragma once

#include <string>
#include <vector>

struct DrawnText {
    double u, v;  // panel position of the raster point
    std::string text;
};

std::vector<DrawnText>& drawnTexts();
// The text drawn nearest to (u, v), within 0.001; "<none>" when there is none.
std::string textAt(double u, double v);
