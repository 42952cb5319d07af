// velmora-solid's two commands that draw the solid: a window to turn it
// in, and a picture of it with no display.
#pragma once

#include "tool/options.h"

// The window, until Esc: status 0.
int runView(const Options& o);
// The picture, written as -o names it: status 0; CannotWrite when it
// cannot be written, BadInput when no GL can be had.
int runPicture(const Options& o);
