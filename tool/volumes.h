// The numbers of velmora-solid: a rule's sum, the solid it draws, and the
// integral they approach.
#pragma once

#include "tool/integral.h"
#include "tool/setting.h"

struct Volumes {
    double sum;          // the rule's sum: of disks, washers or shells
    double drawnVolume;  // what the solid of S-gon sections holds; NaN for a rule that draws none
    // How far the sum may lie from the exact sum of the same slices, by
    // rounding alone: from the size of its terms and of the curve, not from
    // the result, so that a sum of noise is known to be 0.
    double accuracy;
};

// pi times the integral of R^2 - r^2 over [a, b], or for shells 2 pi times
// that of |x - H| |f - g|: exact for the viewer's own solids (error 0), else by
// quadrature.
Integral settingIntegral(const Setting& s);
Volumes computeVolumes(const Setting& s, int C);
// The same slices drawn with S sections.
Volumes withSections(const Volumes& v, int S);
// What an S-gon holds of the circle around it: the drawn solid over the sum.
double polygonShare(int S);
// How far `value` lies from `exact`, in per cent of it.
double errorPercent(double value, double exact);
