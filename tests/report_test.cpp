// The rules of the printed numbers, on rows a teacher has seen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tool/report.h"

namespace {

TEST(Report, EachNumberWithTheDigitsItsAccuracyAllows) {
    struct Case {
        double value, accuracy;
        const char* text;
    } cases[] = {
        {2.0943951023931953, 0, "2.09439510239"},  // 2 pi / 3, exact: twelve digits
        {2.792526803190927, 1e-15, "2.79252680319"},
        {-12.897358430243976, 1e-10, "-12.8973584302"},
        {-12.897358430243976, 0.04, "-12.9"},
        {44.44444444444444, 1.44e-10, "44.444444444"},   // 1e-9 is the last digit above 1.44e-10
        {0.0015953348, 1.000016e-10, "0.0015953348"},    // within 5% of 1e-10 keeps it
        {9.996, 0.004, "10.00"},                         // rounding up adds a digit before the point
        {1.2e-7, 1e-10, "0.0000001200"},
        {123456.789, 1e4, "120000"},
        {3.7e-32, 3.4e-29, "0"},                         // below its accuracy: noise
        {5e-11, 1e-10, "0"},
        {0, 1, "0"},
        // Past fixed notation's range: the same digits in scientific.
        {2.5726545397483e70, 0, "2.57265453975e+70"},
        {3.14159265358979e18, 1400, "3.14159265359e+18"},
        {3.14159265358979e-60, 0, "3.14159265359e-60"},
        {3.14159265358979e-6, 0, "3.14159265359e-06"},
        {314159265358.979, 0, "314159265359"},
        {9.3e-16, 1e-17, "9.3e-16"},
        {9.6e-13, 1e-14, "0.00000000000096"},
    };
    for (const Case& c : cases) EXPECT_EQ(shown(c.value, c.accuracy), c.text) << c.value << " to " << c.accuracy;
    EXPECT_EQ(shown(44.444444444444, 1e-10, true), "+44.4444444444");
    EXPECT_EQ(shown(-0.5, 1e-10, true), "-0.5000000000");
    EXPECT_EQ(shown(1e-12, 1e-10, true), "0") << "no sign on a 0";
}

TEST(Report, DecimalPointsLineUp) {
    EXPECT_EQ(aligned({"200", "-12.9", "0.000123", ""}),
              (std::vector<std::string>{"200       ", "-12.9     ", "  0.000123", "          "}));
    EXPECT_EQ(aligned({"0", "1.5"}), (std::vector<std::string>{"0  ", "1.5"}));
}

TEST(Report, AnErrorIsRightToBothItsVolumesAccuracies) {
    const Integral exact{4, 0}, estimated{4, 4e-9};
    EXPECT_EQ(errorAccuracy(2, 1e-15, exact), 1e-10);   // a sum below the integral: the floor
    EXPECT_EQ(errorAccuracy(12, 1e-15, exact), 3e-10);  // above it, its share grows
    EXPECT_NEAR(errorAccuracy(2, 4e-10, exact), 1e-8, 1e-20);  // 100 * 4e-10 / 4
    // The integral's estimated error counts, times the sum's share of it.
    EXPECT_NEAR(errorAccuracy(2, 1e-15, estimated), 100 * (1e-15 + 0.5 * 4e-9) / 4, 1e-20);
    EXPECT_EQ(known(2e-11, 1e-10), 0);
    EXPECT_EQ(known(-3e-10, 1e-10), -3e-10);
}

}  // namespace
