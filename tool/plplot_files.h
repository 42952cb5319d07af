// Where PLplot finds its fonts and colour maps.
#pragma once

// On Windows those installed with the program, in share\plplot beside its
// bin folder, wherever that is; elsewhere where PLplot was installed.
void findPlplotFiles();
