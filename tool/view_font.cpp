// One alpha texture holds the printable ASCII glyphs side by side; a
// glyph is a quad sampled at its texels, never between them.
#include "tool/view_font.h"

#include <GL/gl.h>

#include <cstdint>
#include <vector>

namespace {

// Each entry is one row of a glyph, its leftmost pixel in bit GLYPH_WIDTH - 1.
const uint16_t GLYPHS[95][GLYPH_HEIGHT] = {
#include "tool/view_font.inc"
};
const int FIRST = 32, COUNT = 95;
GLuint texture = 0;

}  // namespace

void loadViewFont() {
    std::vector<unsigned char> texels(COUNT * GLYPH_WIDTH * GLYPH_HEIGHT);
    // The texture stores the top row of every glyph, then the next: pixel (x, y) of glyph c is at
    // 950 y + 10 c + x.
    const int rowLength = COUNT * GLYPH_WIDTH;
    for (int c = 0; c < COUNT; c++)
        for (int y = 0; y < GLYPH_HEIGHT; y++)
            for (int x = 0; x < GLYPH_WIDTH; x++)
                if (GLYPHS[c][y] >> (GLYPH_WIDTH - 1 - x) & 1) texels[y * rowLength + c * GLYPH_WIDTH + x] = 255;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // A row is 950 bytes; the default alignment of 4 would step 952 and skew the glyphs.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, rowLength, GLYPH_HEIGHT, 0, GL_ALPHA, GL_UNSIGNED_BYTE, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
}

void drawViewText(const std::string& text, int x, int y, int height, int scale) {
    const double across = 1.0 / COUNT, w = GLYPH_WIDTH * scale, h = GLYPH_HEIGHT * scale;
    // GL counts y upwards: y = 10 in a height of 600 at scale 1 gives top 590 and bottom 570.
    const double top = height - y, bottom = top - h;
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    // An alpha texture leaves the current colour alone and scales only its alpha; the blend
    // function must already be set.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBegin(GL_QUADS);
    double left = x;
    for (unsigned char ch : text) {
        // Bytes outside 32 to 126, line ends included, draw as '?'.
        const int c = ch >= FIRST && ch < FIRST + COUNT ? ch - FIRST : '?' - FIRST;
        const double s0 = c * across, s1 = s0 + across;
        // The top row was uploaded first, so t = 0 is the glyph's top.
        glTexCoord2d(s0, 1), glVertex2d(left, bottom);
        glTexCoord2d(s1, 1), glVertex2d(left + w, bottom);
        glTexCoord2d(s1, 0), glVertex2d(left + w, top);
        glTexCoord2d(s0, 0), glVertex2d(left, top);
        left += w;
    }
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    glPopAttrib();
}
