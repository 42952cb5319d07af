// The view's window through freeglut: the mouse turns and zooms, keys
// change the setting and start the build-ups. Frames are posted, and the
// idle callback is there only while something moves and the window shows.
#include <GL/freeglut.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "geometry/catalogue.h"
#include "tool/commands.h"
#include "tool/failure.h"
#include "tool/png_file.h"
#include "tool/view.h"
#include "tool/view_scene.h"

namespace {

int width = 800, height = 600;
bool hidden = false, spinning = false, dragging = false;
int lastX = 0, lastY = 0;
long long lastClick = -1000000;  // when the last click, not a drag, ended
int pressX = -100, pressY = -100;
int mostCylinders = 1000;
long long lastStep = 0;

long long buildStart = 0;  // when the build-up under way began

// Seconds a build-up takes.
const double BUILD_SECONDS = 2;
// Degrees a second of the spin.
const double SPIN_SPEED = 45;
// Two presses this close in time and place are a double click.
const long long DOUBLE_CLICK_MS = 400;
const int DOUBLE_CLICK_PIXELS = 4;

long long nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

bool moving() {
    return spinning || view.drawnSections < view.setting.sections || view.shownCylinders < view.cylinders;
}

void onIdle();

void schedule() { glutIdleFunc(moving() && !hidden ? onIdle : nullptr); }

// A step the setting cannot take (a radius that is not finite, say)
// leaves it as it was.
void rebuildOr(const ViewState& before) {
    try {
        rebuildView();
    } catch (const BadInput& e) {
        std::fprintf(stderr, "velmora-solid: %s\n", e.what());
        view = before;
        rebuildView();
    }
}

void onDisplay() {
    drawView(width, height);
    glutSwapBuffers();
}

void onReshape(int w, int h) {
    width = w, height = h;
    glutPostRedisplay();
}

// velmora-solid-N.png in the current folder, one more than the last saved,
// past any there already.
std::string freeName() {
    static int last = 0;
    for (int n = last + 1;; n++) {
        last = n;
        const std::string name = "velmora-solid-" + std::to_string(n) + ".png";
        struct stat st;
        if (stat(name.c_str(), &st) != 0) return name;
    }
}

void save() {
    drawView(width, height);
    glFinish();
    const std::string name = freeName();
    try {
        writePng(name, width, height, readFrame(width, height), false);
        std::fprintf(stderr, "wrote %s\n", name.c_str());
    } catch (const CannotWrite& e) {
        std::fprintf(stderr, "velmora-solid: %s\n", e.what());
    }
}

void onKeyboard(unsigned char key, int, int) {
    const ViewState before = view;
    Setting& s = view.setting;
    auto cylinders = [&](int by) {
        view.cylinders = std::min(mostCylinders, std::max(1, view.cylinders + by));
        view.shownCylinders = view.cylinders;
        rebuildOr(before);
    };
    auto sections = [&](int by) {
        s.sections = std::min(720, std::max(3, s.sections + by));
        view.drawnSections = s.sections;
        rebuildOr(before);
    };
    auto rule = [&](int by) {
        s.rule = (s.rule + by + ruleCount) % ruleCount;
        rebuildOr(before);
    };
    switch (key) {
    case 27: std::exit(0);
    case 'c': cylinders(1); break;
    case 'C': cylinders(-1); break;
    case 's': sections(1); break;
    case 'S': sections(-1); break;
    case 'm': rule(1); break;
    case 'M': rule(-1); break;
    case 'r':
        view.drawnSections = 0;
        buildStart = nowMs();
        break;
    case 'g':
        view.shownCylinders = 1;
        buildStart = nowMs();
        rebuildOr(before);
        break;
    case ' ': spinning = !spinning; break;
    case 'l': view.lit = !view.lit; break;
    case 'f': glutFullScreenToggle(); break;
    case 'p': save(); break;
    case 'h': view.help = !view.help; break;
    case '0': setStartTurn(), view.zoom = 1; break;
    default: return;
    }
    lastStep = nowMs();
    schedule();
    glutPostRedisplay();
}

void onMouse(int button, int state, int x, int y) {
    if (button == GLUT_LEFT_BUTTON) {
        const long long t = nowMs();
        const bool still = std::abs(x - pressX) <= DOUBLE_CLICK_PIXELS && std::abs(y - pressY) <= DOUBLE_CLICK_PIXELS;
        dragging = state == GLUT_DOWN;
        if (state != GLUT_DOWN) {
            // A click, not a drag, may be the first of a double click.
            lastClick = still ? t : -1000000;
            return;
        }
        if (t - lastClick < DOUBLE_CLICK_MS && still) {
            setStartTurn(), view.zoom = 1;
            dragging = false;
            lastClick = -1000000;
            glutPostRedisplay();
            return;
        }
        pressX = x, pressY = y, lastX = x, lastY = y;
    } else if ((button == 3 || button == 4) && state == GLUT_DOWN) {  // the wheel
        view.zoom = std::min(20.0, std::max(0.2, view.zoom * (button == 3 ? 1.25 : 0.8)));
        glutPostRedisplay();
    }
}

void onMotion(int x, int y) {
    if (!dragging) return;
    dragTurn(width, height, lastX, lastY, x, y);
    lastX = x, lastY = y;
    glutPostRedisplay();
}

void onIdle() {
    const long long t = nowMs();
    const double seconds = (t - lastStep) / 1000.0;
    lastStep = t;
    const ViewState before = view;
    if (spinning) spinBy(SPIN_SPEED * std::min(seconds, 0.1));
    // Each build-up takes the same time whatever the counts, slow enough
    // for a class to follow.
    const double done = (t - buildStart) / (1000 * BUILD_SECONDS);
    if (view.drawnSections < view.setting.sections)
        view.drawnSections = std::min(view.setting.sections, static_cast<int>(done * view.setting.sections));
    if (view.shownCylinders < view.cylinders) {
        const int shown = std::min(view.cylinders, 1 + static_cast<int>(done * (view.cylinders - 1)));
        if (shown != view.shownCylinders) {
            view.shownCylinders = shown;
            rebuildOr(before);
        }
    }
    schedule();
    glutPostRedisplay();
}

// Nothing moves in a window that cannot be seen.
void onWindowStatus(int status) {
    hidden = status == GLUT_HIDDEN;
    lastStep = nowMs();
    schedule();
}

}  // namespace

int runView(const Options& o) {
    // The numbers first: a setting volume refuses is refused before a window opens.
    startView(o.setting, o.cylinders[0]);
    mostCylinders = o.command->mostCylinders;
    width = o.width, height = o.height;
#ifndef _WIN32
    // freeglut would end the process with a message of its own.
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0')
        throw CannotWrite("a window", "no display (DISPLAY is not set); picture draws the same with none");
#endif
    int argc = 1;
    char name[] = "velmora-solid";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_EXIT);
    glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(width, height);
    glutCreateWindow("velmora-solid");
    setUpViewGL();
    glutDisplayFunc(onDisplay);
    glutReshapeFunc(onReshape);
    glutKeyboardFunc(onKeyboard);
    glutMouseFunc(onMouse);
    glutMotionFunc(onMotion);
    glutWindowStatusFunc(onWindowStatus);
    schedule();
    glutMainLoop();
    return 0;
}
