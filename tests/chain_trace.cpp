#include "tests/chain_trace.h"

namespace {
void (*idle)() = nullptr;
}

// The viewer's own functions go by their C++ symbol names.
extern "C" {
void __real__Z14rebuildSurfacev();
void __real__Z16compileSceneListv();
void __real__Z9drawFramev();
void __real_glutIdleFunc(void (*callback)());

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
}

std::string& chainCalls() {
    static std::string calls;
    return calls;
}

void (*registeredIdle())() { return idle; }
