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
#include <X11/Xutil.h>

namespace {

// freeglut gives its windows no class, so a desktop cannot match the window
// to the menu entry (StartupWMClass) nor show its icon in the task bar.
void setWindowClass() {
    Display* display = glXGetCurrentDisplay();
    if (display == nullptr) return;  // not an X11 GLUT after all
    char name[] = "velmora", windowClass[] = "Velmora";
    XClassHint hint{name, windowClass};
    XSetClassHint(display, glXGetCurrentDrawable(), &hint);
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
    setWindowClass();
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
