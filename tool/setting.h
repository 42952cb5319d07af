// What velmora-solid is asked about: the region under f, or between f and
// g, over [a, b], turned about the x or the y axis and cut by a rule.
#pragma once

#include <vector>

#include "tool/curve.h"

enum class Axis { X, Y };
enum class Method { Disks, Washers, Shells };

struct Setting {
    Curve outer;  // f
    Curve inner;  // g; its text is empty when there is none
    double a = -1, b = 1;
    Axis axis = Axis::X;
    int rule = 0;  // into rules[]
    int sections = 7;
};

bool hasInner(const Setting& s);
// Shells about y; about x, disks, or washers with an inner curve.
Method methodOf(const Setting& s);
const char* methodName(Method m);
// How each rule carries over to the method: empty for disks, whose rules
// the catalogue defines.
const char* methodRule(Method m);
// A built-in profile on [-1, 1] about x with no inner curve: the viewer's
// own solid, whose integral is known exactly and whose rings lie where the
// viewer draws them.
bool viewersSetting(const Setting& s);
// The C + 1 slice ends a + i (b - a) / C, each from its own i, so that the
// last is b exactly and no rounding piles up.
std::vector<double> sliceEnds(const Setting& s, int C);
// f and g (0 without an inner curve) at the points x. A value that is not
// finite, or an inner curve of washers outside the outer one, is bad input.
void sample(const Setting& s, const std::vector<double>& x, std::vector<double>& f, std::vector<double>& g);
// The same at one point.
void sampleAt(const Setting& s, double x, double& f, double& g);
