#include "tool/report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

int digitsAllowed(double value, double accuracy) {
    if (value == 0 || !(accuracy > 0)) return SUM_DIGITS;
    // The digit at 10^k is true while 10^k is above the accuracy.
    const int first = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    const int last = static_cast<int>(std::ceil(std::log10(accuracy)));
    return std::clamp(first - last + 1, 1, SUM_DIGITS);
}

std::string fixed(double value, int digits) {
    if (value == 0) return "0";
    char text[64];
    // Round to the significant digits first, so that 9.99 at 2 digits
    // counts its decimals from 10.
    std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
    const double rounded = std::atof(text);
    const int first = static_cast<int>(std::floor(std::log10(std::fabs(rounded))));
    const int decimals = std::max(0, digits - 1 - first);
    std::snprintf(text, sizeof text, "%.*f", decimals, rounded);
    return text;
}

std::vector<std::string> aligned(const std::vector<std::string>& rows) {
    // Characters left of the point, and from the point on.
    size_t left = 0, right = 0;
    for (const std::string& r : rows) {
        if (r.empty()) continue;
        size_t point = std::min(r.find('.'), r.size());
        left = std::max(left, point);
        right = std::max(right, r.size() - point);
    }
    std::vector<std::string> out;
    for (const std::string& r : rows) {
        if (r.empty()) {
            out.push_back(std::string(left + right, ' '));
            continue;
        }
        size_t point = std::min(r.find('.'), r.size());
        out.push_back(std::string(left - point, ' ') + r + std::string(right - (r.size() - point), ' '));
    }
    return out;
}

double errorShown(double errorPercent) { return std::fabs(errorPercent) < ZERO_ERROR ? 0 : errorPercent; }

double errorAccuracy(double value, double exact) {
    const double ratio = std::fabs(value / exact);
    return ZERO_ERROR * std::max(1.0, ratio);
}
