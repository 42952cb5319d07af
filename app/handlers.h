// Input and idle time, turned into changes of viewerState. After a change a
// handler runs only what it needs of rebuildSurface -> compileSceneList ->
// drawFrame, in that order; a handler that changed nothing draws nothing.
#pragma once

void onKeyboard(unsigned char key, int x, int y);
void onMouse(int button, int state, int x, int y);
void onIdle();
// GLUT's window status: GLUT_HIDDEN while unmapped or iconified.
void onWindowStatus(int status);
// Registers onIdle with GLUT while the rotation or an animation runs and the
// window is not hidden, and unregisters it otherwise.
void scheduleIdle();
