// The regions a rule turns into a solid: the staircase under its radii or
// the polygon under the chords of f, less the inner one, and for shells
// the same between the floors and the tops, over the radii, turned about
// the other axis.
#pragma once

#include <vector>

#include "geometry/revolve.h"

// Slices of [x[0], x[C]] at the C + 1 positions x. Radii and widths below
// `bound` count as none, and neighbouring radii within it as one: see
// buildSolid in solid.cpp for where it comes from.
//
// Stepped: slice i runs from x[i] to x[i + 1] between inner[i] and
// outer[i] (C of each; inner empty for disks, on the axis).
std::vector<Region> stepsRegions(const std::vector<double>& x, const std::vector<double>& outer,
                                 const std::vector<double>& inner, double bound);
// Chords: the region between the polygons through (x[j], inner[j]) and
// (x[j], outer[j]) (C + 1 of each; inner empty for disks).
std::vector<Region> chordsRegions(const std::vector<double>& x, const std::vector<double>& outer,
                                  const std::vector<double>& inner, double bound);
// Regions of heights over x (as the two above make them, with the heights
// as radii) as they turn about the height axis: each point's height becomes
// its axial position and its x its radius.
std::vector<Region> shellRegions(std::vector<Region> heights);
