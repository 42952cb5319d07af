// A function of x typed on velmora-solid's command line: a built-in
// profile by its name, or an expression in x read by muparser.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

struct CurveParser;

// Made by readCurve.
struct Curve {
    std::string text;   // as typed
    int builtIn = -1;   // into profiles[] when text is a profile's name, else -1
    // muparser keeps a pointer to x, so the parser and its x live on the
    // heap: a copy or a move shares them and nothing points at a dead x.
    // Copies evaluate through one parser, so they are for one thread.
    std::shared_ptr<CurveParser> parser;
};

// The curve `text` names, or BadInput with one line such as
// "--function 'sin(x': at position 6: Missing parenthesis".
Curve readCurve(const std::string& option, const std::string& text);
// The same for a finite number such as "2*pi/3", with no x in it.
double readConstant(const std::string& option, const std::string& text);
// The same for the number that starts at `from` in `text`, refused with the
// whole text and its positions.
double readConstantIn(const std::string& option, const std::string& text, std::size_t from);
// `text` reads as a curve in x, and only with x: a curve, not a constant.
bool namesX(const std::string& text);

// "A,B": two such numbers, split at the comma outside parentheses, with A < B.
struct Interval {
    double a, b;
};
Interval readInterval(const std::string& option, const std::string& text);

double valueAt(const Curve& curve, double x);
// y[i] = valueAt(curve, x[i]) for i < n, bit for bit.
void valuesAt(const Curve& curve, const double* x, double* y, std::size_t n);
