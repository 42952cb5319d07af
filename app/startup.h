// Start-up of the viewer.
#pragma once

// Opens the "Velmora" window, builds and shows the first picture and sets
// the fixed GL state; the caller then enters glutMainLoop.
void startViewer(int* argc, char** argv);
