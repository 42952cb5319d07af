/*
 * Each raster position opens a log entry, and the characters drawn after it join that entry.
 */
#include "tests/text_trace.h"

#include <cmath>

extern "C" {
void __real_glRasterPos3d(double x, double y, double z);
void __real_glutBitmapCharacter(void* font, int character);

void __wrap_glRasterPos3d(double x, double y, double z) {
    // Maps x from -2..4 and y from -2..2 onto 0..1: x = 1 gives u = 0.5.
    drawnTexts().push_back({(x + 2) / 6, (y + 2) / 4, ""});
    __real_glRasterPos3d(x, y, z);
}

void __wrap_glutBitmapCharacter(void* font, int character) {
    if (!drawnTexts().empty()) drawnTexts().back().text += static_cast<char>(character);
    __real_glutBitmapCharacter(font, character);
}
}

std::vector<DrawnText>& drawnTexts() {
    static std::vector<DrawnText> texts;
    return texts;
}

std::string textAt(double u, double v) {
    // The oldest match wins, so entries left from an earlier frame hide newer ones.
    for (const DrawnText& t : drawnTexts())
        if (std::fabs(t.u - u) < 0.001 && std::fabs(t.v - v) < 0.001) return t.text;
    return "<none>";
}
