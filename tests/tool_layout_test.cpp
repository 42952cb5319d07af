// Every layout of every kind of solid: closed and outward, the drawn
// solid's volume in the expected parts, standing on z = 0 with nothing
// below, and halves of disks that print with no support.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "geometry/catalogue.h"
#include "geometry/closed_mesh.h"
#include "tests/mesh_checks.h"
#include "tests/tool_support.h"
#include "tool/solid.h"

namespace {

// A curve with its washers' inner curve and the interval of its disks and
// washers; shells take the same curve from max(a, 0).
struct Curve {
    const char *f, *g;
    double a, b;
};
const Curve CURVES[] = {
    {"|x|", "abs(x)/2", -1, 1},
    {"x*x", "x*x/2", -1, 1},
    {"sqrt(|1-x*x|)", "sqrt(abs(1-x*x))/2", -1, 1},
    {"sqrt(|x|)", "sqrt(abs(x))/2", -1, 1},
    {"x*(5-x)/2+1", "x/2", 0, 4},
    {"sin(x)", "sin(x)/2", 0, 2 * PI},
};
enum Kind { Disks, Washers, Shells };

struct Box {
    double low[3] = {INFINITY, INFINITY, INFINITY}, high[3] = {-INFINITY, -INFINITY, -INFINITY};
};
Box boxOf(const ClosedMesh& solid, bool (*keep)(const Vertex&) = nullptr) {
    Box box;
    for (const Vertex& v : solid.vertices) {
        if (keep && !keep(v)) continue;
        const double p[3] = {v.x, v.y, v.z};
        for (int i = 0; i < 3; i++) box.low[i] = std::min(box.low[i], p[i]), box.high[i] = std::max(box.high[i], p[i]);
    }
    return box;
}

// The unit normal's z and whether the face lies on z = 0.
double normalZ(const ClosedMesh& s, size_t t, bool& flat) {
    const Vertex &a = s.vertices[s.triangles[t]], &b = s.vertices[s.triangles[t + 1]],
                 &c = s.vertices[s.triangles[t + 2]];
    flat = a.z == 0 && b.z == 0 && c.z == 0;
    const double u[3] = {b.x - a.x, b.y - a.y, b.z - a.z}, w[3] = {c.x - a.x, c.y - a.y, c.z - a.z};
    const double n[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
    return n[2] / std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
}

// The volume of the faces whose first corner passes `keep`: for halves,
// which lie apart, one half's.
double volumeOf(const ClosedMesh& solid, bool (*keep)(const Vertex&)) {
    ClosedMesh part{solid.vertices, {}};
    for (size_t t = 0; t < solid.triangles.size(); t += 3)
        if (keep(solid.vertices[solid.triangles[t]]))
            part.triangles.insert(part.triangles.end(), solid.triangles.begin() + t, solid.triangles.begin() + t + 3);
    return signedVolume(part);
}

class Layouts : public ::testing::TestWithParam<std::tuple<int, Layout>> {};

TEST_P(Layouts, ClosedOutwardOnTheBedWithTheDrawnVolume) {
    const Curve& curve = CURVES[std::get<0>(GetParam())];
    const Layout layout = std::get<1>(GetParam());
    const double scale = 7, gap = 3;
    for (Kind kind : {Disks, Washers, Shells})
        for (int mode = 0; mode < ruleCount; mode++) {
            if (rules[mode].kind == RuleKind::Trapezoid) continue;
            for (int C : {1, 2, 3, 10, 99})
                for (int S : {4, 8, 64}) {
                    const SettingCase c{"", curve.f, kind == Washers ? curve.g : "",
                                        kind == Shells ? std::max(curve.a, 0.0) : curve.a, curve.b,
                                        kind == Shells ? Axis::Y : Axis::X, rules[mode].name, C, S};
                    SCOPED_TRACE(c);
                    const Setting s = c.setting();
                    const Drawn drawn = drawnReference(c);
                    const ClosedMesh whole = buildSolid(s, C, scale);
                    const ClosedMesh solid = buildSolid(s, C, scale, layout, gap);
                    ASSERT_EQ(whole.triangles.empty(), drawn.empty);
                    ASSERT_EQ(solid.triangles.empty(), drawn.empty);
                    if (drawn.empty) continue;

                    ASSERT_TRUE(isClosed(solid));
                    ASSERT_TRUE(noFlatFacetInFloats(solid));
                    const int parts = countParts(whole) * (layout == Layout::Halves ? 2 : 1);
                    EXPECT_EQ(countParts(solid), parts);
                    EXPECT_EQ(vertexParts(solid), parts);
                    const double expected = drawn.volume * scale * scale * scale;
                    EXPECT_NEAR(signedVolume(solid), expected, 1e-8 * expected);

                    const Box box = boxOf(solid), lying = boxOf(whole);
                    if (layout == Layout::Whole) continue;
                    EXPECT_EQ(box.low[2], 0) << "on the bed";
                    if (layout == Layout::Upright) {
                        // The axis along z, as long as it was along x.
                        EXPECT_NEAR(box.high[2], lying.high[0] - lying.low[0], 1e-12 * scale);
                        EXPECT_NEAR(box.high[0], lying.high[1], 1e-12 * scale);
                        EXPECT_NEAR(box.low[1], lying.low[2], 1e-12 * scale);
                        continue;
                    }
                    // Halves: each half holds half the volume, the gap between them.
                    auto left = [](const Vertex& v) { return v.y < 0; };
                    auto right = [](const Vertex& v) { return v.y > 0; };
                    EXPECT_NEAR(volumeOf(solid, left), expected / 2, 1e-8 * expected);
                    EXPECT_NEAR(volumeOf(solid, right), expected / 2, 1e-8 * expected);
                    EXPECT_DOUBLE_EQ(boxOf(solid, left).high[1], -gap / 2);
                    EXPECT_DOUBLE_EQ(boxOf(solid, right).low[1], gap / 2);
                    EXPECT_NEAR(box.high[2], lying.high[2], 1e-12 * scale) << "as high as the radius";
                    // Cut faces face the bed; a disk's other faces rise at
                    // 45 degrees or steeper, or face upward.
                    for (size_t t = 0; t < solid.triangles.size(); t += 3) {
                        bool flat;
                        const double z = normalZ(solid, t, flat);
                        if (flat) {
                            ASSERT_NEAR(z, -1, 1e-12) << "a face on the bed faces up";
                        } else if (kind == Disks) {
                            ASSERT_GE(z, -std::sqrt(0.5)) << "a face that needs support";
                        }
                    }
                }
        }
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<int, Layout>>& info) {
    static const char* const names[] = {"whole", "upright", "halves"};
    return "curve" + std::to_string(std::get<0>(info.param)) + "_" + names[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Every, Layouts,
                         ::testing::Combine(::testing::Range(0, 6),
                                            ::testing::Values(Layout::Whole, Layout::Upright, Layout::Halves)),
                         caseName);

}  // namespace
