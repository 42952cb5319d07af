// The current profile function and the radius of a stepped cylinder, read
// from the catalogue.
#include "app/viewer_state.h"
#include "geometry/catalogue.h"
#include "surface/profile.h"

double profileValue(double x) { return profiles[viewerState.profile].value(x); }

double ringRadius(double x0, double x1) {
    return rules[viewerState.cylinderMode].radius(profileValue(x0), profileValue((x0 + x1) / 2),
                                                          profileValue(x1));
}

bool steppedSurface() { return rules[viewerState.cylinderMode].kind == RuleKind::Steps; }
