#include "geometry/vertex.h"

#include <cmath>

namespace {

// The full turn is this constant, a hair (8e-10 rad) more than 2*pi, rather
// than 2*pi itself: the viewer's picture is drawn with exactly these angles.
const double FULL_TURN = 6.283185308;

}  // namespace

std::vector<double> ringPositions(int C, bool stepped) {
    const double dx = 2.0 / C;
    std::vector<double> x(C + 1);
    if (stepped) {
        x[0] = -1;
        for (int j = 1; j <= C; j++) x[j] = x[j - 1] + dx;
    } else {
        // Counted back from the right end, so the last ring is at exactly 1.
        for (int j = 0; j <= C; j++) x[j] = 1 - (C - j) * dx;
    }
    return x;
}

RingAngles ringAngles(int S, bool stepped) {
    const double da = FULL_TURN / S;
    // Every ring turns through the same angles: each sine and cosine once.
    RingAngles a{std::vector<double>(S), std::vector<double>(S)};
    double sum = 0;
    for (int k = 0; k < S; k++, sum += da) {
        const double angle = stepped ? sum : k * da;
        a.cos[k] = std::cos(angle);
        a.sin[k] = std::sin(angle);
    }
    return a;
}
