// The profile function and the rule of the cylinder mode that viewerState
// has chosen, as the mesh builders use them.
#pragma once

// f(x) for viewerState.profile.
double profileValue(double x);
// The radius of a stepped cylinder over [x0, x1] by viewerState.cylinderMode's rule.
double ringRadius(double x0, double x1);
// 1 when viewerState.cylinderMode builds stepped cylinders, 0 for frustums.
bool steppedSurface();
