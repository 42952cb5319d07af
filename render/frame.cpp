// One whole frame and its fps figure.
#include <GL/glut.h>

#include <chrono>
#include <cstdio>

#include "app/viewer_state.h"
#include "render/frame.h"
#include "render/panel.h"
#include "render/scene.h"
#include "render/text.h"

namespace {

const float BLACK[4] = {0, 0, 0, 1};

long long clockMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void drawFrame() {
    long long t0 = clockMs();
    glLoadIdentity();
    glClear(GL_COLOR_BUFFER_BIT);
    glClear(GL_DEPTH_BUFFER_BIT);
    // The panel and all text are black whatever the shading: lit, they would
    // take the light like the model and read as a faint grey.
    beginUnlit();
    drawPanel();
    drawPanelValues();
    endUnlit();
    drawModel();
    glLoadIdentity();
    glColor4fv(BLACK);
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, BLACK);
    long long t1 = clockMs();

    // The figure is the cost of issuing this frame, not the time between frames.
    int32_t d = static_cast<int32_t>(t1 - t0);
    if (d == 0) d = 1;
    double fps = 1000.0 / d;
    char text[20];
    std::snprintf(text, sizeof text, "%6.2f fps", fps);
    beginUnlit();
    drawText(0.05, 0.05, "%s", text);
    endUnlit();

    glFlush();
    glutSwapBuffers();
}

void onDisplay() {
    drawFrame();
}

void onReshape(int width, int height) {
    viewerState.windowWidth = static_cast<int16_t>(width);
    viewerState.windowHeight = static_cast<int16_t>(height);
    setProjection(viewerState.windowWidth, viewerState.windowHeight);
    drawFrame();
}
