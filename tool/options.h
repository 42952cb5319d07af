// What velmora-solid is asked to do, as its command line gives it: the
// command, the setting and what each command takes besides.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "tool/setting.h"
#include "tool/solid.h"
#include "tool/formats.h"

struct Command;

struct Options {
    const Command* command = nullptr;  // none after --help or --version
    std::string reply;                 // what --help or --version prints
    std::set<std::string> given;       // the options given, by their long names
    Setting setting;                   // f, g, [a, b], the axis, the rule and the sections
    std::vector<int> cylinders{10};    // table and plot: the counts of its rows
    std::vector<int> sections{7};      // table: a block of rows for each
    std::vector<int> rules;            // plot: its rules, into rules[]
    double scale = 20;                 // export: millimetres per unit
    Layout layout = Layout::Upright;     // export: how the solid lies on the bed
    double gap = 5;                    // export, upright and halves: millimetres between parts
    bool force = false;                // export, plot: replace a read-only file
    bool ascii = false;                // export: ASCII STL
    bool csv = false;
    std::string output;                // export: a path, or "-" for standard output; plot: a path
    int width = 800, height = 600;     // plot, view: the picture's or the window's size
    double turn[3] = {0, 0, 0};        // picture: degrees about the screen's x, y and z after the start view
    bool transparent = false;          // picture: no background
    Format format = Format::BinaryStl;

    bool gave(const std::string& name) const { return given.count(name) > 0; }
};
