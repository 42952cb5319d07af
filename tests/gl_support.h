// Real OpenGL for the tests: the viewer's own start-up opens its window on
// the test display (Xvfb with Mesa's software renderer), and these helpers
// read the result back as pixels or as GL feedback. Every GL test gets the
// setting and the button press with them.
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "tests/press.h"
#include "tests/setting.h"

// Runs the program's start-up once per process and waits until the window is
// on screen. Fails the test when there is no display.
void openViewer();
// Start values, a fresh mesh and list, the lighting switch to match, the
// projection of a 600 x 400 window.
void resetViewer();
// Lets GLUT handle what the X server has sent, calling the viewer's callbacks.
void pumpEvents(int rounds = 20);

struct Rgb {
    int r, g, b;
};
// The shown picture (front buffer); x from the left, y from the bottom.
Rgb readPixel(int x, int y);
// Every channel within `tolerance` of the expected colour.
::testing::AssertionResult pixelIs(int x, int y, Rgb expected, int tolerance = 24);
// Red clearly above green and blue: the surface's side faces, lit or not.
::testing::AssertionResult pixelIsReddish(int x, int y);
// The shown pixels of the rectangle [x0, x1) x [y0, y1), bottom row first.
std::vector<Rgb> readPixels(int x0, int y0, int x1, int y1);
// How many pixels of the rectangle [x0, x1) x [y0, y1) are not white.
int inkIn(int x0, int y0, int x1, int y1);

struct FeedbackVertex {
    float x, y, z;     // window coordinates
    float r, g, b, a;  // the colour GL computed, lit or not
};
struct Primitive {
    GLenum token;  // GL_POLYGON_TOKEN, GL_LINE_TOKEN, GL_LINE_RESET_TOKEN, GL_BITMAP_TOKEN, ...
    std::vector<FeedbackVertex> vertices;
};
// Runs `draw` in feedback mode and returns what reached the rasterizer.
std::vector<Primitive> feedback(void (*draw)());
int countTokens(const std::vector<Primitive>& primitives, GLenum token);

::testing::AssertionResult noGlError();

// Each test binary opens the window once and starts every test afresh.
class ViewerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { openViewer(); }
    void SetUp() override { resetViewer(); }
    void TearDown() override { EXPECT_TRUE(noGlError()); }
};
