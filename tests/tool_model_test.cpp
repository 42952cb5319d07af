// The solids velmora-solid writes: closed, wound outward, holding the drawn
// solid's volume in memory and read back from OBJ, in the right number of
// parts, with no facet that collapses in 32-bit floats; for the viewer's
// own solids, every vertex where the viewer draws one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "app/viewer_state.h"
#include "geometry/catalogue.h"
#include "geometry/closed_mesh.h"
#include "surface/mesh.h"
#include "tests/mesh_checks.h"
#include "tests/setting.h"
#include "tests/tool_support.h"
#include "tool/solid.h"

namespace {

struct SolidCase : SettingCase {
    int parts;  // 0: empty, every radius or height 0
};

// The reference the solids are held to, on solids worked out by hand: at
// S = 4 a ring of radius r is a square of area 2 r^2.
TEST(SolidReference, HandWorked) {
    const struct {
        SettingCase c;
        double volume;
    } cases[] = {
        {{"a prism", "1", "", 0, 1, "x", "left", 1, 4}, 2},
        {{"a pyramid", "x", "", 0, 1, "x", "frustums", 1, 4}, 2.0 / 3},
        {{"R = 1, r = 1/2", "1", "x", 0, 1, "x", "centered", 1, 4}, 2 * (1 - 0.25)},
        {{"R = 1, r = 1/2, then r = R", "1", "x", 0, 1, "x", "right", 2, 4}, 2 * (1 - 0.25) / 2},
        {{"a pyramid about y", "1-x", "", 0, 1, "y", "frustums", 1, 4}, 2.0 / 3},
        {{"a square ring of 2 (9 - 1), 2 high", "x", "", 1, 3, "y", "midpoint", 1, 4}, 32},
    };
    for (const auto& k : cases) {
        const Drawn drawn = drawnReference(k.c);
        EXPECT_FALSE(drawn.empty) << k.c;
        EXPECT_NEAR(drawn.volume, k.volume, 1e-15 * k.volume) << k.c;
    }
    EXPECT_TRUE(drawnReference({"sin pi", "sin(x)", "", 0, PI, "x", "right", 1, 4}).empty);
    EXPECT_TRUE(drawnReference({"min(1, 0)", "x*x", "", -1, 1, "x", "minimum", 2, 4}).empty);
}

class SolidModels : public ::testing::TestWithParam<SolidCase> {};

TEST_P(SolidModels, ClosedOutwardWithTheDrawnVolumeInItsParts) {
    const SolidCase& c = GetParam();
    const Setting s = c.setting();
    const double scale = 20;
    const ClosedMesh solid = buildSolid(s, c.C, scale);
    const Drawn drawn = drawnReference(c);
    ASSERT_EQ(drawn.empty, c.parts == 0) << "the case is not what it says";
    if (c.parts == 0) {
        EXPECT_TRUE(solid.triangles.empty());
        return;
    }
    ASSERT_FALSE(solid.triangles.empty());
    EXPECT_TRUE(isClosed(solid));
    EXPECT_TRUE(noFlatFacetInFloats(solid));
    EXPECT_EQ(solid.parts.size(), static_cast<size_t>(c.parts));
    EXPECT_EQ(vertexParts(solid), c.parts);
    // The viewer's own solids keep its rings, which its running sums put a
    // hair away from the slice ends that the sum takes.
    const double expected = drawn.volume * scale * scale * scale;
    const double within = (mayPinch(c) ? PINCH_SHARE : viewersSetting(s) ? 1e-8 : 1e-9) * expected;
    const double volume = signedVolume(solid);
    EXPECT_GT(volume, 0) << "wound inward";
    EXPECT_NEAR(volume, expected, within);
    const ClosedMesh back = readObj(written(solid, Format::Obj));
    EXPECT_EQ(back.triangles, solid.triangles);
    EXPECT_NEAR(signedVolume(back), expected, within);
}

// The viewer's built-ins on [-1, 1].
INSTANTIATE_TEST_SUITE_P(
    Viewers, SolidModels,
    ::testing::Values(
        SolidCase{{"two cones touching at the origin", "|x|", "", -1, 1, "x", "frustums", 10, 7}, 2},
        SolidCase{{"0 is no slice end", "|x|", "", -1, 1, "x", "frustums", 11, 7}, 1},
        SolidCase{{"the two slices beside 0 share one ring", "|x|", "", -1, 1, "x", "centered", 10, 7}, 1},
        SolidCase{{"cylinders 3 and 4 are 0: a gap", "|x|", "", -1, 1, "x", "minimum", 8, 7}, 2},
        SolidCase{{"one cylinder", "|x|", "", -1, 1, "x", "minimum", 1, 3}, 1},
        SolidCase{{"one frustum", "x*x", "", -1, 1, "x", "frustums", 1, 3}, 1},
        SolidCase{{"one cylinder", "x*x", "", -1, 1, "x", "centered", 1, 3}, 1},
        SolidCase{{"a circle's ends", "sqrt(|1-x*x|)", "", -1, 1, "x", "frustums", 1, 7}, 0},
        SolidCase{{"a circle's ends", "sqrt(|1-x*x|)", "", -1, 1, "x", "centered", 1, 7}, 0},
        SolidCase{{"min(0, 1) and min(1, 0)", "sqrt(|1-x*x|)", "", -1, 1, "x", "minimum", 2, 7}, 0},
        SolidCase{{"the last ring a hair past 1", "sqrt(|1-x*x|)", "", -1, 1, "x", "frustums", 11, 3}, 1},
        SolidCase{{"the last radius sqrt(4e-16): rounding, not a needle", "sqrt(|1-x*x|)", "", -1, 1, "x",
                   "minimum", 7, 5},
                  1},
        SolidCase{{"a cusp at 0", "sqrt(|x|)", "", -1, 1, "x", "frustums", 6, 7}, 2},
        SolidCase{{"many", "sqrt(|x|)", "", -1, 1, "x", "centered", 98, 3}, 1},
        SolidCase{{"many", "sqrt(|x|)", "", -1, 1, "x", "minimum", 99, 99}, 1},
        SolidCase{{"the two beside 0 are 0", "x*x", "", -1, 1, "x", "minimum", 98, 99}, 2},
        SolidCase{{"many", "|x|", "", -1, 1, "x", "centered", 99, 99}, 1},
        SolidCase{{"many", "sqrt(|1-x*x|)", "", -1, 1, "x", "centered", 99, 3}, 1},
        SolidCase{{"slice 5 starts at 0", "|x|", "", -1, 1, "x", "left", 10, 7}, 2},
        SolidCase{{"slice 4 ends at 0", "|x|", "", -1, 1, "x", "right", 10, 7}, 2},
        SolidCase{{"no middle at 0", "|x|", "", -1, 1, "x", "midpoint", 10, 7}, 1},
        SolidCase{{"the middle slice's middle is 0", "x*x", "", -1, 1, "x", "midpoint", 9, 5}, 2}));

// F = x(5-x)/2+1 is at least 1 on [0, 4] and [1, 5]; F - G = x(4-x)/2+1
// is at least 1 on [0, 4], and every inner radius lies below its
// neighbours' outer ones: one part for every rule.
const char* const F = "x*(5-x)/2+1";
const char* const G = "x/2";

INSTANTIATE_TEST_SUITE_P(
    Disks, SolidModels,
    ::testing::Values(SolidCase{{"every rule", F, "", 0, 4, "x", "frustums", 8, 5}, 1},
                      SolidCase{{"every rule", F, "", 0, 4, "x", "centered", 8, 5}, 1},
                      SolidCase{{"every rule", F, "", 0, 4, "x", "minimum", 8, 5}, 1},
                      SolidCase{{"every rule", F, "", 0, 4, "x", "left", 8, 5}, 1},
                      SolidCase{{"every rule", F, "", 0, 4, "x", "right", 8, 5}, 1},
                      SolidCase{{"every rule", F, "", 0, 4, "x", "midpoint", 8, 5}, 1},
                      SolidCase{{"the smallest", F, "", 0, 4, "x", "midpoint", 1, 3}, 1},
                      SolidCase{{"the smallest", F, "", 0, 4, "x", "frustums", 1, 3}, 1},
                      // sin is 0 at slice ends 0 and 2 pi, and at pi (sin pi = 1.2e-16) when C is even.
                      SolidCase{{"a zero inside", "sin(x)", "", 0, 2 * PI, "x", "frustums", 4, 8}, 2},
                      // Every radius the rule takes is rounding: no solid, not a needle.
                      SolidCase{{"rounding only", "sin(x)", "", 0, PI, "x", "right", 1, 8}, 0},
                      SolidCase{{"rounding only", "sin(x)", "", 0, 2 * PI, "x", "minimum", 4, 8}, 0},
                      SolidCase{{"a zero inside", "sin(x)", "", 0, 2 * PI, "x", "frustums", 5, 8}, 1},
                      SolidCase{{"a zero inside, the largest", "sin(x)", "", 0, 2 * PI, "x", "frustums", 1000,
                                 720},
                                2},
                      SolidCase{{"two cones", "abs(x)", "", -2, 2, "x", "frustums", 4, 6}, 2},
                      SolidCase{{"two cones", "abs(x)", "", -2, 2, "x", "frustums", 50, 6}, 2}));

INSTANTIATE_TEST_SUITE_P(
    Washers, SolidModels,
    ::testing::Values(SolidCase{{"every rule", F, G, 0, 4, "x", "frustums", 8, 5}, 1},
                      SolidCase{{"every rule", F, G, 0, 4, "x", "centered", 8, 5}, 1},
                      SolidCase{{"every rule", F, G, 0, 4, "x", "minimum", 8, 5}, 1},
                      SolidCase{{"every rule", F, G, 0, 4, "x", "left", 8, 5}, 1},
                      SolidCase{{"every rule", F, G, 0, 4, "x", "right", 8, 5}, 1},
                      SolidCase{{"every rule", F, G, 0, 4, "x", "midpoint", 8, 5}, 1},
                      SolidCase{{"the smallest", F, G, 0, 4, "x", "centered", 1, 3}, 1},
                      // x^2 inside x on [0, 1], closed at both ends: chords make one part.
                      SolidCase{{"the curves meet at the ends", "x", "x^2", 0, 1, "x", "frustums", 4, 6}, 1},
                      // Both curves meet the axis at -1 and 1: the inner sheet is the wall
                      // of a hollow, one piece with the outer one.
                      SolidCase{{"a hollow that meets the axis at its ends", "sqrt(abs(1-x*x))",
                                 "sqrt(abs(1-x*x))/2", -1, 1, "x", "frustums", 2, 8},
                                1},
                      // Stepped, slice i lies between r = m_i^2 and R = m_i for its radius m_i
                      // of the rule; it is apart from slice i - 1 when m_i^2 > m_(i-1).
                      // Midpoints (2i + 1)/20: (2i + 1)^2 > 20 (2i - 1) for i = 9 only.
                      SolidCase{{"the last washer is apart", "x", "x^2", 0, 1, "x", "midpoint", 10, 6}, 2},
                      // Left ends i/10: i^2 > 10 (i - 1) for i = 9 only; slice 0 has R = 0.
                      SolidCase{{"the last washer is apart", "x", "x^2", 0, 1, "x", "left", 10, 6}, 2},
                      // Right ends (i + 1)/10: (i + 1)^2 > 10 i for i = 8, and slice 9 has R = r = 1.
                      SolidCase{{"the last washer is apart", "x", "x^2", 0, 1, "x", "right", 10, 6}, 2}));

INSTANTIATE_TEST_SUITE_P(
    Shells, SolidModels,
    ::testing::Values(SolidCase{{"every rule", F, "", 1, 5, "y", "frustums", 8, 5}, 1},
                      SolidCase{{"every rule", F, "", 1, 5, "y", "centered", 8, 5}, 1},
                      SolidCase{{"every rule", F, "", 1, 5, "y", "minimum", 8, 5}, 1},
                      SolidCase{{"every rule", F, "", 1, 5, "y", "left", 8, 5}, 1},
                      SolidCase{{"every rule", F, "", 1, 5, "y", "right", 8, 5}, 1},
                      SolidCase{{"every rule", F, "", 1, 5, "y", "midpoint", 8, 5}, 1},
                      SolidCase{{"the smallest", F, "", 1, 5, "y", "minimum", 1, 3}, 1},
                      SolidCase{{"between two curves", F, G, 1, 5, "y", "frustums", 8, 5}, 1},
                      SolidCase{{"between two curves", F, G, 1, 5, "y", "midpoint", 8, 5}, 1},
                      // a = 0: the first shell is solid to the axis.
                      SolidCase{{"a cone", "1-x", "", 0, 1, "y", "frustums", 5, 7}, 1},
                      SolidCase{{"from the axis", "1-x", "", 0, 1, "y", "midpoint", 5, 7}, 1},
                      SolidCase{{"from the axis", "1-x", "", 0, 1, "y", "left", 5, 7}, 1},
                      SolidCase{{"the last height 0", "1-x", "", 0, 1, "y", "right", 5, 7}, 1},
                      SolidCase{{"heights 0 at both ends", "x-x^2", "", 0, 1, "y", "frustums", 6, 7}, 1},
                      SolidCase{{"the first and last shells 0", "x-x^2", "", 0, 1, "y", "minimum", 6, 7}, 1}));

// About lines off the axes, on each side of the region: a washer solid
// with its hole, shells as rings standing between the curves.
INSTANTIATE_TEST_SUITE_P(
    AboutLines, SolidModels,
    ::testing::Values(
        // Both curves meet at 0 and 1, 2 and 1 from y = 2: closed rings at both ends.
        SolidCase{{"above", "x", "x^2", 0, 1, "y=2", "frustums", 4, 6}, 1},
        // Midpoints m = (2i + 1)/20, r = 2 - m, R = 2 - m^2: washer i is apart from
        // i - 1 when 2 - m_(i-1) > 2 - m_i^2, for i = 9 only, as about y = 0.
        SolidCase{{"above, the last washer apart", "x", "x^2", 0, 1, "y=2", "midpoint", 10, 6}, 2},
        // Centred, r = 1 + (x0^2 + x1^2)/2 of the last, 85/98 over 1, passes the
        // R = 1 + 11/14 of the one before: apart.
        SolidCase{{"below, the last washer apart", "x", "x^2", 0, 1, "y=-1", "centered", 7, 5}, 2},
        // R = 1 from the x axis; r = 1 - sqrt(x) reaches the axis at x = 1.
        SolidCase{{"a hole that closes", "sqrt(x)", "", 0, 1, "y=1", "frustums", 5, 8}, 1},
        SolidCase{{"a hole that closes", "sqrt(x)", "", 0, 1, "y=1", "right", 5, 8}, 1},
        SolidCase{{"below a curve", F, "", 0, 4, "y=-1", "minimum", 8, 5}, 1},
        SolidCase{{"above a curve", F, "", 0, 4, "y=4.5", "left", 8, 5}, 1},
        // Shells from radius 1 to 2, each standing from x^2 to x; at the ends, one point.
        SolidCase{{"left of it", "x", "x^2", 0, 1, "x=-1", "frustums", 4, 6}, 1},
        // Midpoints m: m_i^2 > m_(i-1) for every i > 0: no shell overlaps the one before.
        SolidCase{{"left of it, rings apart", "x", "x^2", 0, 1, "x=-1", "midpoint", 4, 6}, 4},
        SolidCase{{"right of it", "x", "x^2", 0, 1, "x=3", "frustums", 4, 6}, 1},
        SolidCase{{"right of it, under a curve", "x^2", "", 0, 1, "x=2", "left", 6, 5}, 1},
        SolidCase{{"right of it, under a curve", "x^2", "", 0, 1, "x=2", "frustums", 6, 5}, 1},
        // The region's end on the axis: the shells are solid to it.
        SolidCase{{"touching it", F, G, 0, 4, "x=4", "frustums", 8, 5}, 1},
        SolidCase{{"touching it", F, G, 0, 4, "x=4", "centered", 8, 5}, 1},
        SolidCase{{"left of the y axis", "x^2", "", -1, 0, "y", "frustums", 4, 6}, 1},
        // The curves meet on the axis: a pinch.
        SolidCase{{"about y, the curves meeting on it", "x", "x^2", 0, 1, "y", "frustums", 4, 6}, 1}));

// Shells between x^2 and x stand between the curves: each vertex at a
// height within [x^2, x] at its radius, allowing for the rule's point,
// at most a slice away from where the vertex lies; either curve as f.
TEST(SolidShells, StandBetweenTheCurves) {
    const double scale = 20;
    for (const char* axis : {"y", "x=-1", "x=2"})
        for (const char* rule : {"frustums", "centered", "minimum", "left", "right", "midpoint"})
            for (bool swapped : {false, true}) {
                const SettingCase c{"", swapped ? "x^2" : "x", swapped ? "x" : "x^2", 0, 1, axis, rule, 5, 6};
                SCOPED_TRACE(c);
                const double H = caseAxis(axis).at, w = 1.0 / c.C, hair = 1e-5;
                const ClosedMesh solid = buildSolid(c.setting(), c.C, scale);
                ASSERT_FALSE(solid.triangles.empty());
                for (const Vertex& v : solid.vertices) {
                    // Along the axis, the height; off it, the radius |x - H|, on
                    // the region's side of the axis.
                    const double height = v.x / scale, radius = std::hypot(v.y, v.z) / scale;
                    const double x = H < 0 ? H + radius : H > 0 ? H - radius : radius;
                    ASSERT_GE(x, -hair);
                    ASSERT_LE(x, 1 + hair);
                    const double low = std::max(0.0, x - w), high = std::min(1.0, x + w);
                    EXPECT_GE(height, low * low - hair) << "at x = " << x;
                    EXPECT_LE(height, high + hair) << "at x = " << x;
                }
            }
}

// A step's shell stands where the rule takes its height: between F and G
// (G below F) on [0, 4] at 2 slices, F = 1, 3, 4, 4, 3 and G = 0, .5, 1,
// 1.5, 2 at x = 0 to 4, so the heights F - G are 1, 2.5, 3, 2.5, 1; between
// F and x^2/2 on [0, 2] at one slice, G = 0, .5, 2 and F - G = 1, 2.5, 2.
// Every vertex is a corner of a shell, and every corner a vertex.
TEST(SolidShells, StandWhereTheRuleTakesTheirHeight) {
    struct Shell {
        double floor, top;
    };
    const struct {
        SettingCase c;
        std::vector<Shell> shells;  // slice by slice
    } cases[] = {
        {{"", F, G, 0, 4, "y", "left", 2, 4}, {{0, 1}, {1, 4}}},
        {{"", F, G, 0, 4, "y", "right", 2, 4}, {{1, 4}, {2, 3}}},
        {{"", F, G, 0, 4, "y", "midpoint", 2, 4}, {{0.5, 3}, {1.5, 4}}},
        {{"", F, G, 0, 4, "y", "centered", 2, 4}, {{0.5, 2.5}, {1.5, 3.5}}},  // the means of the ends
        {{"", F, G, 0, 4, "y", "minimum", 2, 4}, {{0, 1}, {2, 3}}},          // at 0, then at 4
        {{"", F, G, 0, 4, "x=5", "minimum", 2, 4}, {{0, 1}, {2, 3}}},
        {{"", F, "x*x/2", 0, 2, "y", "centered", 1, 4}, {{1, 2.5}}},
        {{"", F, "x*x/2", 0, 2, "y", "midpoint", 1, 4}, {{0.5, 3}}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.c);
        const double H = caseAxis(k.c.axis).at, w = (k.c.b - k.c.a) / k.c.C;
        std::set<std::pair<double, double>> corners, vertices;  // (x, height)
        for (size_t i = 0; i < k.shells.size(); i++)
            for (double x : {k.c.a + i * w, k.c.a + (i + 1) * w})
                for (double height : {k.shells[i].floor, k.shells[i].top}) corners.insert({x, height});
        const ClosedMesh solid = buildSolid(k.c.setting(), k.c.C, 1);
        // Radii and heights to 12 digits: a set of the corners.
        auto rounded = [](double v) { return std::round(v * 1e12) / 1e12 + 0.0; };
        for (const Vertex& v : solid.vertices) {
            const double radius = std::hypot(v.y, v.z);
            vertices.insert({rounded(H > 0 ? H - radius : radius), rounded(v.x)});
        }
        EXPECT_EQ(vertices, corners);
    }
}

// Off the viewer's settings, every ring is the same at each quarter turn
// and mirror: a coordinate the quarter turn makes 0 is +0 exactly, not the
// 6e-17 of cos (pi / 2) times the radius, and the solid is its own mirror
// image across each plane through the axis that the rings are symmetric
// about, bit for bit, whatever the maths library's last bits.
TEST(SolidRings, ExactAtQuarterTurnsAndMirrors) {
    for (const SettingCase& c : {SettingCase{"", "x", "x^2", 0, 1, "y", "midpoint", 3, 8},
                                 SettingCase{"", "x", "x^2", 0, 1, "x=-1", "frustums", 4, 12},
                                 SettingCase{"", "x^2+1", "", 0, 2, "x", "left", 5, 720},
                                 SettingCase{"", "x", "x^2", 0, 1, "y=2", "right", 4, 6},
                                 SettingCase{"", "sin(x)", "", 0, 3, "x", "frustums", 3, 7},
                                 // The fewest sections, and the fewest with quarter turns.
                                 SettingCase{"", "x", "", 0, 1, "x=-1", "right", 1, 3},
                                 SettingCase{"", "1-x", "", 0, 1, "y", "frustums", 1, 4}}) {
        SCOPED_TRACE(c);
        const ClosedMesh solid = buildSolid(c.setting(), c.C, 20, Layout::Whole);
        ASSERT_FALSE(solid.vertices.empty());
        std::set<std::tuple<double, double, double>> at;
        for (const Vertex& v : solid.vertices) {
            at.insert({v.x, v.y, v.z});
            // Whole, the axis of turning is along x through y = z = 0.
            for (double w : {v.y, v.z})
                if (std::fabs(w) < 1e-9) {
                    EXPECT_EQ(w, 0);
                    EXPECT_FALSE(std::signbit(w));
                }
        }
        for (const Vertex& v : solid.vertices) {
            // Angle k and S - k: the plane z = 0.
            EXPECT_TRUE(at.count({v.x, v.y, 0 - v.z})) << v.x << ' ' << v.y << ' ' << v.z;
            // k and S / 2 - k: y = 0; a quarter turn, k + S / 4.
            if (c.S % 2 == 0) {
                EXPECT_TRUE(at.count({v.x, 0 - v.y, v.z})) << v.x << ' ' << v.y << ' ' << v.z;
            }
            if (c.S % 4 == 0) {
                EXPECT_TRUE(at.count({v.x, 0 - v.z, v.y})) << v.x << ' ' << v.y << ' ' << v.z;
            }
        }
    }
}

// Every setting the viewer can show at a small and a large section count,
// and the tool's own rules on the viewer's profiles at the small one; a
// test for each profile, so that they run side by side.
class SolidEveryViewerSetting : public ::testing::TestWithParam<int> {};

TEST_P(SolidEveryViewerSetting, ClosedOutwardNoFlatFacetAndTheDrawnVolume) {
    const int profile = GetParam();
    const double scale = 20;
    for (int mode = 0; mode < ruleCount; mode++) {
        if (rules[mode].kind == RuleKind::Trapezoid) continue;
        for (int C = 1; C <= 99; C++)
            for (int S : {3, 40}) {
                if (S > 3 && !rules[mode].inViewer) continue;
                const SettingCase c = viewerCase(profiles[profile].name, rules[mode].name, C, S);
                SCOPED_TRACE(c);
                const ClosedMesh solid = buildSolid(viewerSetting(c.f, c.rule, c.S), C, scale);
                const Drawn drawn = drawnReference(c);
                ASSERT_EQ(solid.triangles.empty(), drawn.empty);
                ASSERT_TRUE(isClosed(solid));
                ASSERT_TRUE(noFlatFacetInFloats(solid));
                const double expected = drawn.volume * scale * scale * scale;
                ASSERT_NEAR(signedVolume(solid), expected, 1e-8 * expected);
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Profiles, SolidEveryViewerSetting, ::testing::Range(0, profileCount));

// The viewer's vertices of the current setting, sorted, times the scale.
std::vector<Vertex> viewerVertices(double scale) {
    const int C = viewerState.cylinders, S = viewerState.sections;
    const bool stepped = rules[viewerState.cylinderMode].kind == RuleKind::Steps;
    const int count = stepped ? 2 * C * S + C + 1 : (C + 1) * S;
    std::vector<Vertex> v(viewerState.vertices, viewerState.vertices + count);
    for (Vertex& p : v) p = {p.x * scale, p.y * scale, p.z * scale};
    std::sort(v.begin(), v.end(), [](const Vertex& p, const Vertex& q) { return p.x < q.x; });
    return v;
}

// Whether `in`, sorted by x, has a point at p's x (to `within`) whose y
// and z lie within `off` of p's.
bool near(const std::vector<Vertex>& in, const Vertex& p, double within, double off) {
    auto from = std::lower_bound(in.begin(), in.end(), p.x - within, [](const Vertex& q, double x) { return q.x < x; });
    for (auto q = from; q != in.end() && q->x <= p.x + within; ++q)
        if (std::fabs(q->y - p.y) <= off && std::fabs(q->z - p.z) <= off) return true;
    return false;
}

// The solid and the viewer's mesh have the same points, each to 1e-12 of
// the scale, but for three kinds of point on (or next to) the axis. The
// solid's frustums close their ends with caps whose centres the viewer has
// not. The viewer's stepped mesh has the centre of every step disk, which
// the solid needs only at the ends of a part. And a ring whose radius the
// viewer's running sums leave below ROUNDING is one axis point of the solid.
TEST(SolidViewerVertices, WhereTheViewerDrawsThem) {
    const double scale = 2.5, within = 1e-12 * scale;
    const int sizes[][2] = {{1, 3}, {2, 4}, {7, 5}, {10, 7}, {11, 12}, {98, 40}, {99, 99}};
    for (int profile = 0; profile < profileCount; profile++)
        for (int mode = 0; mode < viewerRuleCount; mode++)
            for (const auto& size : sizes) {
                const int C = size[0], S = size[1];
                SCOPED_TRACE(::testing::Message() << profiles[profile].name << " " << rules[mode].name
                                                  << " C " << C << " S " << S);
                useSetting(profile, mode, C, S);
                rebuildSurface();
                const std::vector<Vertex> viewer = viewerVertices(scale);
                const Setting s = viewerSetting(profiles[profile].name, rules[mode].name, S);
                ClosedMesh solid = buildSolid(s, C, scale);
                const bool frustums = rules[mode].kind == RuleKind::Frustums;
                // Empty where every ring the viewer draws is on the axis.
                const bool empty = std::all_of(viewer.begin(), viewer.end(), [&](const Vertex& p) {
                    return std::hypot(p.y, p.z) < ROUNDING * scale;
                });
                ASSERT_EQ(solid.vertices.empty(), empty);

                int caps = 0, matched = 0;
                for (const Vertex& p : solid.vertices) {
                    if (near(viewer, p, within, within)) {
                        matched++;
                        continue;
                    }
                    ASSERT_TRUE(p.y == 0 && p.z == 0) << "(" << p.x << ", " << p.y << ", " << p.z << ")";
                    // A ring the viewer left a hair off the axis.
                    if (near(viewer, p, within, ROUNDING * scale)) continue;
                    ASSERT_TRUE(frustums && std::fabs(std::fabs(p.x) - scale) <= within) << "on the axis at " << p.x;
                    caps++;
                }
                // A cap at each end where the profile does not meet the axis:
                // |x|, x*x and sqrt(|x|) are 1 at both ends, the half circle 0.
                if (frustums && !empty) {
                    const int ends = (std::fabs(profiles[profile].value(-1)) > ROUNDING) +
                                     (std::fabs(profiles[profile].value(1)) > ROUNDING);
                    EXPECT_EQ(caps, ends);
                }
                EXPECT_GE(matched, empty ? 0 : S);

                std::sort(solid.vertices.begin(), solid.vertices.end(),
                          [](const Vertex& p, const Vertex& q) { return p.x < q.x; });
                for (const Vertex& p : viewer) {
                    if (empty || std::hypot(p.y, p.z) < ROUNDING * scale) continue;
                    ASSERT_TRUE(near(solid.vertices, p, within, within))
                        << "(" << p.x << ", " << p.y << ", " << p.z << ")";
                }
            }
}

}  // namespace
