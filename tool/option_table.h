// velmora-solid's options, one row each: names, the value's name, the help
// line and how the value is read. Which commands take an option, the
// command table says.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tool/options.h"

struct OptionRow {
    std::string names;  // as the help shows them: "-o,--output"
    std::string value;  // the value's name in the help; empty for a flag
    std::string help;
    // Reads the value into `o`, as typed under the name `typed`; BadInput
    // for one it does not take. The command is known by then. Null for
    // --help and --version, which the command line answers itself.
    std::function<void(Options& o, const std::string& typed, const std::string& value)> read;
    bool needed = false;  // named in the usage of its commands too
    // The words a shell offers for the value, from the tables that read it;
    // `more` for the commands that take a list of them too (plot's all).
    std::vector<std::string> choices = {}, more = {};
};

// Every option, in the help's order.
const std::vector<OptionRow>& optionTable();
// The words a shell completes, a line each: "--layout whole upright
// halves", and "plot --mode all" for what one command takes besides; what
// velmora-solid --completion-words prints.
std::string completionWords();
// What the help says after the options: the rules and the exit statuses.
std::string helpEpilogue();
// Options as they stand before any is read: the viewer's start-up setting.
Options defaultOptions();
// The checks between options, once all are read, then the command's own;
// fills in what defaults on the command. BadInput for a combination that
// is not taken.
void checkOptions(Options& o);
