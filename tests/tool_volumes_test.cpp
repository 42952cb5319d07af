// velmora-solid's numbers without a solid: each rule's sum against closed
// forms and against sums worked out by hand, the drawn solid as the S-gon's
// share of the sum, the integral by quadrature and for the viewer's own
// solids exactly, and the order at which each rule's error falls.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/catalogue.h"
#include "geometry/closed_mesh.h"
#include "tests/tool_support.h"
#include "tool/solid.h"
#include "tool/volumes.h"

namespace {

// The share of its circle a square of circumradius r holds: 2 r^2 / (pi r^2).
const double SQUARE = 2 / PI;
const double SIN_2PI_7 = 0.781831482468030;

struct ClosedFormCase : SettingCase {
    double exact;
    double within;  // relative, for the sum
    // Frustums whose chords are the curves themselves draw the exact solid's
    // S-gon share: S = 4 then, and the mesh is checked too.
    bool meshExact;
};

class SolidClosedForms : public ::testing::TestWithParam<ClosedFormCase> {};

TEST_P(SolidClosedForms, SumIntegralAndMesh) {
    const ClosedFormCase& c = GetParam();
    const Setting s = c.setting();
    const Volumes v = computeVolumes(s, c.C);
    EXPECT_NEAR(v.sum, c.exact, c.within * c.exact);
    const Integral integral = settingIntegral(s);
    EXPECT_NEAR(integral.value, c.exact, 1e-10 * c.exact);
    EXPECT_LE(integral.error, 1e-10 * c.exact);
    if (!c.meshExact) return;
    EXPECT_NEAR(v.drawnVolume, c.exact * SQUARE, 1e-12 * c.exact);
    const double scale = 20;
    const double expected = c.exact * SQUARE * scale * scale * scale;
    EXPECT_NEAR(signedVolume(buildSolid(s, c.C, scale)), expected, (mayPinch(c) ? PINCH_SHARE : 1e-12) * expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SolidClosedForms,
    ::testing::Values(
        // pi int sin^2 = pi (x/2 - sin 2x / 4) over [0, pi].
        ClosedFormCase{{"disks of sin", "sin(x)", "", 0, PI, "x", "midpoint", 100000, 4}, PI * PI / 2, 1e-10,
                       false},
        // pi int (1 - x^2) = pi (1 - 1/3).
        ClosedFormCase{{"washers of 1 and x", "1", "x", 0, 1, "x", "midpoint", 100000, 4}, 2 * PI / 3, 1e-10,
                       false},
        ClosedFormCase{{"washers of 1 and x", "1", "x", 0, 1, "x", "frustums", 1, 4}, 2 * PI / 3, 1e-12, true},
        ClosedFormCase{{"washers of 1 and x", "1", "x", 0, 1, "x", "frustums", 7, 4}, 2 * PI / 3, 1e-12, true},
        // 2 pi int x (1 - x) = 2 pi (1/2 - 1/3): the cone of radius 1 and height 1.
        ClosedFormCase{{"shells of 1-x", "1-x", "", 0, 1, "y", "midpoint", 100000, 4}, PI / 3, 1e-10, false},
        ClosedFormCase{{"shells of 1-x", "1-x", "", 0, 1, "y", "frustums", 1, 4}, PI / 3, 1e-12, true},
        ClosedFormCase{{"shells of 1-x", "1-x", "", 0, 1, "y", "frustums", 5, 4}, PI / 3, 1e-12, true},
        // 2 pi int x (x - x^2) = 2 pi (1/3 - 1/4).
        ClosedFormCase{{"shells of x-x^2", "x-x^2", "", 0, 1, "y", "midpoint", 100000, 4}, PI / 6, 1e-10, false},
        // pi int x^2 over [0, 2] = 8 pi / 3: frustums under a line are the cone.
        ClosedFormCase{{"cone", "x", "", 0, 2, "x", "frustums", 1, 4}, 8 * PI / 3, 1e-12, true},
        ClosedFormCase{{"cone", "x", "", 0, 2, "x", "frustums", 2, 4}, 8 * PI / 3, 1e-12, true},
        ClosedFormCase{{"cone", "x", "", 0, 2, "x", "frustums", 3, 4}, 8 * PI / 3, 1e-12, true},
        ClosedFormCase{{"cone", "x", "", 0, 2, "x", "frustums", 10, 4}, 8 * PI / 3, 1e-12, true},
        ClosedFormCase{{"cone", "x", "", 0, 2, "x", "frustums", 1000, 4}, 8 * PI / 3, 1e-12, true}));

// Textbook exercises about lines off the axes, with their closed forms:
// the integral, and every rule's sum at many slices, which comes to it.
struct ExerciseCase {
    const char *what, *f, *g;
    double a, b;
    const char* axis;
    double exact;
};

std::ostream& operator<<(std::ostream& out, const ExerciseCase& c) {
    return out << c.what << ": " << c.f << (*c.g ? " and " : "") << c.g << " on [" << c.a << ", " << c.b
               << "] about " << c.axis;
}

class SolidExercises : public ::testing::TestWithParam<ExerciseCase> {};

TEST_P(SolidExercises, IntegralAndEveryRuleComeToTheClosedForm) {
    const ExerciseCase& c = GetParam();
    const Setting base = settingOf(c.f, c.g, c.a, c.b, c.axis, "frustums", 7);
    const Integral integral = settingIntegral(base);
    EXPECT_NEAR(integral.value, c.exact, 1e-10 * c.exact);
    for (int rule = 0; rule < ruleCount; rule++) {
        Setting s = base;
        s.rule = rule;
        // Every rule is first order at least: its error falls by more than
        // half at ten times the slices, and is below 1e-4 of the volume at 1e5.
        const double coarse = std::fabs(computeVolumes(s, 10000).sum - c.exact);
        const double fine = std::fabs(computeVolumes(s, 100000).sum - c.exact);
        EXPECT_LT(fine, 1e-4 * c.exact) << rules[rule].name;
        EXPECT_LT(fine, coarse / 5 + 1e-12 * c.exact) << rules[rule].name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SolidExercises,
    ::testing::Values(
        // pi int (2 - x^2)^2 - (2 - x)^2 = pi int x^4 - 5 x^2 + 4 x = pi (1/5 - 5/3 + 2).
        ExerciseCase{"above the region", "x", "x^2", 0, 1, "y=2", 8 * PI / 15},
        // pi int (x + 1)^2 - (x^2 + 1)^2 = pi int 2 x - x^2 - x^4 = pi (1 - 1/3 - 1/5).
        ExerciseCase{"below the region", "x", "x^2", 0, 1, "y=-1", 7 * PI / 15},
        // pi int (1 - x^2)^2 - (1 - x)^2 = pi int x^4 - 3 x^2 + 2 x: the curves meet the axis at 1.
        ExerciseCase{"touching it at x = 1", "x", "x^2", 0, 1, "y=1", PI / 5},
        // The washers of radii 1 and 1 - sqrt(x): pi int 2 sqrt(x) - x = pi (4/3 - 1/2).
        ExerciseCase{"above, under a curve", "sqrt(x)", "", 0, 1, "y=1", 5 * PI / 6},
        // pi int (x^2 + 1)^2 - 1 = pi (1/5 + 2/3).
        ExerciseCase{"below, under a curve", "x^2", "", 0, 1, "y=-1", 13 * PI / 15},
        // 2 pi int (x + 1)(x - x^2) = 2 pi int x - x^3 = 2 pi (1/2 - 1/4).
        ExerciseCase{"left of the region", "x", "x^2", 0, 1, "x=-1", PI / 2},
        // 2 pi int (3 - x)(x - x^2) = 2 pi (3/2 - 4/3 + 1/4).
        ExerciseCase{"right of the region", "x", "x^2", 0, 1, "x=3", 5 * PI / 6},
        // 2 pi int (2 - x) x^2 = 2 pi (2/3 - 1/4).
        ExerciseCase{"right, under a curve", "x^2", "", 0, 1, "x=2", 5 * PI / 6},
        // 2 pi int (1 - x) x^2 = 2 pi (1/3 - 1/4): the region's right end on the axis.
        ExerciseCase{"touching it at x = 1", "x^2", "", 0, 1, "x=1", PI / 6},
        // 2 pi int |x| x^2 over [-1, 0] = 2 pi/4: left of the y axis.
        ExerciseCase{"left of the y axis", "x^2", "", -1, 0, "y", PI / 2},
        // K = pi/2 by its expression: pi int (K - x)^2 - (K - 1)^2 = pi (K - 2/3).
        ExerciseCase{"a constant by its expression", "1", "x", 0, 1, "y=pi/2", PI * (PI / 2 - 2.0 / 3)}));

struct HandCase : SettingCase {
    double sum;  // worked out by hand
};

class SolidHandSums : public ::testing::TestWithParam<HandCase> {};

TEST_P(SolidHandSums, SumAndDrawnSolid) {
    const HandCase& c = GetParam();
    const Volumes v = computeVolumes(c.setting(), c.C);
    EXPECT_NEAR(v.sum, c.sum, 1e-13 * c.sum);
    if (rules[modeIndex(c.rule)].kind == RuleKind::Trapezoid) {
        EXPECT_TRUE(std::isnan(v.drawnVolume)) << v.drawnVolume;
    } else {
        EXPECT_NEAR(v.drawnVolume, c.sum * SQUARE, 1e-13 * c.sum);
    }
}

// F = x(5-x)/2+1 is 1, 3, 4, 4, 3, 1 at x = 0 to 5, G = x/2 is 0, .5, 1,
// 1.5, 2 at x = 0 to 4. Disks pi r^2 h, washers pi (R^2 - r^2) h; frustums
// pi h/3 (r0^2 + r0 r1 + r1^2), less the same of g; trapezoid pi h/2 (r0^2 + r1^2).
// Shells of the height H about y: steps pi h (x0 + x1) H, frustums
// pi h/3 (H0 (2 x0 + x1) + H1 (x0 + 2 x1)), trapezoid pi h (x0 H0 + x1 H1).
const char* const F = "x*(5-x)/2+1";
const char* const G = "x/2";

INSTANTIATE_TEST_SUITE_P(
    Disks, SolidHandSums,
    ::testing::Values(
        // C = 1, h = 4: F = 1, 4, 3 at the left end, middle and right end.
        HandCase{{"", F, "", 0, 4, "x", "left", 1, 4}, 4 * PI},           // pi 1 4
        HandCase{{"", F, "", 0, 4, "x", "right", 1, 4}, 36 * PI},         // pi 9 4
        HandCase{{"", F, "", 0, 4, "x", "midpoint", 1, 4}, 64 * PI},      // pi 16 4
        HandCase{{"", F, "", 0, 4, "x", "centered", 1, 4}, 16 * PI},      // pi 2^2 4
        HandCase{{"", F, "", 0, 4, "x", "minimum", 1, 4}, 4 * PI},        // pi 1 4
        HandCase{{"", F, "", 0, 4, "x", "frustums", 1, 4}, 52 * PI / 3},  // pi 4/3 (1 + 3 + 9)
        HandCase{{"", F, "", 0, 4, "x", "trapezoid", 1, 4}, 20 * PI},     // pi 4/2 (1 + 9)
        // C = 2, h = 2: F = 1, 3, 4 on [0, 2] and 4, 4, 3 on [2, 4].
        HandCase{{"", F, "", 0, 4, "x", "left", 2, 4}, 34 * PI},           // 2 pi (1 + 16)
        HandCase{{"", F, "", 0, 4, "x", "right", 2, 4}, 50 * PI},          // 2 pi (16 + 9)
        HandCase{{"", F, "", 0, 4, "x", "midpoint", 2, 4}, 50 * PI},       // 2 pi (9 + 16)
        HandCase{{"", F, "", 0, 4, "x", "centered", 2, 4}, 37 * PI},       // 2 pi (2.5^2 + 3.5^2)
        HandCase{{"", F, "", 0, 4, "x", "minimum", 2, 4}, 20 * PI},        // 2 pi (1 + 9)
        HandCase{{"", F, "", 0, 4, "x", "frustums", 2, 4}, 116 * PI / 3},  // 2 pi/3 (1 + 4 + 16 + 16 + 12 + 9)
        HandCase{{"", F, "", 0, 4, "x", "trapezoid", 2, 4}, 42 * PI}));    // pi ((1 + 16) + (16 + 9))

INSTANTIATE_TEST_SUITE_P(
    Washers, SolidHandSums,
    ::testing::Values(
        // C = 1: G = 0, 1, 2 at the left end, middle and right end.
        HandCase{{"", F, G, 0, 4, "x", "left", 1, 4}, 4 * PI},        // 4 pi (1 - 0)
        HandCase{{"", F, G, 0, 4, "x", "right", 1, 4}, 20 * PI},      // 4 pi (9 - 4)
        HandCase{{"", F, G, 0, 4, "x", "midpoint", 1, 4}, 60 * PI},   // 4 pi (16 - 1)
        HandCase{{"", F, G, 0, 4, "x", "centered", 1, 4}, 12 * PI},   // 4 pi (4 - 1)
        HandCase{{"", F, G, 0, 4, "x", "minimum", 1, 4}, 4 * PI},     // 4 pi (1 - 0)
        HandCase{{"", F, G, 0, 4, "x", "frustums", 1, 4}, 12 * PI},   // 4 pi/3 (13 - 4)
        HandCase{{"", F, G, 0, 4, "x", "trapezoid", 1, 4}, 12 * PI},  // 2 pi ((1 - 0) + (9 - 4))
        // C = 2: G = 0, .5, 1 and 1, 1.5, 2.
        HandCase{{"", F, G, 0, 4, "x", "left", 2, 4}, 32 * PI},           // 2 pi ((1 - 0) + (16 - 1))
        HandCase{{"", F, G, 0, 4, "x", "right", 2, 4}, 40 * PI},          // 2 pi ((16 - 1) + (9 - 4))
        HandCase{{"", F, G, 0, 4, "x", "midpoint", 2, 4}, 45 * PI},       // 2 pi ((9 - .25) + (16 - 2.25))
        HandCase{{"", F, G, 0, 4, "x", "centered", 2, 4}, 32 * PI},       // 2 pi ((6.25 - .25) + (12.25 - 2.25))
        HandCase{{"", F, G, 0, 4, "x", "minimum", 2, 4}, 18 * PI},        // 2 pi ((1 - 0) + (9 - 1))
        HandCase{{"", F, G, 0, 4, "x", "frustums", 2, 4}, 100 * PI / 3},  // 2 pi/3 ((21 - 1) + (37 - 7))
        HandCase{{"", F, G, 0, 4, "x", "trapezoid", 2, 4}, 36 * PI}));    // pi ((1 - 0) + 2 (16 - 1) + (9 - 4))

INSTANTIATE_TEST_SUITE_P(
    Shells, SolidHandSums,
    ::testing::Values(
        // C = 1 on [1, 5], h = 4: pi h (x0 + x1) = 24 pi; F = 3, 4, 1.
        HandCase{{"", F, "", 1, 5, "y", "left", 1, 4}, 72 * PI},           // 24 pi 3
        HandCase{{"", F, "", 1, 5, "y", "right", 1, 4}, 24 * PI},          // 24 pi 1
        HandCase{{"", F, "", 1, 5, "y", "midpoint", 1, 4}, 96 * PI},       // 24 pi 4
        HandCase{{"", F, "", 1, 5, "y", "centered", 1, 4}, 48 * PI},       // 24 pi 2
        HandCase{{"", F, "", 1, 5, "y", "minimum", 1, 4}, 24 * PI},        // 24 pi 1
        HandCase{{"", F, "", 1, 5, "y", "frustums", 1, 4}, 128 * PI / 3},  // 4 pi/3 (3 7 + 1 11)
        HandCase{{"", F, "", 1, 5, "y", "trapezoid", 1, 4}, 32 * PI},      // 4 pi (1 3 + 5 1)
        // C = 2: 8 pi per unit of height on [1, 3] (F = 3, 4, 4), 16 pi on [3, 5] (F = 4, 3, 1).
        HandCase{{"", F, "", 1, 5, "y", "left", 2, 4}, 88 * PI},           // 8 pi 3 + 16 pi 4
        HandCase{{"", F, "", 1, 5, "y", "right", 2, 4}, 48 * PI},          // 8 pi 4 + 16 pi 1
        HandCase{{"", F, "", 1, 5, "y", "midpoint", 2, 4}, 80 * PI},       // 8 pi 4 + 16 pi 3
        HandCase{{"", F, "", 1, 5, "y", "centered", 2, 4}, 68 * PI},       // 8 pi 3.5 + 16 pi 2.5
        HandCase{{"", F, "", 1, 5, "y", "minimum", 2, 4}, 40 * PI},        // 8 pi 3 + 16 pi 1
        HandCase{{"", F, "", 1, 5, "y", "frustums", 2, 4}, 200 * PI / 3},  // 2 pi/3 (3 5 + 4 7 + 4 11 + 1 13)
        HandCase{{"", F, "", 1, 5, "y", "trapezoid", 2, 4}, 64 * PI},      // 2 pi (1 3 + 3 4) + 2 pi (3 4 + 5 1)
        // Between F and G the height is |F - G| = 2.5, 3, 2.5, 1, 1.5 at x = 1 to 5.
        HandCase{{"", F, G, 1, 5, "y", "midpoint", 2, 4}, 40 * PI},        // 8 pi 3 + 16 pi 1
        // 2 pi/3 (2.5 5 + 2.5 7 + 2.5 11 + 1.5 13)
        HandCase{{"", F, G, 1, 5, "y", "frustums", 2, 4}, 154 * PI / 3},
        HandCase{{"", F, G, 1, 5, "y", "trapezoid", 1, 4}, 40 * PI}));     // 4 pi (1 2.5 + 5 1.5)

// About y = 5, above F: washers of R = 5 (from the x axis) and r = 5 - F,
// which is 4, 1, 2 at x = 0, 2, 4 (C = 1, h = 4) and 4, 2, 1 on [0, 2] and
// 1, 1, 2 on [2, 4] (C = 2, h = 2).
INSTANTIATE_TEST_SUITE_P(
    AboveTheRegion, SolidHandSums,
    ::testing::Values(
        HandCase{{"", F, "", 0, 4, "y=5", "left", 1, 4}, 36 * PI},           // 4 pi (25 - 16)
        HandCase{{"", F, "", 0, 4, "y=5", "right", 1, 4}, 84 * PI},          // 4 pi (25 - 4)
        HandCase{{"", F, "", 0, 4, "y=5", "midpoint", 1, 4}, 96 * PI},       // 4 pi (25 - 1)
        HandCase{{"", F, "", 0, 4, "y=5", "centered", 1, 4}, 64 * PI},       // 4 pi (25 - 3^2)
        HandCase{{"", F, "", 0, 4, "y=5", "minimum", 1, 4}, 84 * PI},        // 4 pi (25 - 2^2)
        HandCase{{"", F, "", 0, 4, "y=5", "frustums", 1, 4}, 188 * PI / 3},  // 4 pi/3 (75 - (16 + 8 + 4))
        HandCase{{"", F, "", 0, 4, "y=5", "trapezoid", 1, 4}, 60 * PI},      // 2 pi ((25 - 16) + (25 - 4))
        HandCase{{"", F, "", 0, 4, "y=5", "left", 2, 4}, 66 * PI},           // 2 pi ((25 - 16) + (25 - 1))
        HandCase{{"", F, "", 0, 4, "y=5", "right", 2, 4}, 90 * PI},          // 2 pi ((25 - 1) + (25 - 4))
        HandCase{{"", F, "", 0, 4, "y=5", "midpoint", 2, 4}, 90 * PI},       // 2 pi ((25 - 4) + (25 - 1))
        HandCase{{"", F, "", 0, 4, "y=5", "centered", 2, 4}, 83 * PI},       // 2 pi ((25 - 2.5^2) + (25 - 1.5^2))
        HandCase{{"", F, "", 0, 4, "y=5", "minimum", 2, 4}, 96 * PI},        // 2 pi ((25 - 1) + (25 - 1))
        HandCase{{"", F, "", 0, 4, "y=5", "frustums", 2, 4}, 244 * PI / 3},  // 2 pi/3 ((75 - 21) + (75 - 7))
        HandCase{{"", F, "", 0, 4, "y=5", "trapezoid", 2, 4}, 78 * PI},      // pi (9 + 24 + 24 + 21)
        // Between F and G about y = -1, below both: R = F + 1, r = G + 1 = 1, 2, 3 at x = 0, 2, 4.
        HandCase{{"", F, G, 0, 4, "y=-1", "midpoint", 1, 4}, 84 * PI},       // 4 pi (25 - 4)
        HandCase{{"", F, G, 0, 4, "y=-1", "frustums", 1, 4}, 20 * PI}));     // 4 pi/3 ((4 + 8 + 16) - (1 + 3 + 9))

// About x = 5, right of F on [0, 4]: the radius 5 - x runs from 5 to 1.
// C = 1, h = 4: pi h (x0 + x1) = 24 pi per unit of height, F = 1, 4, 3.
// C = 2: 16 pi on [0, 2] (radii 5, 3; F = 1, 3, 4), 8 pi on [2, 4] (3, 1; F = 4, 4, 3).
INSTANTIATE_TEST_SUITE_P(
    RightOfTheRegion, SolidHandSums,
    ::testing::Values(
        HandCase{{"", F, "", 0, 4, "x=5", "left", 1, 4}, 24 * PI},           // 24 pi 1
        HandCase{{"", F, "", 0, 4, "x=5", "right", 1, 4}, 72 * PI},          // 24 pi 3
        HandCase{{"", F, "", 0, 4, "x=5", "midpoint", 1, 4}, 96 * PI},       // 24 pi 4
        HandCase{{"", F, "", 0, 4, "x=5", "centered", 1, 4}, 48 * PI},       // 24 pi 2
        HandCase{{"", F, "", 0, 4, "x=5", "minimum", 1, 4}, 24 * PI},        // 24 pi 1
        HandCase{{"", F, "", 0, 4, "x=5", "frustums", 1, 4}, 128 * PI / 3},  // 4 pi/3 (1 (10 + 1) + 3 (5 + 2))
        HandCase{{"", F, "", 0, 4, "x=5", "trapezoid", 1, 4}, 32 * PI},      // 4 pi (5 1 + 1 3)
        HandCase{{"", F, "", 0, 4, "x=5", "left", 2, 4}, 48 * PI},           // 16 pi 1 + 8 pi 4
        HandCase{{"", F, "", 0, 4, "x=5", "right", 2, 4}, 88 * PI},          // 16 pi 4 + 8 pi 3
        HandCase{{"", F, "", 0, 4, "x=5", "midpoint", 2, 4}, 80 * PI},       // 16 pi 3 + 8 pi 4
        HandCase{{"", F, "", 0, 4, "x=5", "centered", 2, 4}, 68 * PI},       // 16 pi 2.5 + 8 pi 3.5
        HandCase{{"", F, "", 0, 4, "x=5", "minimum", 2, 4}, 40 * PI},        // 16 pi 1 + 8 pi 3
        // 2 pi/3 (1 (10 + 3) + 4 (5 + 6)) + 2 pi/3 (4 (6 + 1) + 3 (3 + 2))
        HandCase{{"", F, "", 0, 4, "x=5", "frustums", 2, 4}, 200 * PI / 3},
        HandCase{{"", F, "", 0, 4, "x=5", "trapezoid", 2, 4}, 64 * PI},      // 2 pi (5 1 + 3 4) + 2 pi (3 4 + 1 3)
        // Between F and G the height F - G is 2.5 at both middles, x = 1 and 3.
        HandCase{{"", F, G, 0, 4, "x=5", "midpoint", 2, 4}, 60 * PI},        // 16 pi 2.5 + 8 pi 2.5
        // Left of the region, about x = -1: radii 1 and 5, h = 4; F = 1, 4, 3.
        HandCase{{"", F, "", 0, 4, "x=-1", "midpoint", 1, 4}, 96 * PI},      // 4 pi (1 + 5) 4
        HandCase{{"", F, "", 0, 4, "x=-1", "frustums", 1, 4}, 160 * PI / 3},  // 4 pi/3 (1 (2 + 5) + 3 (1 + 10))
        HandCase{{"", F, "", 0, 4, "x=-1", "trapezoid", 1, 4}, 64 * PI}));   // 4 pi (1 1 + 5 3)

struct ViewerCase : SettingCase {
    double sum, drawnVolume, integral, errorPercent;  // worked out by hand
};

class SolidViewerSums : public ::testing::TestWithParam<ViewerCase> {};

TEST_P(SolidViewerSums, SumDrawnSolidAndExactIntegral) {
    const ViewerCase& c = GetParam();
    const Setting s = viewerSetting(c.f, c.rule, c.S);
    const Volumes v = computeVolumes(s, c.C);
    const Integral integral = settingIntegral(s);
    EXPECT_NEAR(v.sum, c.sum, 1e-12 * c.sum + 1e-15);
    if (std::isnan(c.drawnVolume)) {
        EXPECT_TRUE(std::isnan(v.drawnVolume)) << v.drawnVolume;
    } else {
        EXPECT_NEAR(v.drawnVolume, c.drawnVolume, 1e-12);
    }
    EXPECT_DOUBLE_EQ(integral.value, c.integral);
    EXPECT_EQ(integral.error, 0);
    EXPECT_NEAR(errorPercent(v.sum, integral.value), c.errorPercent, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SolidViewerSums,
    ::testing::Values(
        // One cylinder from -1 to 1, h = 2: frustums pi h (r0^2 + r0 r1 + r1^2) / 3, stepped pi r^2 h;
        // drawn, a prism of height 2 on the S-gon of radius 1, S sin(2 pi/S).
        // r0 = r1 = 1
        ViewerCase{viewerCase("|x|", "frustums", 1, 7), 2 * PI * 3 / 3, 7 * SIN_2PI_7, 2 * PI / 3, 200},
        // mean of 1 and 1
        ViewerCase{viewerCase("|x|", "centered", 1, 7), 2 * PI, 7 * SIN_2PI_7, 2 * PI / 3, 200},
        // min of 1 and 1
        ViewerCase{viewerCase("sqrt(|x|)", "minimum", 1, 3), 2 * PI, 1.5 * std::sqrt(3.0), PI, 100},
        // 5 sin(72 deg)
        ViewerCase{viewerCase("x*x", "centered", 1, 5), 2 * PI, 4.75528258147577, 2 * PI / 5, 400},
        // |0| at the middle
        ViewerCase{viewerCase("|x|", "midpoint", 1, 4), 0, 0, 2 * PI / 3, -100},
        // a square of area 2
        ViewerCase{viewerCase("x*x", "left", 1, 4), 2 * PI, 4, 2 * PI / 5, 400},
        // a circle's ends: all 0
        ViewerCase{viewerCase("sqrt(|1-x*x|)", "frustums", 1, 7), 0, 0, 4 * PI / 3, -100},
        ViewerCase{viewerCase("sqrt(|1-x*x|)", "centered", 1, 99), 0, 0, 4 * PI / 3, -100},
        // radius 1 at 0
        ViewerCase{viewerCase("sqrt(|1-x*x|)", "midpoint", 1, 4), 2 * PI, 4, 4 * PI / 3, 50},
        // min(1, 0) and min(0, 1)
        ViewerCase{viewerCase("|x|", "minimum", 2, 7), 0, 0, 2 * PI / 3, -100},
        ViewerCase{viewerCase("sqrt(|x|)", "minimum", 2, 7), 0, 0, PI, -100},
        ViewerCase{viewerCase("sqrt(|1-x*x|)", "minimum", 2, 7), 0, 0, 4 * PI / 3, -100},
        // |x| with frustums at an even count is exact: drawn, two pyramids of height 1 on the
        // heptagon, 2/3 (7/2) sin(2 pi/7). Centred, two halves of radius 1/2: prisms of height 1.
        ViewerCase{viewerCase("|x|", "frustums", 2, 7), 2 * PI / 3, 7.0 / 3 * SIN_2PI_7, 2 * PI / 3, 0},
        ViewerCase{viewerCase("|x|", "centered", 2, 7), 2 * PI * 0.25 * 1, 7.0 / 4 * SIN_2PI_7, 2 * PI / 3, -25},
        // Right ends 0 and 1: one prism of height 1 on the square of area 2.
        ViewerCase{viewerCase("|x|", "right", 2, 4), PI, 2, 2 * PI / 3, 50},
        // x*x, two frustums from 1 to 0 to 1: 2 pi (1 + 0 + 0) / 3; drawn, two pyramids of
        // height 1 on the square of area 2.
        ViewerCase{viewerCase("x*x", "frustums", 2, 4), 2 * PI / 3, 4.0 / 3, 2 * PI / 5, 200.0 / 3},
        // x*x by trapezoids: pi h/2 (1 + 0) twice; nothing drawn.
        ViewerCase{viewerCase("x*x", "trapezoid", 2, 4), PI, NAN, 2 * PI / 5, 150}));

// How fast each rule's error falls on exp(x) over [0, 1], whose disks hold
// pi (e^2 - 1)/2 and whose shells 2 pi: doubling C halves the error of a
// first-order rule, and quarters that of a second-order one. The half
// circle's root at its ends holds the centred rule a little below 4.
struct OrderCase : SettingCase {
    double exact, ratio, within;
};

class SolidErrorOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(SolidErrorOrder, ErrorOverTheErrorAtTwiceTheCylinders) {
    const OrderCase& c = GetParam();
    const Setting s = c.setting();
    const double e1 = std::fabs(computeVolumes(s, c.C).sum - c.exact);
    const double e2 = std::fabs(computeVolumes(s, 2 * c.C).sum - c.exact);
    EXPECT_NEAR(e1 / e2, c.ratio, c.within) << e1 << " then " << e2;
}

const double EXP_DISKS = PI * (std::exp(2.0) - 1) / 2;  // pi int e^2x
const double EXP_SHELLS = 2 * PI;                       // 2 pi int x e^x = 2 pi [(x - 1) e^x]

INSTANTIATE_TEST_SUITE_P(
    Table, SolidErrorOrder,
    ::testing::Values(OrderCase{{"", "exp(x)", "", 0, 1, "x", "left", 100, 7}, EXP_DISKS, 2, 0.01},
                      OrderCase{{"", "exp(x)", "", 0, 1, "x", "right", 100, 7}, EXP_DISKS, 2, 0.01},
                      OrderCase{{"", "exp(x)", "", 0, 1, "x", "minimum", 100, 7}, EXP_DISKS, 2, 0.01},
                      OrderCase{{"", "exp(x)", "", 0, 1, "x", "midpoint", 100, 7}, EXP_DISKS, 4, 0.01},
                      OrderCase{{"", "exp(x)", "", 0, 1, "x", "centered", 100, 7}, EXP_DISKS, 4, 0.01},
                      OrderCase{{"", "exp(x)", "", 0, 1, "x", "frustums", 100, 7}, EXP_DISKS, 4, 0.01},
                      OrderCase{{"", "exp(x)", "", 0, 1, "x", "trapezoid", 100, 7}, EXP_DISKS, 4, 0.01},
                      OrderCase{{"", "exp(x)", "", 0, 1, "y", "left", 100, 7}, EXP_SHELLS, 2, 0.01},
                      OrderCase{{"", "exp(x)", "", 0, 1, "y", "midpoint", 100, 7}, EXP_SHELLS, 4, 0.01},
                      OrderCase{{"", "exp(x)", "", 0, 1, "y", "frustums", 100, 7}, EXP_SHELLS, 4, 0.01},
                      OrderCase{{"", "sqrt(|1-x*x|)", "", -1, 1, "x", "minimum", 12, 7}, 4 * PI / 3, 2, 0.1},
                      OrderCase{{"", "sqrt(|1-x*x|)", "", -1, 1, "x", "minimum", 24, 7}, 4 * PI / 3, 2, 0.1},
                      OrderCase{{"", "sqrt(|1-x*x|)", "", -1, 1, "x", "centered", 12, 7}, 4 * PI / 3, 3.75, 0.3},
                      OrderCase{{"", "sqrt(|1-x*x|)", "", -1, 1, "x", "centered", 24, 7}, 4 * PI / 3, 3.75, 0.3}));

}  // namespace
