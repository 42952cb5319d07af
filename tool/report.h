// Numbers as a teacher puts them on the board: each with no digit finer
// than it is right to, and a column's decimal points in line.
#pragma once

#include <string>
#include <vector>

#include "tool/plot.h"
#include "tool/setting.h"
#include "tool/solid.h"
#include "tool/volumes.h"

// Sums, drawn solids and integrals are right to 12 significant digits at
// best.
const int SUM_DIGITS = 12;
// An error in per cent is right to this many percentage points at best:
// the 12 digits of a sum beside the integral.
const double ERROR_FLOOR = 1e-10;
// Fixed notation below this size, where a number needs at most
// FIXED_DECIMALS decimals; scientific notation beyond.
const double FIXED_BELOW = 1e12;
const int FIXED_DECIMALS = 15;
// No line of the text output is longer.
const size_t LINE_WIDTH = 120;

// `value` as it prints when it is right to within `accuracy` (absolute,
// 0 for exact): no digit finer than that, at most 12 significant, and "0"
// when the value is below its accuracy. `sign`: a + before a positive one.
std::string shown(double value, double accuracy, bool sign = false);
// `value`, or 0 where it prints as "0".
double known(double value, double accuracy);
// The rows padded so that their decimal points (or their ends, for whole
// numbers) line up, and all as wide as the widest; blank rows stay blank.
std::vector<std::string> aligned(const std::vector<std::string>& rows);
// How far the error in per cent of `value` (right to `accuracy`) from the
// integral can be off: from both their accuracies, and never below
// ERROR_FLOOR times the share that value has of the integral, at least 1.
double errorAccuracy(double value, double accuracy, const Integral& integral);

// One row of a table: a setting's cylinders and sections, and its volumes.
struct Row {
    int cylinders, sections;
    Volumes volumes;
};

// "|x|" for the viewer's own solids; else the region and its interval,
// and the axis but the x axis: "between x and x^2 on [0, 1], about y = 2".
// In full, always the interval and the method: "|x| on [-1, 1], disks".
std::string regionName(const Setting& s, bool full = false);
// The text of `volume`: the setting, its three volumes and the rule's
// definition; or a CSV header and row.
std::string volumeText(const Setting& s, const Row& row, const Integral& integral, bool csv);
// The text of `table`: a heading and a row each, in blocks of one section
// count, with the order of convergence within a block; or CSV.
std::string tableText(const Setting& s, const std::vector<Row>& rows, const Integral& integral, bool csv);
// The solid of export in words, for its messages: "of |x| with 10
// cylinders as frustums".
std::string solidName(const Setting& s, int C);
// The header of a mesh file: the program, the setting, the scale and any
// layout but the whole one, as the first release wrote it.
std::string solidHeader(const Setting& s, int C, double scale, Layout layout);
// The plot of |error of the sum| in % against the cylinders, a curve for
// each rule of `sums` (by rule, the volumes for each count). A count whose
// error prints as 0 has no logarithm and is left out; BadInput when none is
// left.
PlotData errorPlot(const Setting& s, const std::vector<int>& rules, const std::vector<int>& counts,
                   const std::vector<std::vector<Volumes>>& sums, const Integral& integral);
