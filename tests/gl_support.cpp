/*
 * Starts the viewer once on a real X display, puts it back to its start values between tests, and
 * reads its output in two ways. The pixel helpers go through grab, which asks the X server for the
 * window's contents; feedback has GL record the primitives of a draw function instead. openViewer
 * has to succeed before the rest is used, since they work on the current GL context and window.
 */
#include "tests/gl_support.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "app/handlers.h"
#include "app/startup.h"
#include "app/viewer_state.h"
#include "render/scene.h"
#include "surface/mesh.h"

namespace {
bool opened = false;
// The start values, as the program has them before start-up builds a mesh.
ViewerState startValues;
}

void openViewer() {
    if (opened) return;
    // GLUT ends the process when it cannot open a display, so this is caught first and fails as a
    // test.
    if (std::getenv("DISPLAY") == nullptr) {
        FAIL() << "no DISPLAY: run the tests through the test script, which starts Xvfb";
    }
    static char name[] = "velmora";
    static char* argv[] = {name, nullptr};
    static int argc = 1;
    startValues = viewerState;
    startViewer(&argc, argv);
    opened = true;

    // The frames are read back from the window itself, so wait until the
    // server shows it.
    Display* display = glXGetCurrentDisplay();
    Window window = glXGetCurrentDrawable();
    for (int i = 0; i < 200; i++) {
        pumpEvents(1);
        XWindowAttributes attributes;
        // IsViewable needs the window and its ancestors mapped; with 200 tries 10 ms apart the
        // wait gives up after about two seconds.
        if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable) {
            pumpEvents();
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    FAIL() << "the viewer's window never appeared";
}

void resetViewer() {
    // A test before may have resized the real window.
    auto startSize = [] { return glutGet(GLUT_WINDOW_WIDTH) == 600 && glutGet(GLUT_WINDOW_HEIGHT) == 400; };
    if (!startSize()) {
        // Only a request: the size changes once later events are handled, hence the polling, at
        // most 200 times 5 ms, about a second.
        glutReshapeWindow(600, 400);
        for (int i = 0; i < 200 && !startSize(); i++) {
            pumpEvents(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        pumpEvents();
    }
    // Everything but the mesh, which the rebuild below replaces.
    Vertex* vertices = viewerState.vertices;
    Face* faces = viewerState.faces;
    // startValues was copied before start-up built a mesh, so this assignment alone would lose the
    // pointers to the current arrays; they are put back before rebuildSurface replaces them.
    viewerState = startValues;
    viewerState.vertices = vertices;
    viewerState.faces = faces;
    if (viewerState.shading == 1)
        glEnable(GL_LIGHTING);
    else
        glDisable(GL_LIGHTING);
    // The idle callback is held by GLUT, not by the copied state, so it has to be matched to the
    // new values.
    scheduleIdle();
    rebuildSurface();
    compileSceneList();
    setProjection(viewerState.windowWidth, viewerState.windowHeight);
}

void pumpEvents(int rounds) {
    for (int i = 0; i < rounds; i++) glutMainLoopEvent();
}

namespace {

// Reads what the X server shows in the window, as a screenshot would: the
// software renderer keeps no readable front buffer of its own.
std::vector<Rgb> grab(int x0, int y0, int w, int h) {
    glFinish();
    Display* display = glXGetCurrentDisplay();
    Window window = glXGetCurrentDrawable();
    XWindowAttributes attributes;
    XGetWindowAttributes(display, window, &attributes);
    std::vector<Rgb> pixels;
    // X counts rows from the top: in a 400-high window y0 = 10 and h = 20 ask for X rows 370 to
    // 389.
    XImage* image = XGetImage(display, window, x0, attributes.height - y0 - h, w, h, AllPlanes, ZPixmap);
    if (image == nullptr) return pixels;
    // Shifts the mask down to its lowest set bit: 0xff0000 gives shift 16 and mask 0xff, so pixel
    // 0x12ab34 yields 0x12. A zero mask yields 0.
    auto channel = [](unsigned long pixel, unsigned long mask) {
        int shift = 0;
        while (mask != 0 && (mask & 1) == 0) {
            mask >>= 1;
            shift++;
        }
        return static_cast<int>((pixel >> shift) & mask);
    };
    for (int y = h - 1; y >= 0; y--) {  // bottom row first, as GL counts
        for (int x = 0; x < w; x++) {
            unsigned long p = XGetPixel(image, x, y);
            pixels.push_back({channel(p, image->red_mask), channel(p, image->green_mask),
                              channel(p, image->blue_mask)});
        }
    }
    XDestroyImage(image);
    return pixels;
}

}  // namespace

Rgb readPixel(int x, int y) {
    std::vector<Rgb> p = grab(x, y, 1, 1);
    return p.empty() ? Rgb{-1, -1, -1} : p[0];
}

::testing::AssertionResult pixelIs(int x, int y, Rgb expected, int tolerance) {
    Rgb got = readPixel(x, y);
    if (std::abs(got.r - expected.r) <= tolerance && std::abs(got.g - expected.g) <= tolerance &&
        std::abs(got.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << x << ", " << y << "): expected (" << expected.r << ", " << expected.g
           << ", " << expected.b << "), observed (" << got.r << ", " << got.g << ", " << got.b
           << "), tolerance " << tolerance;
}

::testing::AssertionResult pixelIsReddish(int x, int y) {
    Rgb got = readPixel(x, y);
    // The floor of 40 rejects near-black, where (1, 0, 0) would pass the ratios; (100, 49, 49)
    // passes and (100, 50, 50) does not.
    if (got.r >= 40 && got.r > 2 * got.g && got.r > 2 * got.b) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << "): expected red, observed ("
                                         << got.r << ", " << got.g << ", " << got.b << ")";
}

std::vector<Rgb> readPixels(int x0, int y0, int x1, int y1) { return grab(x0, y0, x1 - x0, y1 - y0); }

int inkIn(int x0, int y0, int x1, int y1) {
    int ink = 0;
    for (const Rgb& p : readPixels(x0, y0, x1, y1)) ink += p.r < 200 || p.g < 200 || p.b < 200;
    return ink;
}

std::vector<Primitive> feedback(void (*draw)()) {
    std::vector<GLfloat> buffer(4 << 20);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    // The return value counts the floats written, or is negative when the buffer overflowed; then
    // the loop below does not run and the result is empty.
    GLint used = glRenderMode(GL_RENDER);

    std::vector<Primitive> primitives;
    auto vertexAt = [&](GLint& i) {
        FeedbackVertex v{buffer[i], buffer[i + 1], buffer[i + 2],
                         buffer[i + 3], buffer[i + 4], buffer[i + 5], buffer[i + 6]};
        i += 7;
        return v;
    };
    for (GLint i = 0; i < used;) {
        Primitive p{static_cast<GLenum>(buffer[i++]), {}};
        int count = 0;
        switch (p.token) {
        case GL_POLYGON_TOKEN: count = static_cast<int>(buffer[i++]); break;
        case GL_LINE_TOKEN:
        case GL_LINE_RESET_TOKEN: count = 2; break;
        // Its one value is not a vertex; it is skipped to keep the parse in step with the tokens.
        case GL_PASS_THROUGH_TOKEN: i++; break;
        default: count = 1; break;  // points, bitmaps, pixel copies
        }
        for (int k = 0; k < count; k++) p.vertices.push_back(vertexAt(i));
        primitives.push_back(p);
    }
    return primitives;
}

int countTokens(const std::vector<Primitive>& primitives, GLenum token) {
    int n = 0;
    for (const Primitive& p : primitives) n += p.token == token;
    return n;
}

::testing::AssertionResult noGlError() {
    GLenum e = glGetError();
    if (e == GL_NO_ERROR) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "GL error 0x" << std::hex << e;
}
