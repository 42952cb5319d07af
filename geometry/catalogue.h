// What the programs know of each profile function and each cylinder mode,
// one row apiece: the mesh, the panel, its buttons and velmora-solid all
// read these tables, so a new row is all that a new kind needs.
#pragma once

struct Profile {
    const char* name;            // as the panel shows it and velmora-solid takes it
    double (*value)(double x);   // f(x)
    double volume;               // pi times the integral of f^2 over [-1, 1]
    const char* volumeText;      // that value in closed form, e.g. "2 pi/3"
    // f as an expression in x, for intervals beyond [-1, 1], where value
    // may bend away from it to suit the viewer's rings.
    const char* expression;
};

// How a mode turns a slice into volume.
enum class RuleKind {
    Frustums,   // the frustum through f at the slice's two ends
    Steps,      // a cylinder of the mode's radius
    Trapezoid,  // the trapezoid rule on the integrand: a number, not a solid
};

struct Rule {
    const char* name;  // as the panel shows it and velmora-solid takes it
    RuleKind kind;
    // A step's radius from f at the slice's left end, middle and right end;
    // null for the other kinds.
    double (*radius)(double left, double middle, double right);
    bool inViewer;  // offered by the panel's Cyl.Mode button too
    // What a slice adds to the sum of disks, of washers and of shells, for
    // velmora-solid's help and output.
    const char* disks;
    const char* washers;
    const char* shells;
    // Where a step's shell between two curves stands, from the floors and
    // the heights at the slice's left end, middle and right end: the floor
    // at the point whose height the step takes, the mean of the ends' for
    // a mean. Null for the other kinds.
    double (*floor)(const double floors[3], const double heights[3]);
};

extern const Profile profiles[];
extern const int profileCount;
// The viewer's modes come first, so its button steps through the first
// viewerRuleCount of them.
extern const Rule rules[];
extern const int ruleCount;
extern const int viewerRuleCount;
