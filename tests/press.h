// A left press on a panel button, by its id, through the viewer's own mouse
// handler, at the window's current size.
#pragma once

#include "render/panel.h"

// A position as GLUT reports it: pixels from the window's top left.
struct WindowPoint {
    int x, y;
};

// The point `across` of the button's width from its left edge and `up` of
// its height from its bottom edge; the centre by default.
WindowPoint buttonPoint(ButtonId id, double across = 0.5, double up = 0.5);
// A left press at buttonPoint(id, across, up).
void pressButton(ButtonId id, double across = 0.5, double up = 0.5);
