// velmora-solid's command line. Bad input ends the process with status 2
// and one line on standard error naming the option, the value and what is
// allowed.
#pragma once

#include <string>
#include <vector>

#include "tool/solid.h"
#include "tool/setting.h"
#include "tool/writers.h"

enum class Command { Volume, Table, Export, Plot };

struct Options {
    Command command = Command::Volume;
    Setting setting;                 // f, g, [a, b], the axis, the mode and the sections
    std::vector<int> cylinders{10};  // table and plot: the counts of its rows
    std::vector<int> sections{7};    // table: a block of rows for each
    std::vector<int> rules;          // plot: its rules, into rules[]
    double scale = 20;               // export: millimetres per unit
    Layout layout = Layout::Whole;   // export: how the solid lies on the bed
    double gap = 5;                  // export, halves: millimetres between them
    bool force = false;              // export, plot: replace a read-only file
    bool csv = false;
    std::string output;              // export: a path, or "-" for standard output; plot: a path
    int width = 800, height = 600;   // plot: the picture's size
    Format format = Format::BinaryStl;
};

// Exits with 0 after --help or --version.
Options parseCommandLine(int argc, char** argv);
// Ends the process with status 2 after printing "velmora-solid: " and `message`.
[[noreturn]] void badInput(const std::string& message);
