// Whole frames: the panel, the turned model and the fps figure, drawn
// straight from the handlers and from GLUT's display and reshape callbacks.
#pragma once

// Clears, draws panel, model and fps figure, and swaps.
void drawFrame();

void onDisplay();
void onReshape(int width, int height);
