// Start-up: the window, the first picture and the fixed lighting state.
#include <GL/glut.h>

#include "app/handlers.h"
#include "app/startup.h"
#include "app/viewer_state.h"
#include "render/frame.h"
#include "render/scene.h"
#include "surface/mesh.h"

#ifdef VELMORA_X11
#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <vector>

namespace {

// The icon, 48 x 48 RGBA, for task bars and window switchers that take it
// from the window rather than from the menu entry.
const unsigned char ICON[] = {
#include "window_icon.inc"
};
const int ICON_SIDE = 48;
static_assert(sizeof ICON == 4 * ICON_SIDE * ICON_SIDE, "the icon is 48 x 48 RGBA");

void setWindowIcon(Display* display, Window window) {
    // Width, height, then a pixel a long, as ARGB: format 32 is a long in Xlib.
    std::vector<unsigned long> data{ICON_SIDE, ICON_SIDE};
    for (size_t i = 0; i < sizeof ICON; i += 4)
        data.push_back(static_cast<unsigned long>(ICON[i + 3]) << 24 | ICON[i] << 16 | ICON[i + 1] << 8 | ICON[i + 2]);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
}

// freeglut gives its windows no class and no icon, so a desktop cannot
// match the window to the menu entry (StartupWMClass) nor show its icon in
// the task bar.
void setWindowClassAndIcon() {
    Display* display = glXGetCurrentDisplay();
    if (display == nullptr) return;  // not an X11 GLUT after all
    char name[] = "velmora", windowClass[] = "Velmora";
    XClassHint hint{name, windowClass};
    XSetClassHint(display, glXGetCurrentDrawable(), &hint);
    setWindowIcon(display, glXGetCurrentDrawable());
}

}  // namespace
#endif

void startViewer(int* argc, char** argv) {
    glutInit(argc, argv);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(600, 400);
    glutInitWindowPosition(100, 100);
    glutCreateWindow("Velmora");
#ifdef VELMORA_X11
    setWindowClassAndIcon();
#endif

    rebuildSurface();
    compileSceneList();
    setProjection(600, 400);
    glClearColor(1, 1, 1, 0);
    // Drawn before the lighting below exists: this first frame is unlit.
    drawFrame();

    glutDisplayFunc(onDisplay);
    glutReshapeFunc(onReshape);
    scheduleIdle();  // nothing runs at start-up: GLUT may sleep
    glutMouseFunc(onMouse);
    glutKeyboardFunc(onKeyboard);
    glutWindowStatusFunc(onWindowStatus);

    const float specular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const float shininess[1] = {50.0f};
    // The modelview is the identity here, so the light stays put in eye
    // space while the model turns.
    const float lightPosition[4] = {0.0f, 0.0f, 5.0f, 1.0f};
    glShadeModel(GL_SMOOTH);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, specular);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SHININESS, shininess);
    glLightfv(GL_LIGHT0, GL_POSITION, lightPosition);
    glEnable(GL_LIGHT0);
    glEnable(GL_DEPTH_TEST);
    if (viewerState.shading == 1) glEnable(GL_LIGHTING);
}
