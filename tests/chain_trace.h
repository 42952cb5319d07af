// Which of rebuildSurface, compileSceneList and drawFrame a handler ran, in
// order, what it left registered as GLUT's idle callback, and what the first
// frame showed. Test binaries
// that link this wrap those calls (see tests/CMakeLists.txt); the real ones
// still run.
#pragma once

#include <string>

// "R" for a rebuild, "C" for a compile, "D" for a frame, in call order.
std::string& chainCalls();
// The callback last handed to glutIdleFunc, or null.
void (*registeredIdle())();

// The program's very first frame, read from the back buffer just before it
// was swapped, and whether lighting was on as it was drawn.
struct FirstFrame {
    bool seen, lit;
    unsigned char left[3], right[3];  // pixels (110, 199) and (290, 199), RGB
};
const FirstFrame& firstFrame();
