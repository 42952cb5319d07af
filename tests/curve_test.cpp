// Curves and numbers typed on velmora-solid's command line, and the
// integrals taken of them: built-in names bit for bit and the expressions
// they stand for, expressions, the messages for bad text, intervals, bulk
// against single evaluation, copies, and integrals against closed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "geometry/catalogue.h"
#include "tests/refusal.h"
#include "tool/curve.h"
#include "tool/integral.h"
#include "geometry/pi.h"

namespace {


// Gives a double's 64-bit pattern, so a comparison can ask for the very same result. Unlike ==, it
// tells 0 from -0 and lets a NaN match the same NaN. memcpy is used because reading a double
// through an integer pointer is undefined in C++.
std::uint64_t bits(double v) {
    std::uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// Reads the text as the --function option would. A refusal is recorded as a failure together with
// its message, and the default Curve is returned, so the calling test goes on with its other
// cases.
Curve curveOf(const std::string& text) {
    Curve curve;
    EXPECT_EQ(refusalOf([&] { curve = readCurve("--function", text); }), "") << text;
    return curve;
}

// Points inside and outside [-1, 1], 0 and both ends among them.
std::vector<double> points(double low, double high, int n) {
    std::vector<double> x;
    // n steps give n + 1 points. Multiplying before dividing keeps the middle exact: points(-2, 2,
    // 400) reaches -2 + 4 * 200 / 400 = 0 at i = 200, so the bend of |x| is hit itself and not
    // just approached.
    for (int i = 0; i <= n; i++) x.push_back(low + (high - low) * i / n);
    return x;
}

// A built-in name must resolve to its catalogue index with no parser behind it, and then give the
// same bits as the profile's function at 401 points, including those past [-1, 1].
TEST(Curve, BuiltInNamesAreTheCataloguesFunctions) {
    for (int i = 0; i < profileCount; i++) {
        Curve curve = curveOf(profiles[i].name);
        EXPECT_EQ(curve.builtIn, i) << profiles[i].name;
        EXPECT_EQ(curve.parser, nullptr) << profiles[i].name;
        for (double x : points(-2, 2, 400)) EXPECT_EQ(bits(valueAt(curve, x)), bits(profiles[i].value(x))) << profiles[i].name << " at " << x;
    }
}

// The expression each profile stands for beyond [-1, 1]: on [-1, 1] it is
// the profile's function, and past it the formula, which the half circle's
// function leaves for a parabola.
TEST(Curve, ExpressionsOfTheBuiltInsAreTheirFunctions) {
    for (int i = 0; i < profileCount; i++) {
        Curve curve = curveOf(profiles[i].expression);
        // The profiles' values are at most 1 at these points, so an absolute tolerance of 1e-15
        // leaves room for only a few roundings.
        for (double x : {-1.0, -0.75, -0.3, 0.0, 0.1, 0.5, 0.9, 1.0})
            EXPECT_NEAR(valueAt(curve, x), profiles[i].value(x), 1e-15) << profiles[i].name << " at " << x;
    }
    struct Beyond {
        const char* name;
        double x, value;
    } beyond[] = {{"|x|", -3, 3}, {"x*x", 3, 9}, {"sqrt(|1-x*x|)", 2, std::sqrt(3.0)}, {"sqrt(|x|)", -4, 2}};
    // A profile added to the catalogue without a row in this table fails here.
    ASSERT_EQ(static_cast<int>(std::size(beyond)), profileCount);
    for (const Beyond& b : beyond) {
        Curve name = curveOf(b.name);
        // The index is used as a subscript on the next line, so a name read as an expression, with
        // builtIn at -1, has to stop the test first.
        ASSERT_GE(name.builtIn, 0) << b.name;
        EXPECT_NEAR(valueAt(curveOf(profiles[name.builtIn].expression), b.x), b.value, 1e-15 * b.value) << b.name;
    }
}

// One row of text, argument and expected value. The test of constants uses it too, with x left at
// 0 and not read.
struct ValueCase {
    const char* text;
    double x, expected;
};

TEST(Curve, ExpressionsGiveTheirValues) {
    // Some expected values come from identities, not from the same calls: asin(x) + acos(x) is
    // pi/2, and sinh(x) + cosh(x) is exp(x). At 1.5, min(x,1) + max(x,2) is 1 + 2 = 3.
    const ValueCase cases[] = {
        {"1", -7.5, 1},  // a bare number is the constant function
        {"1", 0.3, 1},
        {"x", 0.3, 0.3},
        {" x * x ", 0.3, 0.3 * 0.3},  // not a built-in name, so an expression
        {"-x^2", 3, -9},              // -(x^2), not (-x)^2
        {"log(x)", 100, std::log(100.0)},  // natural
        {"exp(log(x))", 2.5, 2.5},
        {"sin(x)*exp(-x/3)+x^2", 1.5, std::sin(1.5) * std::exp(-0.5) + 2.25},
        {"sqrt(abs(1-x*x))", 2, std::sqrt(3.0)},
        {"cos(x)+tan(x)", 0.5, std::cos(0.5) + std::tan(0.5)},
        {"asin(x)+acos(x)+atan(x)", 0.5, PI / 2 + std::atan(0.5)},
        {"sinh(x)+cosh(x)+tanh(x)", 0.5, std::exp(0.5) + std::tanh(0.5)},
        {"min(x,1)+max(x,2)", 1.5, 3},
        {"(1+x)/(1-x)", 0.5, 3},
        {"pi*e", 0, PI * std::exp(1.0)},
    };
    for (const ValueCase& c : cases) {
        Curve curve = curveOf(c.text);
        EXPECT_EQ(curve.builtIn, -1) << c.text;
        // The tolerance is relative for expected values above 1 in size and absolute below: 9e-15
        // for -9, but 1e-15 for 0.3.
        EXPECT_NEAR(valueAt(curve, c.x), c.expected, 1e-15 * std::fmax(1, std::fabs(c.expected))) << c.text;
    }
}

TEST(Curve, PiAndEAreTheNearestDoubles) {
    // Hexadecimal literals spell out all bits of the double, so no decimal conversion comes
    // between the expected value and the comparison. Both readers are checked, for curves and for
    // constants.
    const double pi = 0x1.921fb54442d18p+1, e = 0x1.5bf0a8b145769p+1;
    EXPECT_EQ(bits(valueAt(curveOf("pi"), 0)), bits(pi));
    EXPECT_EQ(bits(valueAt(curveOf("e"), 0)), bits(e));
    EXPECT_EQ(bits(readConstant("--interval", "pi")), bits(pi));
    EXPECT_EQ(bits(readConstant("--interval", "e")), bits(e));
}

struct BadCase {
    const char* text;
    const char* message;
};

TEST(Curve, BadTextSaysWhereAndWhy) {
    // Positions count from 1, and a text that ends too soon is reported one past its last
    // character: 'sin(x' has five, so position 6. In 'max(x,1),2' the comma at 6 belongs to max,
    // and the one at 9 is refused. An empty text has no position to give.
    const BadCase cases[] = {
        {"sin(x", "--function 'sin(x': at position 6: Missing parenthesis"},
        {"x+", "--function 'x+': at position 3: Unexpected end of expression"},
        {"sin(x))", "--function 'sin(x))': at position 7: Unexpected parenthesis \")\""},
        {"2**x", "--function '2**x': at position 3: Unexpected operator \"*\""},
        {"3 4", "--function '3 4': at position 3: Unexpected value \"4\""},
        {"3x", "--function '3x': at position 2: Unexpected variable \"x\""},
        {"y+1", "--function 'y+1': at position 1: Unexpected token \"y\""},
        {"1+foo(x)", "--function '1+foo(x)': at position 3: Unexpected token \"foo\""},
        {"_pi", "--function '_pi': at position 1: Unexpected token \"_pi\""},
        {"sin(1,2)", "--function 'sin(1,2)': at position 8: Too many parameters for function \"sin\""},
        {"|x|+1", "--function '|x|+1': at position 1: Unexpected token \"|x|+1\" (write abs(x) for |x|)"},
        {"", "--function '': Expression is empty"},
        {"x,1", "--function 'x,1': at position 2: Unexpected argument separator"},
        {"max(x,1),2", "--function 'max(x,1),2': at position 9: Unexpected argument separator"},
        {"x=3", "--function 'x=3': at position 2: Unexpected operator \"=\""},
    };
    for (const BadCase& c : cases) {
        // The whole message is compared, option name and quoted text included, so any change of
        // wording in a refusal has to be made in this table as well.
        EXPECT_EQ(refusalOf([&] { readCurve("--function", c.text); }), c.message);
    }
    // Comparisons stay, with their '='.
    EXPECT_EQ(valueAt(curveOf("(x<=1)+(x==2)+(x>=3)+(x!=4)"), 2), 2);
}

TEST(Curve, ConstantsAreFiniteNumbersWithoutX) {
    const ValueCase good[] = {
        {"-1", 0, -1}, {"2*pi/3", 0, 2 * PI / 3}, {" 0.25 ", 0, 0.25}, {"1e3", 0, 1000}, {"max(0,sqrt(2))", 0, std::sqrt(2.0)},
    };
    for (const ValueCase& c : good) {
        double value = 0;
        EXPECT_EQ(refusalOf([&] { value = readConstant("--interval", c.text); }), "") << c.text;
        EXPECT_NEAR(value, c.expected, 1e-15 * std::fabs(c.expected)) << c.text;
    }
    // The first four rows fail while the text is read, x being an unknown name here. The last
    // three are valid expressions that are refused only for their value: infinite, minus infinite
    // or NaN.
    const BadCase bad[] = {
        {"x", "--interval 'x': at position 1: Unexpected token \"x\""},
        {"|x|", "--interval '|x|': at position 1: Unexpected token \"|x|\" (write abs(x) for |x|)"},
        {"2*", "--interval '2*': at position 3: Unexpected end of expression"},
        {"1,2", "--interval '1,2': at position 2: Unexpected argument separator"},
        {"1/0", "--interval '1/0': the value is inf, not a finite number"},
        {"log(0)", "--interval 'log(0)': the value is -inf, not a finite number"},
        {"sqrt(-1)", "--interval 'sqrt(-1)': the value is nan, not a finite number"},
    };
    for (const BadCase& c : bad) {
        EXPECT_EQ(refusalOf([&] { readConstant("--interval", c.text); }), c.message);
    }
}

TEST(Curve, IntervalsAreTwoConstantsInOrder) {
    struct Good {
        const char* text;
        double a, b;
    } good[] = {
        {"0,pi", 0, PI},
        {"max(0,1),2", 1, 2},  // the comma inside the parentheses is max's
        {"-1,1", -1, 1},
        {" -2*pi , sqrt(2) ", -2 * PI, std::sqrt(2.0)},
        {"1e-3,1e3", 0.001, 1000},
    };
    for (const Good& c : good) {
        // No row expects 7 or 8, so an interval that was never filled in cannot pass for a result.
        Interval i{7, 8};
        EXPECT_EQ(refusalOf([&] { i = readInterval("--interval", c.text); }), "") << c.text;
        // The tolerance is relative, so an end expected to be 0, as in '0,pi', has to come out as
        // exactly 0.
        EXPECT_NEAR(i.a, c.a, 1e-15 * std::fabs(c.a)) << c.text;
        EXPECT_NEAR(i.b, c.b, 1e-15 * std::fabs(c.b)) << c.text;
    }
    // The message quotes the whole text when it does not split into two parts or the ends are out
    // of order, but only the faulty half when one end cannot be read: '0,x' is reported as 'x'.
    // The comma in '(0,1)' is inside parentheses and splits nothing. Equal ends are refused too.
    const BadCase bad[] = {
        {"1", "--interval '1': expected A,B: two constant expressions such as 0,pi"},
        {"", "--interval '': expected A,B: two constant expressions such as 0,pi"},
        {"(0,1)", "--interval '(0,1)': expected A,B: two constant expressions such as 0,pi"},
        {"1,0", "--interval '1,0': expected A < B"},
        {"pi,pi", "--interval 'pi,pi': expected A < B"},
        {",1", "--interval '': Expression is empty"},
        {"0,", "--interval '': Expression is empty"},
        {"0,x", "--interval 'x': at position 1: Unexpected token \"x\""},
        {"0,1,2", "--interval '0,1,2': expected A,B: two constant expressions such as 0,pi"},
        {"log(0),1", "--interval 'log(0)': the value is -inf, not a finite number"},
        {"0,1/0", "--interval '1/0': the value is inf, not a finite number"},
    };
    for (const BadCase& c : bad) {
        EXPECT_EQ(refusalOf([&] { readInterval("--interval", c.text); }), c.message);
    }
}

TEST(Curve, BulkAndSingleAgreeBitForBit) {
    std::vector<double> x = points(-3, 3, 10000);
    // The texts cover parsed expressions, a constant and two built-in names. sqrt(x) is NaN over
    // the negative half of the points, where == would fail even for equal results, hence the
    // comparison of bits.
    for (const char* text : {"sin(x)*exp(-x/3)+x^2", "sqrt(x)", "1", "sqrt(|1-x*x|)", "x*x"}) {
        Curve curve = curveOf(text);
        // valuesAt gets bare pointers and a count, so the output must already have the size of the
        // input.
        std::vector<double> y(x.size());
        valuesAt(curve, x.data(), y.data(), x.size());
        for (size_t i = 0; i < x.size(); i++) ASSERT_EQ(bits(y[i]), bits(valueAt(curve, x[i]))) << text << " at " << x[i];
    }
}

TEST(Curve, CopiesAndMovesEvaluateOnTheirOwn) {
    std::vector<Curve> curves;
    for (const char* text : {"x+1", "2*x", "x^2", "|x|"}) curves.push_back(curveOf(text));  // moved, and moved again as the vector grows
    // One curve is copy-constructed, one moved out and one assigned over a default Curve. Clearing
    // the vector then destroys the originals, so a result that still leaned on one of them would
    // show up below.
    Curve copy = curves[1];
    Curve moved = std::move(curves[2]);
    Curve assigned;
    assigned = curves[0];
    curves.clear();
    // Interleaved, as an outer and an inner curve are read.
    for (double x : {0.5, -2.0, 3.0}) {
        // Each curve has its own formula, so state shared between them would give a wrong number:
        // at x = 0.5 the four values are 1, 0.25, 1.5 and 3.
        EXPECT_EQ(valueAt(copy, x), 2 * x);
        EXPECT_EQ(valueAt(moved, x), x * x);
        EXPECT_EQ(valueAt(assigned, x), x + 1);
        EXPECT_EQ(valueAt(copy, x + 1), 2 * (x + 1));
    }
}

struct IntegralCase {
    const char* name;
    std::function<double(double)> f;
    double a, b, exact;
    double estimate;  // relative: how large the error estimate may be
};

double sq(double v) { return v * v; }

TEST(Integral, ClosedFormsToTenDigitsWithAnHonestError) {
    // The exact values follow by hand: shells of 1-x give 2 pi (1/2 - 1/3) = pi/3, and |x| over
    // [-1, 2] gives 1/2 + 2 = 2.5. The bell's is the integral over the whole line, since the tails
    // cut off are of the order of exp(-100). Reversed limits change the sign.
    const IntegralCase cases[] = {
        {"disks of sin", [](double x) { return PI * sq(std::sin(x)); }, 0, PI, PI * PI / 2, 1e-12},
        {"washers of 1 and x", [](double x) { return PI * (1 - x * x); }, 0, 1, 2 * PI / 3, 1e-12},
        {"shells of 1-x", [](double x) { return 2 * PI * x * (1 - x); }, 0, 1, PI / 3, 1e-12},
        {"shells of x and x^2", [](double x) { return 2 * PI * x * (x - x * x); }, 0, 1, PI / 6, 1e-12},
        // Narrow enough that the first pieces fall short of 1e-12.
        {"disks of a bell", [](double x) { return PI * sq(std::exp(-50 * x * x)); }, -1, 2, PI * std::sqrt(PI) / 10, 1e-12},
        // 0 is no point where the halving splits [-1, 2], so it stays inside a piece.
        {"|x|, a kink", [](double x) { return std::fabs(x); }, -1, 2, 2.5, 1e-8},
        // Steep at 0: the one whose true error is above 1e-12.
        {"cube root", [](double x) { return std::cbrt(x); }, 0, 1, 0.75, 2e-6},
        {"b before a", [](double x) { return x; }, 1, 0, -0.5, 1e-12},
        {"no width, at a pole", [](double x) { return std::log(x); }, 0, 0, 0, 0},
    };
    for (const IntegralCase& c : cases) {
        const std::optional<Integral> found = integrate(c.f, c.a, c.b);
        // The result is empty when the integral does not converge, so this has to stop the test
        // before the value is taken out.
        ASSERT_TRUE(found) << c.name;
        const Integral r = *found;
        double off = std::fabs(r.value - c.exact);
        EXPECT_LE(off, 1e-10 * std::fabs(c.exact)) << c.name;
        EXPECT_LE(r.error, c.estimate * std::fabs(c.exact)) << c.name;
        // The estimate may fall short of the true error by a factor of 4 at most, except where the
        // result is already within 1e-12 and rounding rules. For the interval of no width all
        // limits are 0, so value and error must both be exactly 0.
        EXPECT_TRUE(off <= 4 * r.error || off <= 1e-12 * std::fabs(c.exact))
            << c.name << ": off by " << off << ", estimated " << r.error;
    }
}

TEST(Integral, ManyDecadesAndPolesNearAnEnd) {
    // 300 decades of 1/x: ln(1e300), which Gauss-Kronrod alone takes for 60.
    const std::optional<Integral> decades = integrate([](double x) { return 1 / x; }, 1e-300, 1);
    ASSERT_TRUE(decades);
    // 690.8 is about 300 ln 10, which makes the tolerance relative, near 7e-8. The mirrored
    // integral below has the same value with its steep end at b instead of a.
    EXPECT_NEAR(decades->value, 300 * std::log(10.0), 1e-10 * 690.8);
    const std::optional<Integral> mirrored = integrate([](double x) { return -1 / x; }, -1, -1e-300);
    ASSERT_TRUE(mirrored);
    EXPECT_NEAR(mirrored->value, 300 * std::log(10.0), 1e-10 * 690.8);
    // An integrable pole just past an end: 2 sqrt(x) from 1e-30 to 1.
    const std::optional<Integral> root = integrate([](double x) { return 1 / std::sqrt(x); }, 1e-30, 1);
    ASSERT_TRUE(root);
    EXPECT_NEAR(root->value, 2 - 2e-15, 1e-10 * 2);
}

TEST(Integral, NoneWhereItDoesNotConverge) {
    // The third case is the treacherous one: the two sides of 1/x cancel around 0 and would leave
    // a plausible ln 2, yet the integral does not exist and no value may be returned.
    struct {
        const char* name;
        double (*f)(double);
        double a, b;
    } cases[] = {
        {"a pole inside", [](double x) { return 1 / ((x - 0.3) * (x - 0.3)); }, 0, 1},
        {"a pole at 0 inside", [](double x) { return 1 / (x * x); }, -1, 2},
        {"a pole of 1/x, odd about it", [](double x) { return 1 / x; }, -1, 2},
    };
    for (const auto& c : cases) EXPECT_FALSE(integrate(c.f, c.a, c.b)) << c.name;
}

TEST(Integral, TheEstimateStretchesWithTheInterval) {
    // |x| on [-L, 2L] is L^2 times |x| on [-1, 2], and so is its error.
    auto f = [](double x) { return std::fabs(x); };
    // Taken out without a check, because the same function and interval must already converge in
    // the kink case of the closed forms.
    const Integral unit = *integrate(f, -1, 2);
    for (double L : {1e-3, 1e3}) {
        const Integral r = *integrate(f, -L, 2 * L);
        // For L = 1e-3 the integral is 2.5e-6, and dividing by L * L = 1e-6 brings it back to 2.5.
        EXPECT_NEAR(r.value / (L * L), unit.value, 1e-12 * unit.value) << L;
        // Within a tenth: the deeper halving about the kink rounds differently
        // at each scale, where the fault this is for was off by a factor L.
        EXPECT_NEAR(r.error / (L * L), unit.error, 0.1 * unit.error) << L;
    }
}

}  // namespace
