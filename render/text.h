// Text in the scene: the panel's labels and values and the fps figure.
#pragma once

// printf-style text at panel position (u, v), depth 2.94, in the 8 x 13 font.
// More than 80 characters ends the process with status -1.
void drawText(double u, double v, const char* format, ...) __attribute__((format(printf, 3, 4)));
