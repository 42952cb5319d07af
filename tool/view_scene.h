// What `view` and `picture` draw: the solid of the rule, lit, the region
// it is turned from with its curves, the axis of revolution, the
// coordinate axes and the readout, in the viewer's colours. Its own
// drawing, not the viewer's: the viewer's frames stay as they are.
#pragma once

#include <string>
#include <vector>

#include "tool/setting.h"

// Everything the view knows; the window's handlers change it and call
// rebuildView or just draw again.
struct ViewState {
    Setting setting;
    int cylinders = 10;
    int shownCylinders = 10;  // below cylinders while the solid grows
    int drawnSections = 7;    // below the sections while it revolves into place
    double turn[16];          // the turn on top of the start view, column-major
    double zoom = 1;
    bool lit = true;
    bool help = true;
    bool transparent = false;  // the background's alpha 0, for a picture
    bool once = false;         // one frame only, as a picture: no display list to make
};
extern ViewState view;

// The state for a setting, drawn whole, at the start view, lit; then
// rebuildView.
void startView(const Setting& s, int C);
// The start view's turn, with `x`, `y` and `z` degrees about the screen's
// axes after it, in that order.
void setStartTurn(double x = 0, double y = 0, double z = 0);
// The mesh, the region and the readout again, for the state as it is now.
// BadInput when the setting has no numbers (as volume refuses it).
void rebuildView();
// The GL state the view draws with; once a context, after it is current.
void setUpViewGL();
// One whole frame into a window or framebuffer of that size, not swapped.
void drawView(int width, int height);
// The part of the window the solid is drawn in, from the lower left, and
// the trackball's radius in pixels.
struct SceneBox {
    int x, y, width, height;
    double radius() const { return (width < height ? width : height) / 2.0; }
};
SceneBox sceneBox(int width, int height);
// Turns the view as a trackball does when the pointer goes from (x0, y0)
// to (x1, y1), window pixels from the top left.
void dragTurn(int width, int height, int x0, int y0, int x1, int y1);
// `degrees` about the screen's vertical axis, on top of the turn so far.
void spinBy(double degrees);
// The frame's pixels as RGBA rows from the top, read from the current
// framebuffer.
std::vector<unsigned char> readFrame(int width, int height);
