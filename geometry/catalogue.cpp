// The built-in profiles and cylinder modes, in the order the panel's
// buttons step through them.
#include "geometry/catalogue.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "geometry/pi.h"

const Profile profiles[] = {
    {"|x|", [](double x) { return std::fabs(x); }, 2 * PI / 3, "2 pi/3", "abs(x)"},
    {"x*x", [](double x) { return x * x; }, 2 * PI / 5, "2 pi/5", "x*x"},
    {"sqrt(|1-x*x|)",
     [](double x) {
         // Outside [-1, 1] a parabola through the same zeros, so rings that
         // a running sum pushes a hair past 1 stay on (next to) the axis.
         if (x < -1.0 || x > 1.0) return 2.0 - 2.0 * x * x;
         return std::sqrt(std::fabs(1.0 - x * x));
     },
     4 * PI / 3, "4 pi/3", "sqrt(abs(1-x*x))"},
    {"sqrt(|x|)", [](double x) { return std::sqrt(std::fabs(x)); }, PI, "pi", "sqrt(abs(x))"},
};
const int profileCount = static_cast<int>(std::size(profiles));

// r0, rm and r1 are |f| at a slice's left end, middle and right end; R
// and r the same of the outer and the inner radius for washers; H the same
// of |f - g| for shells, at the shell's radii x0, xm and x1; h is the
// slice's width.
const Rule rules[] = {
    {"frustums", RuleKind::Frustums, nullptr, true,
     "pi h (r0^2 + r0 r1 + r1^2) / 3: the sum is one of frustum volumes",
     "pi h (R0^2 + R0 R1 + R1^2 - r0^2 - r0 r1 - r1^2) / 3",
     "pi h (H0 (2 x0 + x1) + H1 (x0 + 2 x1)) / 3: the shell the chord of H sweeps", nullptr},
    {"centered", RuleKind::Steps, [](double left, double, double right) { return (left + right) / 2.0; }, true,
     "pi r^2 h with r = (r0 + r1) / 2, the mean of the end values: not the midpoint rule",
     "pi (R^2 - r^2) h with R = (R0 + R1) / 2 and r = (r0 + r1) / 2", "2 pi xm H h with H = (H0 + H1) / 2",
     [](const double floors[3], const double[3]) { return (floors[0] + floors[2]) / 2.0; }},
    {"minimum", RuleKind::Steps, [](double left, double, double right) { return right < left ? right : left; },
     true, "pi r^2 h with r = min(r0, r1): a lower sum only where f is monotone on the slice",
     "pi (R^2 - r^2) h with R = min(R0, R1) and r = min(r0, r1)", "2 pi xm H h with H = min(H0, H1)",
     [](const double floors[3], const double heights[3]) { return heights[2] < heights[0] ? floors[2] : floors[0]; }},
    {"left", RuleKind::Steps, [](double left, double, double) { return left; }, false, "pi r0^2 h",
     "pi (R0^2 - r0^2) h", "2 pi xm H0 h",
     [](const double floors[3], const double[3]) { return floors[0]; }},
    {"right", RuleKind::Steps, [](double, double, double right) { return right; }, false, "pi r1^2 h",
     "pi (R1^2 - r1^2) h", "2 pi xm H1 h",
     [](const double floors[3], const double[3]) { return floors[2]; }},
    {"midpoint", RuleKind::Steps, [](double, double middle, double) { return middle; }, false, "pi rm^2 h",
     "pi (Rm^2 - rm^2) h", "2 pi xm Hm h: the textbook 2 pi x h dx",
     [](const double floors[3], const double[3]) { return floors[1]; }},
    {"trapezoid", RuleKind::Trapezoid, nullptr, false,
     "h (pi r0^2 + pi r1^2) / 2, the trapezoid rule on the integrand: a number, it draws no solid",
     "h (pi (R0^2 - r0^2) + pi (R1^2 - r1^2)) / 2", "h (2 pi x0 H0 + 2 pi x1 H1) / 2", nullptr},
};
const int ruleCount = static_cast<int>(std::size(rules));
const int viewerRuleCount = static_cast<int>(
    std::count_if(std::begin(rules), std::end(rules), [](const Rule& m) { return m.inViewer; }));
