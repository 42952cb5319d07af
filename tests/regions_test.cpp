// The polygons each kind of rule hands to the revolve, point by point:
// repeated points and points along the axis are left for the revolve.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "tool/regions.h"

namespace {

// Flattens lists of regions to text, so that a whole list of polygons can be compared with one
// hand-written string. Each table row carries a function that builds its regions while its test
// runs, and one test body compares their text with the row's. Order counts: the same polygon begun
// at another corner, or with a repeated point dropped, fails.
std::string text(const std::vector<Region>& regions) {
    std::string out;
    for (const Region& region : regions) {
        out += "[";
        for (const RegionPoint& p : region) {
            char point[64];
            // %g keeps six significant digits, so 1 + 1e-9 prints as 1, but a negative zero prints
            // as -0 and would not match 0. Two numbers take at most 13 characters each, well
            // within the buffer.
            std::snprintf(point, sizeof point, " (%g,%g)", p.axial, p.radius);
            out += point;
        }
        out += " ]";
    }
    return out;
}

// Four boundaries make three slices: the staircase rows give one radius per slice, the chord rows
// one per boundary.
const std::vector<double> X = {0, 1, 2, 3};
// Passed as the inner radii, it gives regions that reach down to radius 0.
const std::vector<double> NONE;

struct RegionCase {
    const char* what;
    // A plain function pointer, so the table's lambdas must capture nothing.
    std::vector<Region> (*build)();
    const char* expected;
};

std::ostream& operator<<(std::ostream& out, const RegionCase& c) { return out << c.what; }

class Regions : public ::testing::TestWithParam<RegionCase> {};

TEST_P(Regions, PointByPoint) { EXPECT_EQ(text(GetParam().build()), GetParam().expected); }

// Points run counterclockwise with the axial position to the right. The shell row keeps this by
// swapping each point's coordinates and reversing their order: the staircase's last points (1,2)
// (0,2) become the first, (2,0) (2,1).
INSTANTIATE_TEST_SUITE_P(
    Table, Regions,
    ::testing::Values(
        RegionCase{"disks: one staircase, up then down",
                   [] { return stepsRegions(X, {1, 2, 1}, NONE, 1e-12); },
                   "[ (0,0) (1,0) (2,0) (3,0) (3,1) (2,1) (2,2) (1,2) (1,1) (0,1) ]"},
        RegionCase{"disks: a cylinder of radius 0 splits the staircase",
                   [] { return stepsRegions(X, {1, 0, 2}, NONE, 1e-12); },
                   "[ (0,0) (1,0) (1,1) (0,1) ][ (2,0) (3,0) (3,2) (2,2) ]"},
        RegionCase{"disks: radii within the bound make no step, nor does a tiny radius",
                   [] { return stepsRegions(X, {1, 1 + 1e-9, 1e-9}, NONE, 1e-6); },
                   "[ (0,0) (1,0) (2,0) (2,1) (1,1) (0,1) ]"},
        RegionCase{"washers: the inner staircase left to right, the outer back",
                   [] { return stepsRegions(X, {2, 3, 2}, {1, 0, 1}, 1e-12); },
                   "[ (0,1) (1,1) (1,0) (2,0) (2,1) (3,1) (3,2) (2,2) (2,3) (1,3) (1,2) (0,2) ]"},
        RegionCase{"washers: neighbours that do not overlap are apart",
                   [] { return stepsRegions(X, {1, 3, 3}, {0.5, 2, 2}, 1e-12); },
                   "[ (0,0.5) (1,0.5) (1,1) (0,1) ][ (1,2) (2,2) (3,2) (3,3) (2,3) (1,3) ]"},
        RegionCase{"washers: no width, no slice",
                   [] { return stepsRegions(X, {1, 1, 2}, {0.5, 1, 1}, 1e-12); },
                   "[ (0,0.5) (1,0.5) (1,1) (0,1) ][ (2,1) (3,1) (3,2) (2,2) ]"},
        RegionCase{"frustums: under the chords",
                   [] { return chordsRegions(X, {1, 2, 2, 0}, NONE, 1e-12); },
                   "[ (0,0) (1,0) (2,0) (3,0) (3,0) (2,2) (1,2) (0,1) ]"},
        RegionCase{"frustums: two cones tip to tip are two regions",
                   [] { return chordsRegions({-1, 0, 1}, {1, 0, 1}, NONE, 1e-12); },
                   "[ (-1,0) (0,0) (0,0) (-1,1) ][ (0,0) (1,0) (1,1) (0,0) ]"},
        RegionCase{"frustums: a slice with both ends on the axis adds nothing",
                   [] { return chordsRegions(X, {1, 0, 0, 1}, NONE, 1e-12); },
                   "[ (0,0) (1,0) (1,0) (0,1) ][ (2,0) (3,0) (3,1) (2,0) ]"},
        RegionCase{"frustums: between two chords, touching at the ends",
                   [] { return chordsRegions(X, {1, 3, 3, 1}, {1, 2, 1, 1}, 1e-12); },
                   "[ (0,1) (1,2) (2,1) (3,1) (3,1) (2,3) (1,3) (0,1) ]"},
        RegionCase{"shells: the heights' staircase with its base on the axis of turning",
                   [] { return shellRegions(stepsRegions(X, {2, 1, 3}, NONE, 1e-12)); },
                   "[ (2,0) (2,1) (1,1) (1,2) (3,2) (3,3) (0,3) (0,2) (0,1) (0,0) ]"}));

}  // namespace
