// Numbers as a teacher puts them on the board: fixed notation, no digit
// finer than the number is right to, and a column's decimal points in line.
#pragma once

#include <string>
#include <vector>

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
