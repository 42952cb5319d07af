// Every row of the catalogue against values worked out by hand: a new
// profile or mode fails here until its row below is added.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <iterator>
#include <set>
#include <string>

#include "geometry/catalogue.h"
#include "geometry/pi.h"

namespace {


struct ProfileRow {
    const char* name;
    double atMinusHalf, atZero, atQuarter, atOne;
    double volume;
};

// pi times the integral of |x|^2, x^4, 1 - x^2 and |x| over [-1, 1].
const ProfileRow PROFILE_ROWS[] = {
    {"|x|", 0.5, 0, 0.25, 1, 2 * PI / 3},
    {"x*x", 0.25, 0, 0.0625, 1, 2 * PI / 5},
    {"sqrt(|1-x*x|)", std::sqrt(0.75), 1, std::sqrt(0.9375), 0, 4 * PI / 3},
    {"sqrt(|x|)", std::sqrt(0.5), 0, 0.5, 1, PI},
};

struct ModeRow {
    const char* name;
    RuleKind kind;
    double radius;  // steps: of a slice whose left end, middle and right end have f = 4, 1, 2
    bool inViewer;
};

const ModeRow MODE_ROWS[] = {
    {"frustums", RuleKind::Frustums, 0, true},
    {"centered", RuleKind::Steps, 3, true},
    {"minimum", RuleKind::Steps, 2, true},
    {"left", RuleKind::Steps, 4, false},
    {"right", RuleKind::Steps, 2, false},
    {"midpoint", RuleKind::Steps, 1, false},
    {"trapezoid", RuleKind::Trapezoid, 0, false},
};

// "2 pi/3", "pi", "4 pi/3": the closed form read back as a number.
double closedForm(const std::string& text) {
    double numerator = 1, denominator = 1;
    char pi[3] = {};
    bool read = std::sscanf(text.c_str(), "%lf %2s/%lf", &numerator, pi, &denominator) >= 2 ||
                std::sscanf(text.c_str(), "%2s/%lf", pi, &denominator) >= 1;
    return read && std::string(pi) == "pi" ? numerator * PI / denominator : NAN;
}

// Simpson's rule on 2000 panels, split at 0 where |x| bends.
double piIntegralOfSquare(double (*f)(double)) {
    const int n = 2000;
    const double h = 2.0 / n;
    double sum = 0;
    for (int i = 0; i < n; i += 2) {
        double a = -1 + i * h, m = a + h, b = a + 2 * h;
        sum += h / 3 * (f(a) * f(a) + 4 * f(m) * f(m) + f(b) * f(b));
    }
    return PI * sum;
}

TEST(Catalogue, EveryProfileHasItsRow) {
    ASSERT_EQ(profileCount, static_cast<int>(std::size(PROFILE_ROWS)));
    std::set<std::string> names;
    for (int i = 0; i < profileCount; i++) {
        const Profile& p = profiles[i];
        const ProfileRow& row = PROFILE_ROWS[i];
        SCOPED_TRACE(p.name);
        EXPECT_STREQ(p.name, row.name);
        EXPECT_TRUE(names.insert(p.name).second) << "a second profile of this name";
        EXPECT_DOUBLE_EQ(p.value(-0.5), row.atMinusHalf);
        EXPECT_DOUBLE_EQ(p.value(0), row.atZero);
        EXPECT_DOUBLE_EQ(p.value(0.25), row.atQuarter);
        EXPECT_DOUBLE_EQ(p.value(1), row.atOne);
        EXPECT_DOUBLE_EQ(p.volume, row.volume);
        EXPECT_NEAR(piIntegralOfSquare(p.value), p.volume, 1e-9);
        EXPECT_DOUBLE_EQ(closedForm(p.volumeText), p.volume) << p.volumeText;
    }
}

TEST(Catalogue, EveryModeHasItsRow) {
    ASSERT_EQ(ruleCount, static_cast<int>(std::size(MODE_ROWS)));
    std::set<std::string> names;
    for (int i = 0; i < ruleCount; i++) {
        const Rule& m = rules[i];
        const ModeRow& row = MODE_ROWS[i];
        SCOPED_TRACE(m.name);
        EXPECT_STREQ(m.name, row.name);
        EXPECT_TRUE(names.insert(m.name).second) << "a second mode of this name";
        ASSERT_TRUE(m.kind == row.kind);
        ASSERT_EQ(m.radius != nullptr, row.kind == RuleKind::Steps);
        if (m.radius != nullptr) {
            EXPECT_EQ(m.radius(4, 1, 2), row.radius);
        }
        EXPECT_EQ(m.inViewer, row.inViewer);
        for (const char* formula : {m.disks, m.washers, m.shells}) {
            ASSERT_NE(formula, nullptr) << "the help defines every rule for every method";
            EXPECT_NE(std::string(formula), "");
        }
        // The panel steps through the first viewerRuleCount.
        EXPECT_EQ(m.inViewer, i < viewerRuleCount);
    }
}

}  // namespace
