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

// r0 and r1 are |f| at a slice's two ends, rm at its middle, h its width.
const Rule rules[] = {
    {"frustums", RuleKind::Frustums, nullptr, true,
     "pi h (r0^2 + r0 r1 + r1^2) / 3: the sum is one of frustum volumes"},
    {"centered", RuleKind::Steps, [](double left, double, double right) { return (left + right) / 2.0; }, true,
     "pi r^2 h with r = (r0 + r1) / 2, the mean of the end values: not the midpoint rule"},
    {"minimum", RuleKind::Steps, [](double left, double, double right) { return right < left ? right : left; },
     true, "pi r^2 h with r the smaller of r0 and r1: a lower sum only where f is monotone on the slice"},
    {"left", RuleKind::Steps, [](double left, double, double) { return left; }, false, "pi r0^2 h"},
    {"right", RuleKind::Steps, [](double, double, double right) { return right; }, false, "pi r1^2 h"},
    {"midpoint", RuleKind::Steps, [](double, double middle, double) { return middle; }, false, "pi rm^2 h"},
    {"trapezoid", RuleKind::Trapezoid, nullptr, false,
     "h (pi r0^2 + pi r1^2) / 2, the trapezoid rule on the integrand: a number, it draws no solid"},
};
const int ruleCount = static_cast<int>(std::size(rules));
const int viewerRuleCount = static_cast<int>(
    std::count_if(std::begin(rules), std::end(rules), [](const Rule& m) { return m.inViewer; }));
