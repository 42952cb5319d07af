#include "tests/press.h"

#include <GL/glut.h>

#include "app/handlers.h"
#include "app/viewer_state.h"

WindowPoint buttonPoint(ButtonId id, double across, double up) {
    const PanelButton& b = panelButtons[id];
    // The panel stretches with the window; GLUT counts y down from the top.
    double u = b.x + b.width * across, v = b.y + b.height * up;
    return {static_cast<int>(u * viewerState.windowWidth), static_cast<int>((1 - v) * viewerState.windowHeight)};
}

void pressButton(ButtonId id, double across, double up) {
    WindowPoint p = buttonPoint(id, across, up);
    onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, p.x, p.y);
}
