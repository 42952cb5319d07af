// A seeded storm of random events through the real handlers, with a real GL
// context: presses on every button, on gaps and outside the panel, releases,
// other buttons, keys, idle calls, reshapes and the window hidden and shown.
// After every event every invariant of the viewer state must hold.
//
// VELMORA_STORM_EVENTS sets the number of events (100000 by default) and
// VELMORA_STORM_SEED the seed; a failure names both and the event.
#include <GL/glut.h>
#include <malloc.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>

#include "app/handlers.h"
#include "app/viewer_state.h"
#include "render/frame.h"
#include "render/panel.h"
#include "render/scene.h"
#include "geometry/catalogue.h"
#include "surface/mesh.h"
#include "tests/chain_trace.h"
#include "tests/gl_support.h"

namespace {

const ViewerState& s = viewerState;

long setting(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : fallback;
}

// Everything that must hold between events; empty when it all does.
std::string brokenInvariant() {
    std::ostringstream why;
    auto within = [&](const char* name, long value, long low, long high) {
        if (value < low || value > high) why << name << " = " << value << " outside " << low << ".." << high << "; ";
    };
    within("shading", s.shading, 0, 1);
    within("cylinders", s.cylinders, 1, 99);
    within("sections", s.sections, 3, 99);
    within("drawnSections", s.drawnSections, 0, s.sections);
    within("targetCylinders", s.targetCylinders, 1, 99);
    within("rotationOn", s.rotationOn, 0, 1);
    within("profile", s.profile, 0, profileCount - 1);
    within("cylinderMode", s.cylinderMode, 0, viewerRuleCount - 1);
    for (double angle : {s.angleX, s.angleY, s.angleZ})
        if (!(angle >= 0 && angle < 360)) why << "an angle is " << angle << "; ";
    bool growing = s.cylinders < s.targetCylinders;
    bool grownPastOne = s.cylinders == 2 && s.targetCylinders == 1;
    if (s.cylinders != s.targetCylinders && !growing && !grownPastOne)
        why << "cylinders " << s.cylinders << " against target " << s.targetCylinders << "; ";

    const int C = s.cylinders, S = s.sections;
    const bool stepped = rules[s.cylinderMode].kind == RuleKind::Steps;
    const int vertices = stepped ? 2 * C * S + C + 1 : (C + 1) * S;
    const int faces = stepped ? 2 * C * S + (C + 1) * S : 2 * C * S;
    if (s.faceCount != faces) why << "faceCount " << s.faceCount << " for " << faces << " faces; ";
    if (malloc_usable_size(s.vertices) < vertices * sizeof(Vertex)) why << "vertex array too small; ";
    if (malloc_usable_size(s.faces) < faces * sizeof(Face)) why << "face array too small; ";
    if (s.faceCount == faces) {
        // The last face closes onto the last ring or disk, built for these settings.
        for (int16_t index : s.faces[faces - 1].indices)
            if (index < 0 || index >= vertices) why << "face index " << index << " of " << vertices << "; ";
        if (std::fabs(s.vertices[vertices - 1].x - 1) > 1e-9) why << "the last vertex is not at x = 1; ";
    }

    if ((glIsEnabled(GL_LIGHTING) == GL_TRUE) != (s.shading == 1)) why << "GL_LIGHTING against shading; ";
    GLenum error = glGetError();
    if (error != GL_NO_ERROR) why << "GL error 0x" << std::hex << error << std::dec << "; ";
    bool busy = s.rotationOn != 0 || s.drawnSections < s.sections || s.cylinders < s.targetCylinders;
    busy = busy && s.windowHidden == 0;
    if ((registeredIdle() == onIdle) != busy) why << "idle registered " << (registeredIdle() != nullptr) << "; ";
    return why.str();
}

// The button under a GLUT press, as onMouse maps it through the window
// size: to the panel position at or below the exact one.
ButtonId buttonAt(int x, int y) {
    if (s.windowWidth <= 0 || s.windowHeight <= 0) return BUTTON_NONE;
    auto down = [](double a) { return static_cast<int16_t>(std::floor(a)); };
    return hitTestPanel(down(x * 600.0 / s.windowWidth), down((s.windowHeight - y) * 400.0 / s.windowHeight));
}

class Storm {
public:
    explicit Storm(unsigned seed) : random(seed) {}

