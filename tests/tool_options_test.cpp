// velmora-solid's refusals, called as the program calls them: the command
// line, the checks between options, the setting's sampling and the solid to
// print each throw the one line the user sees, so a table of bad input
// needs no process for each row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/refusal.h"
#include "tests/tool_support.h"
#include "tool/command_line.h"
#include "tool/commands.h"
#include "tool/report.h"
#include "tool/solid.h"
#include "tool/volumes.h"

namespace {

// Builds an argument array as main would receive it and hands it to readCommandLine, whose refusal
// passes straight through to the caller. The words are taken by value because the array points
// into these strings: they need to be writable and to last until the call returns, and no longer.
Options read(std::vector<std::string> words) {
    // The program's name fills slot 0, so an empty list of words still gives a count of 1, which
    // is the "no command" row. The cast is needed because argv holds char*, and it holds good only
    // while nothing writes through that pointer.
    std::vector<char*> argv{const_cast<char*>("velmora-solid")};
    // The loop must go by reference: a copy of each word would die at the end of its turn and
    // leave its pointer dangling.
    for (std::string& w : words) argv.push_back(&w[0]);
    return readCommandLine(static_cast<int>(argv.size()), argv.data());
}

// One row of the table: the words typed after the program's name, and the refusal they must bring.
struct Refused {
    std::vector<std::string> words;
    // The whole line, compared for equality, so a change to the wording, the limits or the digits
    // printed has to be made here too.
    const char* message;
};

TEST(Refusals, OfTheCommandLine) {
    // Positions in curve errors count from 1 at the start of the option's value, prefix included:
    // in y=2x the x is at 4, and sin(x misses its parenthesis at 6, one past its end. 4294967297
    // is 2^32 + 1, which would wrap to a valid 1 in 32 bits. The x where an axis enters is printed
    // to 12 significant digits, as 1.41421356237 for x*x = 2. The last row gives no --sections, so
    // it leans on the default of 7 being odd.
    const Refused cases[] = {
        {{}, "no command: expected volume, table, export, plot, view or picture (see --help)"},
        {{"frobnicate"}, "unknown command 'frobnicate': expected volume, table, export, plot, view or picture"},
        {{"--function", "x", "volume"}, "unknown command '--function': expected volume, table, export, plot, view or picture"},
        {{"volume", "--colour", "red"}, "unknown option '--colour' (see --help)"},
        {{"volume", "stray"}, "unknown option 'stray' (see --help)"},
        {{"volume", "--scale", "2"}, "--scale is for export only, not for volume"},
        {{"export", "--csv", "-o", "a.stl"}, "--csv is for volume and table only, not for export"},
        {{"volume", "--csv=1"}, "--csv takes no value"},
        {{"volume", "--function"}, "--function needs a value"},
        {{"export", "-o"}, "-o needs a value"},
        {{"volume", "--cylinders", "5", "--cylinders", "7"}, "--cylinders: given twice; give each option once"},
        {{"export", "-o", "a.stl", "--output", "b.stl"}, "--output: given twice; give each option once"},
        {{"table", "--csv", "--csv"}, "--csv: given twice; give each option once"},
        // Numbers as typed: no sign, space, hexadecimal or wrap-around.
        {{"volume", "--cylinders", "0"}, "--cylinders '0': expected a whole number from 1 to 100000"},
        {{"volume", "--cylinders", "+5"}, "--cylinders '+5': expected a whole number from 1 to 100000"},
        {{"volume", "--cylinders", "4294967297"}, "--cylinders '4294967297': expected a whole number from 1 to 100000"},
        {{"export", "--cylinders", "1001", "-o", "a.stl"}, "--cylinders '1001': expected a whole number from 1 to 1000"},
        {{"table", "--cylinders", "5-2"},
         "--cylinders '5-2': expected counts from 1 to 100000, as N, A-B or a comma list of those"},
        {{"volume", "--sections", "2"}, "--sections '2': expected a whole number from 3 to 720"},
        {{"export", "--scale", "0x10", "-o", "a.stl"},
         "--scale '0x10': expected a decimal number of millimetres from 0.001 to 10000"},
        {{"export", "--scale", "inf", "-o", "a.stl"},
         "--scale 'inf': expected a decimal number of millimetres from 0.001 to 10000"},
        {{"export", "--gap", "0", "-o", "a.stl"}, "--gap '0': expected a decimal number of millimetres above 0, at most 1000"},
        {{"plot", "--size", "10x10", "-o", "a.png"}, "--size '10x10': expected WxH, each a whole number from 240 to 10000"},
        // Names and expressions.
        {{"volume", "--mode", "smooth"},
         "--mode 'smooth': expected one of frustums, centered, minimum, left, right, midpoint, trapezoid, or 0 to 2"},
        {{"plot", "--mode", "left,left", "-o", "a.svg"}, "--mode 'left,left': left twice; name each rule once"},
        {{"volume", "--axis", "z"}, "--axis 'z': expected x, y, y=K or x=H, with K and H constants"},
        {{"volume", "--axis", "y=2x"}, "--axis 'y=2x': at position 4: Unexpected token \"x\""},
        {{"volume", "--axis", "y=x"}, "--axis 'y=x': expected a constant after y=, not a curve in x: the axis is a line"},
        {{"volume", "--axis", "x=sin(x)"},
         "--axis 'x=sin(x)': expected a constant after x=, not a curve in x: the axis is a line"},
        {{"volume", "--axis", "y=(1"}, "--axis 'y=(1': at position 5: Missing parenthesis"},
        {{"export", "--layout", "flat", "-o", "a.stl"}, "--layout 'flat': expected whole, upright or halves"},
        {{"volume", "--function", "sin(x"}, "--function 'sin(x': at position 6: Missing parenthesis"},
        {{"volume", "--inner", "cosh"}, "--inner 'cosh': at position 1: Unexpected token \"cosh\""},
        {{"volume", "--interval", "1,0"}, "--interval '1,0': expected A < B"},
        // Between options, once all are read.
        // The axis through the region: x = H inside the interval, y = K between
        // the curves, at the first x where it enters.
        {{"volume", "--axis", "y"},
         "--axis 'y': the axis runs through the region at x = 0, inside [-1, 1]; turned, a region must lie on one "
         "side of its axis"},
        {{"volume", "--axis", "x=pi/4", "--interval", "0,pi"},
         "--axis 'x=pi/4': the axis runs through the region at x = 0.785398163397, inside [0, 3.14159265359]; "
         "turned, a region must lie on one side of its axis"},
        {{"volume", "--function", "x", "--interval", "0,1", "--axis", "y=1/2"},
         "--axis 'y=1/2': the axis runs through the region between f and the x axis at x = 0.5; turned, a region "
         "must lie on one side of its axis"},
        {{"volume", "--function", "x*x", "--inner", "1", "--interval", "-1,2", "--axis", "y=2"},
         "--axis 'y=2': the axis runs through the region between the curves at x = 1.41421356237; turned, a "
         "region must lie on one side of its axis"},
        {{"volume", "--function", "x", "--inner", "-1", "--interval", "0,1"},
         "--axis 'x': the axis runs through the region between the curves at x = 0; turned, a region must lie on "
         "one side of its axis"},
        {{"export"}, "export needs -o FILE: a file name ending in .stl, .obj or .3mf, or - for standard output"},
        {{"export", "-o", "a.ply"}, "-o 'a.ply': expected a file name ending in .stl, .obj or .3mf, or -"},
        {{"export", "--ascii", "-o", "a.obj"}, "--ascii 'a.obj': ASCII goes with STL files (.stl), not OBJ"},
        {{"export", "--mode", "trapezoid", "-o", "a.stl"},
         "--mode trapezoid: the trapezoid rule draws no solid; export frustums, whose volume is the solid the same "
         "chords sweep"},
        {{"export", "--layout", "whole", "--gap", "2", "-o", "a.stl"},
         "--gap 2: the gap lies between parts laid out to print; it goes with --layout upright or halves, not whole"},
        {{"export", "--layout", "halves", "-o", "a.stl"},
         "--layout halves: 7 sections is odd; the cut through the axis passes through two ring vertices only with an "
         "even number of sections"},
    };
    // The check does not stop the test, so one run shows every row that fails.
    for (const Refused& c : cases) {
        // The words joined again as typed, used only to tell in a failure which row it was.
        std::string line;
        for (const std::string& w : c.words) line += " " + w;
        EXPECT_EQ(refusalOf([&] { read(c.words); }), c.message) << "velmora-solid" << line;
    }
}

// settingOf reads the curves and the axis but skips the checks between options, so these settings
// get as far as computeVolumes or checkPrintable. It mostly runs inside the lambda, where a
// refusal of its own would be caught too; the exact message tells the two apart. 1e300 is itself
// finite, but a disk squares its radius, and 1e600 is past a double.
TEST(Refusals, OfWhatIsOnlyKnownFromTheSetting) {
    // A value that is not finite, at the leftmost x where it is found.
    EXPECT_EQ(refusalOf([] { computeVolumes(settingOf("1/x", "", -1, 1, "x", "frustums", 7), 10); }),
              "--function '1/x' is inf at x = 0: expected a finite value over the whole interval");
    // The axis through the region where the slices find it, named where it
    // enters: of 4 slices' ends and middles x = 0.625 is the first inside,
    // and x^2 passes 1/4 at 0.5.
    EXPECT_EQ(refusalOf([] { computeVolumes(settingOf("x*x", "", 0, 1, "y=1/4", "right", 7), 4); }),
              "--axis 'y=1/4': the axis runs through the region between f and the x axis at x = 0.5; turned, a "
              "region must lie on one side of its axis");

    // Here the bad value sits on the very end of the interval, and the message keeps the sign of
    // the infinity.
    EXPECT_EQ(refusalOf([] { computeVolumes(settingOf("log(x)", "", 0, 1, "x", "left", 7), 3); }),
              "--function 'log(x)' is -inf at x = 0: expected a finite value over the whole interval");
    // A volume past what a double holds.
    EXPECT_EQ(refusalOf([] { computeVolumes(settingOf("1e300", "", 0, 1, "x", "frustums", 7), 10); }),
              "the volume of 1e300 on [0, 1] passes the largest number a double holds, about 1.8e308: scale the "
              "curve down");
    // A solid with nothing to print.
    const Setting ball = settingOf("sqrt(|1-x*x|)", "", -1, 1, "x", "frustums", 7);
    // One slice has its ends at -1 and 1, where this curve is 0, so the single frustum runs from
    // radius 0 to radius 0 although the curve reaches 1 between them.
    EXPECT_EQ(refusalOf([&] { checkPrintable(buildSolid(ball, 1, 20), solidName(ball, 1), Method::Disks, 20); }),
              "the solid of sqrt(|1-x*x|) with 1 cylinder as frustums is empty: every radius is 0, so there is "
              "nothing to write");
    // With f = 0 and no second curve the region has no height: both radii are |0 - 1| = 1 in every
    // slice.
    const Setting ring = settingOf("0", "", -1, 1, "y=1", "frustums", 7);
    // The method is passed by hand, so it has to fit the setting: about y = 1 the slices are
    // washers, and the expected reason speaks of equal radii instead of radii of 0.
    EXPECT_EQ(refusalOf([&] { checkPrintable(buildSolid(ring, 10, 20), solidName(ring, 10), Method::Washers, 20); }),
              "the solid of 0 on [-1, 1], about y = 1 with 10 cylinders as frustums is empty: every washer's radii "
              "are equal, so there is nothing to write");
    // 1e35 fits in a 32-bit float; only the scale of 1e4 takes it to 1e39, past the 3.4e38 limit.
    const Setting big = settingOf("1e35", "", -1, 1, "x", "frustums", 7);
    // buildSolid and checkPrintable must get the same scale, since the message names both the
    // scale and the size it leads to.
    EXPECT_EQ(refusalOf([&] { checkPrintable(buildSolid(big, 10, 1e4), solidName(big, 10), Method::Disks, 1e4); }),
              "the solid of 1e35 on [-1, 1] with 10 cylinders as frustums at --scale 10000 reaches 1e+39 mm, past "
              "3.4e+38 mm, the largest coordinate the 32-bit floats of a mesh file hold");
}

// A built-in name is a curve for --inner as for --function, by its formula
// past [-1, 1]: 2 over sqrt(|1 - x^2|) on [0, 2] holds pi (8 - 2/3 - 4/3).
TEST(CommandLine, TakesABuiltInNameAsTheInnerCurve) {
    const Options o = read({"volume", "--function", "2", "--inner", "sqrt(|1-x*x|)", "--interval", "0,2"});
    ASSERT_NE(o.command, nullptr);
    EXPECT_EQ(o.setting.inner.text, "sqrt(|1-x*x|)");
    // At x = 2 the inner curve is sqrt(3), about 1.73, so it stays below 2 and the curves never
    // cross on the interval.
    EXPECT_NEAR(settingIntegral(o.setting).value, 6 * PI, 1e-10);
    // Checked apart from the text and the integral, which would both hold even if the name were
    // read as a plain formula.
    EXPECT_EQ(read({"volume", "--inner", "x*x"}).setting.inner.builtIn, 1);
}

TEST(CommandLine, TakesWhatItRefusesNothingOf) {
    // The options have to agree with one another to be accepted: halves needs an even number of
    // sections, and a gap needs upright or halves. The scale is joined to its option by = while
    // the others stand apart, so both forms are read.
    const Options o = read({"export", "--function", "x*x", "--cylinders", "12", "--sections", "8", "--scale=2.5",
                            "--layout", "halves", "--gap", "3", "-o", "A.OBJ"});
    // Stops the test here if no command was set, since the next line reads through the pointer.
    ASSERT_NE(o.command, nullptr);
    EXPECT_STREQ(o.command->name, "export");
    EXPECT_EQ(o.setting.outer.text, "x*x");
    // Counts are kept as a list because table takes several; a single number becomes a list of
    // one.
    EXPECT_EQ(o.cylinders, std::vector<int>{12});
    EXPECT_EQ(o.setting.sections, 8);
    // 2.5 has an exact binary form, so plain equality is enough.
    EXPECT_EQ(o.scale, 2.5);
    EXPECT_EQ(o.layout, Layout::Halves);
    EXPECT_EQ(o.gap, 3);
    // The ending is matched whatever its case: A.OBJ counts as .obj.
    EXPECT_EQ(o.format, Format::Obj);
    // The defaults that hang on the command.
    EXPECT_EQ(read({"table"}).cylinders.size(), 99u);
#ifndef VELMORA_NO_PLOT
    const Options p = read({"plot", "-o", "e.svg"});
    EXPECT_EQ(p.cylinders.size(), 1000u);
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into further macro arguments.
    EXPECT_EQ(p.rules, (std::vector<int>{0, 1, 2}));
#endif
    // Help and version answer wherever they stand, and run nothing.
    const Options help = read({"export", "--cylinders", "--help"});
    // --help stands where --cylinders expects its value, and -o is absent, yet neither is refused.
    // A null command with a reply is how the caller sees that there is only text to print.
    EXPECT_EQ(help.command, nullptr);
    EXPECT_EQ(help.reply.compare(0, 7, "usage: "), 0);
    // back() needs a reply that is not empty; the newline at its end lets it be printed as it
    // stands.
    EXPECT_EQ(read({"volume", "--version"}).reply.back(), '\n');
}

}  // namespace
