// The view's text: a large bitmap font drawn at a whole multiple of its
// size, so that it stays sharp and readable from the back of a room, and
// the same in a window as in a picture with no display.
#pragma once

#include <string>

// A character's cell in pixels at scale 1.
const int GLYPH_WIDTH = 10, GLYPH_HEIGHT = 20;

// Loads the font into a texture of the current GL context; once a context.
void loadViewFont();
// `text` with its top left corner at pixel (x, y) from the top left of a
// window `height` pixels high, each glyph `scale` times its size, in the
// current colour. Expects a projection of one unit a pixel from the lower
// left; blending is on while it draws.
void drawViewText(const std::string& text, int x, int y, int height, int scale);