    // Runs one random event and says what it was.
    std::string next() {
        std::ostringstream what;
        int kind = pick(100);
        if (kind < 15) {
            // A press inside a button, Quit aside; the decrements come up
            // more often, so the mesh stays mostly small and the storm fast.
            static const ButtonId ids[] = {
                BUTTON_RESET,          BUTTON_ANGLE_X_UP,     BUTTON_ANGLE_X_DOWN,   BUTTON_ANGLE_Y_UP,
                BUTTON_ANGLE_Y_DOWN,   BUTTON_ANGLE_Z_UP,     BUTTON_ANGLE_Z_DOWN,   BUTTON_CYLINDERS_UP,
                BUTTON_CYLINDERS_DOWN, BUTTON_CYLINDERS_DOWN, BUTTON_SECTIONS_UP,    BUTTON_SECTIONS_DOWN,
                BUTTON_SECTIONS_DOWN,  BUTTON_ROTATION,       BUTTON_REVOLUTION,     BUTTON_CYLINDER_ANIMATION,
                BUTTON_SHADING,        BUTTON_FUNCTION,       BUTTON_CYLINDER_MODE};
            ButtonId id = ids[pick(sizeof ids / sizeof ids[0])];
            double across = 0.2 + 0.6 * uniform(), up = 0.2 + 0.6 * uniform();
            WindowPoint p = buttonPoint(id, across, up);
            what << "left press on " << panelButtons[id].label << " at (" << p.x << ", " << p.y << ")";
            // Rounded in a window squeezed small, the point may fall on Quit.
            if (buttonAt(p.x, p.y) != BUTTON_QUIT) pressButton(id, across, up);
        } else if (kind < 30) {
            int x = pick(s.windowWidth + 40) - 20, y = pick(s.windowHeight + 40) - 20;
            what << "left press anywhere at (" << x << ", " << y << ")";
            if (buttonAt(x, y) != BUTTON_QUIT) onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
        } else if (kind < 50) {
            static const int buttons[] = {GLUT_LEFT_BUTTON, GLUT_MIDDLE_BUTTON, GLUT_RIGHT_BUTTON, 3, 4};
            int button = buttons[pick(5)];
            int state = button == GLUT_RIGHT_BUTTON ? GLUT_UP : pick(2) == 0 ? GLUT_UP : GLUT_DOWN;
            if (button == GLUT_LEFT_BUTTON) state = GLUT_UP;
            int x = pick(700), y = pick(500);
            what << "button " << button << " state " << state << " at (" << x << ", " << y << ")";
            onMouse(button, state, x, y);
        } else if (kind < 65) {
            int key = pick(255);
            if (key == 27) key = 255;
            what << "key " << key;
            onKeyboard(static_cast<unsigned char>(key), pick(600), pick(400));
        } else if (kind < 95) {
            // GLUT calls onIdle only while it is registered; now and then
            // a stray call comes anyway.
            what << "idle";
            if (registeredIdle() != nullptr || pick(10) == 0) onIdle();
        } else if (kind < 98) {
            static const int states[] = {GLUT_HIDDEN, GLUT_FULLY_RETAINED, GLUT_PARTIALLY_RETAINED,
                                         GLUT_FULLY_COVERED};
            int state = states[pick(4)];
            what << "window status " << state;
            onWindowStatus(state);
        } else {
            int width = pick(20) == 0 ? 0 : 1 + pick(1400), height = pick(20) == 0 ? 0 : 1 + pick(1000);
            what << "reshape to " << width << " x " << height;
            onReshape(width, height);
        }
        return what.str();
    }

private:
    int pick(int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); }
    double uniform() { return std::uniform_real_distribution<double>(0, 1)(random); }
    std::mt19937 random;
};

using StormTest = ViewerTest;

TEST_F(StormTest, InvariantsHoldAfterEveryEvent) {
    const long events = setting("VELMORA_STORM_EVENTS", 100000);
    const unsigned seed = static_cast<unsigned>(setting("VELMORA_STORM_SEED", 20261222));
    ASSERT_EQ(brokenInvariant(), "") << "before the storm";
    Storm storm(seed);
    for (long i = 0; i < events; i++) {
        std::string what = storm.next();
        std::string broken = brokenInvariant();
        ASSERT_EQ(broken, "") << "seed " << seed << ", event " << i << ": " << what;
    }
    onReshape(600, 400);
    std::printf("storm: %ld events from seed %u\n", events, seed);
}

}  // namespace
