// Numbers as a teacher puts them on the board: fixed notation, no digit
// finer than the number is right to, and a column's decimal points in line.
#pragma once

#include <string>
#include <vector>

#include "tool/plot.h"
#include "tool/setting.h"
#include "tool/solid.h"
#include "tool/volumes.h"

// Sums, drawn solids and integrals are right to 1e-12 relative.
const int SUM_DIGITS = 12;
// An error in per cent below this is rounding noise, and prints as 0.
const double ZERO_ERROR = 1e-10;

// The significant digits that `value` can show when it is right to within
// `accuracy`: 1 to 12.
int digitsAllowed(double value, double accuracy);
// `value` in fixed notation with `digits` significant digits; 0 as "0".
std::string fixed(double value, int digits);
// The rows padded so that their decimal points (or their ends, for whole
// numbers) line up, and all as wide as the widest; blank rows stay blank.
std::vector<std::string> aligned(const std::vector<std::string>& rows);
// An error in per cent, with 0 for one below ZERO_ERROR.
double errorShown(double errorPercent);
// How far the error in per cent of `value` from `exact` can be off by
// rounding: 1e-10 percentage points, times value/exact where that is above 1.
double errorAccuracy(double value, double exact);

// One row of a table: a setting's cylinders and sections, and its volumes.
struct Row {
    int cylinders, sections;
    Volumes volumes;
};

// "|x|" for the viewer's own solids; else the region and its interval,
// and for shells the axis: "between 1 and x on [0, 1]". In full, always
// the interval and the method: "|x| on [-1, 1], disks".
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
// each rule of `sums` (by rule, a sum for each count). A count whose error
// prints as 0 has no logarithm and is left out; BadInput when none is left.
PlotData errorPlot(const Setting& s, const std::vector<int>& rules, const std::vector<int>& counts,
                   const std::vector<std::vector<double>>& sums, const Integral& integral);
