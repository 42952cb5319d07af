/*
 * Calls the linker redirects to these wrappers leave a mark and then go on to the real function.
 * The marks are letters, the last idle callback and two pixels of the first frame, which the
 * accessors hand out. A letter is added before its real call, so a nested call's letter follows
 * its caller's.
 */
#include "render/frame.h"
#include "tests/chain_trace.h"

#include <GL/gl.h>

namespace {
void (*idle)() = nullptr;
FirstFrame first{};
}

// The viewer's own functions go by their C++ symbol names.
extern "C" {
void __real__Z14rebuildSurfacev();
void __real__Z16compileSceneListv();
void __real__Z9drawFramev();
void __real_glutIdleFunc(void (*callback)());
void __real_glutSwapBuffers();

void __wrap__Z14rebuildSurfacev() {
    chainCalls() += 'R';
    __real__Z14rebuildSurfacev();
}
void __wrap__Z16compileSceneListv() {
    chainCalls() += 'C';
    __real__Z16compileSceneListv();
}
void __wrap__Z9drawFramev() {
    chainCalls() += 'D';
    __real__Z9drawFramev();
}
void __wrap_glutIdleFunc(void (*callback)()) {
    idle = callback;
    __real_glutIdleFunc(callback);
}
void __wrap_glutSwapBuffers() {
    // Read before the swap, which leaves the back buffer undefined; later swaps go straight
    // through.
    if (!first.seen) {
        first.seen = true;
        first.lit = glIsEnabled(GL_LIGHTING) == GL_TRUE;
        glReadBuffer(GL_BACK);
        glReadPixels(110, 199, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, first.left);
        glReadPixels(290, 199, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, first.right);
    }
    __real_glutSwapBuffers();
}
}

const FirstFrame& firstFrame() { return first; }

std::string& chainCalls() {
    static std::string calls;
    return calls;
}

void (*registeredIdle())() { return idle; }
