// Which of rebuildSurface, compileSceneList and drawFrame a handler ran, in
// order, and what it left registered as GLUT's idle callback. Test binaries
// that link this wrap those calls (see tests/CMakeLists.txt); the real ones
// still run.
#pragma once

#include <string>

// "R" for a rebuild, "C" for a compile, "D" for a frame, in call order.
std::string& chainCalls();
// The callback last handed to glutIdleFunc, or null.
void (*registeredIdle())();
