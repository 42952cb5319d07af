// The rules of the printed numbers, on rows a teacher has seen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tool/report.h"

namespace {

TEST(Report, FixedNotationWithTheDigitsAsked) {
    struct Case {
        double value;
        int digits;
        const char* text;
    } cases[] = {
        {2.0943951023931953, 12, "2.09439510239"},  // 2 pi / 3
        {2.792526803190927, 12, "2.79252680319"},   // 8 pi / 9: the ball at C = 3
        {6.283185307179586, 12, "6.28318530718"},
        {200, 3, "200"},
        {-12.897358430243976, 3, "-12.9"},
        {0.000123456, 3, "0.000123"},
        {9.996, 3, "10.0"},  // rounding up adds a digit before the point
        {1.2e-7, 4, "0.0000001200"},
        {123456.789, 2, "120000"},
        {0, 5, "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(fixed(c.value, c.digits), c.text) << c.value << " at " << c.digits;
}

TEST(Report, NoDigitFinerThanTheAccuracy) {
    struct Case {
        double value, accuracy;
        int digits;
    } cases[] = {
        {200, 1e-10, 12},     // no more than a sum's twelve
        {1.2e-7, 1e-10, 4},   // 0.0000001200: the last digit at 1e-10
        {-0.0292, 1e-10, 9},  // -0.0292000000
        {5e-11, 1e-10, 1},    // below the accuracy, still one digit
        {0, 1e-10, 12},
    };
    for (const Case& c : cases) EXPECT_EQ(digitsAllowed(c.value, c.accuracy), c.digits) << c.value;
}

TEST(Report, DecimalPointsLineUp) {
    EXPECT_EQ(aligned({"200", "-12.9", "0.000123", ""}),
              (std::vector<std::string>{"200       ", "-12.9     ", "  0.000123", "          "}));
    EXPECT_EQ(aligned({"0", "1.5"}), (std::vector<std::string>{"0  ", "1.5"}));
}

TEST(Report, ErrorsBelowTheNoisePrintAsZero) {
    EXPECT_EQ(errorShown(2.120369788e-14), 0);   // |x| by frustums at an even count
    EXPECT_EQ(errorShown(-9.9e-11), 0);
    EXPECT_EQ(errorShown(2.0e-10), 2.0e-10);
    EXPECT_EQ(errorAccuracy(2, 4), 1e-10);       // a sum below the integral
    EXPECT_EQ(errorAccuracy(12, 4), 3e-10);      // above it, its share grows
}

}  // namespace
