// The keyboard, mouse and idle handlers.
#include <GL/glut.h>

#include <cstdlib>

#include "app/handlers.h"
#include "app/viewer_state.h"
#include "render/frame.h"
#include "render/panel.h"
#include "render/scene.h"
#include "geometry/catalogue.h"
#include "surface/mesh.h"

namespace {

void turn(double& angle, double by) {
    angle += by;
    if (angle >= 360) angle -= 360;
    if (angle < 0) angle += 360;
}

// a / b rounded towards minus infinity, for b > 0.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

int16_t clamp(int value, int low, int high) {
    return static_cast<int16_t>(value < low ? low : value > high ? high : value);
}

// The next of `count` kinds, after the last the first.
int16_t following(int16_t kind, int count) { return static_cast<int16_t>(kind + 1 >= count ? 0 : kind + 1); }

// Frames are drawn right here rather than posted to GLUT, so a click shows
// its result before the next event is taken.
void apply(bool rebuild, bool recompile, bool redraw) {
    if (rebuild) rebuildSurface();
    if (recompile) compileSceneList();
    if (redraw) drawFrame();
    scheduleIdle();
}

void press(ButtonId id) {
    ViewerState& s = viewerState;
    switch (id) {
    case BUTTON_NONE:
        return;
    case BUTTON_RESET:
        s.angleX = s.angleY = s.angleZ = 0;
        s.rotationOn = 0;
        s.drawnSections = s.sections;
        s.cylinders = s.targetCylinders;
        return apply(true, true, true);
    case BUTTON_ANGLE_X_UP: turn(s.angleX, 5); return apply(false, false, true);
    case BUTTON_ANGLE_X_DOWN: turn(s.angleX, -5); return apply(false, false, true);
    case BUTTON_ANGLE_Y_UP: turn(s.angleY, 5); return apply(false, false, true);
    case BUTTON_ANGLE_Y_DOWN: turn(s.angleY, -5); return apply(false, false, true);
    case BUTTON_ANGLE_Z_UP: turn(s.angleZ, 5); return apply(false, false, true);
    case BUTTON_ANGLE_Z_DOWN: turn(s.angleZ, -5); return apply(false, false, true);
    case BUTTON_CYLINDERS_UP:  // the new count is also the growth's target
    case BUTTON_CYLINDERS_DOWN:
        s.cylinders = clamp(s.cylinders + (id == BUTTON_CYLINDERS_UP ? 1 : -1), 1, 99);
        s.targetCylinders = s.cylinders;
        return apply(true, true, true);
    case BUTTON_SECTIONS_UP:  // and the revolution, if any, is over
    case BUTTON_SECTIONS_DOWN:
        s.sections = clamp(s.sections + (id == BUTTON_SECTIONS_UP ? 1 : -1), 3, 99);
        s.drawnSections = s.sections;
        return apply(true, true, true);
    case BUTTON_ROTATION:
        s.rotationOn = s.rotationOn == 0 ? 1 : 0;
        return apply(false, false, true);
    case BUTTON_REVOLUTION:
        s.drawnSections = 0;
        return apply(false, true, true);
    case BUTTON_CYLINDER_ANIMATION:  // grows from 2, so a target of 1 shows 2 and stops
        s.cylinders = 2;
        return apply(true, true, true);
    case BUTTON_SHADING:
        s.shading = following(s.shading, 2);
        if (s.shading == 0)
            glDisable(GL_LIGHTING);
        else
            glEnable(GL_LIGHTING);
        return apply(false, true, true);
    case BUTTON_FUNCTION:
        s.profile = following(s.profile, profileCount);
        return apply(true, true, true);
    case BUTTON_CYLINDER_MODE:
        s.cylinderMode = following(s.cylinderMode, viewerRuleCount);
        return apply(true, true, true);
    case BUTTON_QUIT:
        std::exit(1);
    }
}

}  // namespace

void onKeyboard(unsigned char key, int, int) {
    if (key == 27) std::exit(1);
}

void onMouse(int button, int state, int x, int y) {
    if (button == GLUT_RIGHT_BUTTON && state == GLUT_DOWN) std::exit(1);
    if (button != GLUT_LEFT_BUTTON || state != GLUT_DOWN) return;
    const int width = viewerState.windowWidth, height = viewerState.windowHeight;
    if (width <= 0 || height <= 0) return;
    // The panel stretches with the window, so a press is scaled into the
    // 600 x 400 frame the buttons are laid out in: each answers where it is
    // drawn. Both coordinates round down to the panel position at or below
    // the exact one, so an edge lies on the same pixel row at every size; in
    // a 600 x 400 window this is the identity.
    int px = floorDiv(x * 600, width), py = floorDiv((height - y) * 400, height);
    press(hitTestPanel(static_cast<int16_t>(px), static_cast<int16_t>(py)));
}

void onIdle() {
    ViewerState& s = viewerState;
    bool rebuild = false, recompile = false, redraw = false;
    if (s.rotationOn != 0) {
        turn(s.angleY, 1);
        turn(s.angleZ, 1);
        redraw = true;
    }
    if (s.drawnSections < s.sections) {
        s.drawnSections++;
        recompile = redraw = true;
    }
    if (s.cylinders < s.targetCylinders) {
        s.cylinders++;
        rebuild = recompile = redraw = true;
    }
    apply(rebuild, recompile, redraw);
}

// Nothing drawn into an unmapped or iconified window can be seen, so while
// it is hidden the animations wait; they go on from where they were once it
// shows again. A covered window keeps drawing: compositors report covering
// unreliably.
void onWindowStatus(int status) {
    viewerState.windowHidden = status == GLUT_HIDDEN ? 1 : 0;
    scheduleIdle();
}

// An idle callback that stays registered at rest makes GLUT spin a whole
// core; without one, GLUT sleeps until the next event.
void scheduleIdle() {
    const ViewerState& s = viewerState;
    bool busy = s.rotationOn != 0 || s.drawnSections < s.sections || s.cylinders < s.targetCylinders;
    glutIdleFunc(busy && s.windowHidden == 0 ? onIdle : nullptr);
}
