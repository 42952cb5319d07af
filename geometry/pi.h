// Pi, for every file of both programs that needs it.
#pragma once

#if __cplusplus > 201703L && __has_include(<numbers>)
#include <numbers>
const double PI = std::numbers::pi;
#else
const double PI = 3.14159265358979323846;  // the double nearest pi
#endif
