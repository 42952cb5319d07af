// velmora-solid's command line, read by CLI11 from the command table and
// the option table.
#pragma once

#include "tool/options.h"

// The command and its options, checked; BadInput, naming the option as
// typed, for the first word in the order typed that is not taken. After
// --help or --version, wherever they stand, no command, and the text to
// print in `reply`.
Options readCommandLine(int argc, char** argv);
