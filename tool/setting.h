// What velmora-solid is asked about: the region under f, or between f and
// g, over [a, b], turned about a line y = K or x = H and cut by a rule.
#pragma once

#include <string>
#include <vector>

#include "tool/curve.h"

// The axis of turning lies along x (the line y = K: washers) or along y
// (x = H: shells).
enum class Axis { X, Y };
enum class Method { Disks, Washers, Shells };

struct Setting {
    Curve outer;  // f
    Curve inner;  // g; its text is empty when there is none
    double a = -1, b = 1;
    Axis axis = Axis::X;
    double at = 0;               // K or H
    std::string axisText = "x";  // as given: x, y, y=K or x=H
    int rule = 0;  // into rules[]
    int sections = 7;
};

bool hasInner(const Setting& s);
// The axis as --axis takes it: x (y = 0), y (x = 0), y=K or x=H, with K and
// H constant expressions; BadInput for anything else.
void readAxis(Setting& s, const std::string& option, const std::string& text);
// "y = 2", "x = -1": the line, or "" for the x axis and "y" for the y axis.
std::string axisName(const Setting& s);
// BadInput, at the first x where it does, when the axis runs through the
// region: x = H inside (a, b), or y = K strictly between f and g (0 without
// an inner curve), looked for on a fine grid and at every point sampled.
void checkAxis(const Setting& s);
// Shells about a line along y; disks about the x axis under f alone, else
// washers.
Method methodOf(const Setting& s);
const char* methodName(Method m);
// What the names in the method's formulas stand for.
const char* methodSymbols(Method m);
// What a slice adds to the sum by the rule, for the method.
const char* ruleFormula(int rule, Method m);
// A built-in profile on [-1, 1] about x with no inner curve: the viewer's
// own setting, whose integral is known exactly and whose rings lie where
// the viewer draws them.
bool viewersSetting(const Setting& s);
// The C + 1 slice ends a + i (b - a) / C, each from its own i, so that the
// last is b exactly and no rounding piles up.
std::vector<double> sliceEnds(const Setting& s, int C);
// f and g (0 without an inner curve) at the points x. A value that is not
// finite, or an inner curve of washers outside the outer one, is BadInput.
void sample(const Setting& s, const std::vector<double>& x, std::vector<double>& f, std::vector<double>& g);
// The same at one point.
void sampleAt(const Setting& s, double x, double& f, double& g);

// How far the solid reaches at a point: for disks and washers the outer
// and the inner radius, the larger and the smaller of |f - K| and |g - K|;
// for shells, in `outer`, the height |f - g|, and in `inner` the floor it
// stands on, min(f, g), or 0 without an inner curve.
struct Reach {
    double outer, inner;
};
// A shell's radius at x: |x - H|.
double radiusAt(const Setting& s, double x);
Reach reachAt(const Setting& s, double f, double g);
// f and g at a slice's left end, middle and right end.
struct SliceValues {
    double f[3], g[3];
};
// What the setting's rule makes of a slice: where it reaches at its left
// and right end. A step reaches alike at both, by the rule's radius of the
// three reaches (a shell's floor where the rule takes its height);
// chords and the trapezoid rule take the ends as they are, and never read
// the middle.
struct SliceReach {
    Reach left, right;
};
SliceReach sliceReach(const Setting& s, const SliceValues& v);
