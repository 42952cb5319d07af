// velmora-solid's commands, one row each: the parser, the help, the
// dispatch and the shell's completion all read this table, so a new
// command is a row and the function that runs it.
#pragma once

#include <string>
#include <vector>

#include "tool/formats.h"
#include "tool/options.h"

struct Command {
    const char* name;
    const char* help;                  // its line in the usage
    std::vector<std::string> options;  // the long names of the options it takes
    // How it reads --cylinders: one count up to mostCylinders, or, where
    // cylinderList names its default, a list.
    int mostCylinders;
    const char* cylinderList;
    bool sectionList, ruleList;  // --sections and --mode as lists
    const FileKind (*writes)[3];  // the kinds of file it writes; null for none
    bool toStandardOutput;        // and whether -o - writes to standard output
    // Its own checks between options, once all are read; BadInput for a
    // combination it does not take. May be null.
    void (*check)(Options& o);
    // Runs it: the exit status. BadInput and CannotWrite end it.
    int (*run)(const Options& o);
};

extern const std::vector<Command> commands;

// The endings of the files `c` writes, as messages list them: ".stl, .obj
// or .3mf, or -".
std::string endingsOf(const Command& c);
