// All text output, in GLUT's 8 x 13 bitmap font.
#include <GL/glut.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "render/text.h"

void drawText(double u, double v, const char* format, ...) {
    char text[81];
    va_list args;
    va_start(args, format);
    int len = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (len < 0) return;  // nothing sensible to draw
    if (len > 80) std::exit(-1);

    // One raster position: each glyph moves it on by its 8-pixel advance.
    glRasterPos3d(6 * u - 2, 4 * v - 2, 2.94);
    for (int i = 0; i < len; i++)
        glutBitmapCharacter(GLUT_BITMAP_8_BY_13, static_cast<unsigned char>(text[i]));
}
