// What the programs know of each profile function and each cylinder mode,
// one row apiece: the mesh, the panel, its buttons and velmora-solid all
// read these tables, so a new row is all that a new kind needs.
#pragma once

struct Profile {
    const char* name;            // as the panel shows it and velmora-solid takes it
    double (*value)(double x);   // f(x)
    double volume;               // pi times the integral of f^2 over [-1, 1]
    const char* volumeText;      // that value in closed form, e.g. "2 pi/3"
};

struct CylinderMode {
    const char* name;  // as the panel shows it and velmora-solid takes it
    // A stepped slice's radius from f at its left end, middle and right
    // end; null for frustums, whose rings follow f itself.
    double (*radius)(double left, double middle, double right);
};

extern const Profile profiles[];
extern const int profileCount;
extern const CylinderMode cylinderModes[];
extern const int cylinderModeCount;
