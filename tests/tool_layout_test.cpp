// Every layout of every kind of solid: closed and outward, the drawn
// solid's volume in the expected parts, each part standing on z = 0 apart
// from the others, upright on its larger end, and halves of disks that
// print with no support.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "geometry/catalogue.h"
#include "geometry/closed_mesh.h"
#include "tests/mesh_checks.h"
#include "tests/tool_support.h"
#include "tool/bed.h"
#include "tool/solid.h"

namespace {

// A curve with its washers' inner curve and the interval of its disks and
// washers; shells take the same curve from max(a, 0). Between the two
// curves, washers turn about y = -1, below every curve, and shells about
// `right`, a line right of the interval.
struct Curve {
    const char *f, *g;
    double a, b;
    const char* right;
};
const Curve CURVES[] = {
    {"|x|", "abs(x)/2", -1, 1, "x=2"},
    {"x*x", "x*x/2", -1, 1, "x=1.5"},
    {"sqrt(|1-x*x|)", "sqrt(abs(1-x*x))/2", -1, 1, "x=1"},
    {"sqrt(|x|)", "sqrt(abs(x))/2", -1, 1, "x=2"},
    {"x*(5-x)/2+1", "x/2", 0, 4, "x=5"},
    {"sin(x)", "sin(x)/2", 0, 2 * PI, "x=7"},
};
enum Kind { Disks, Washers, Shells, WashersBelow, ShellsLeft };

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
    ClosedMesh part{solid.vertices, {}, {}};
    for (size_t t = 0; t < solid.triangles.size(); t += 3)
        if (keep(solid.vertices[solid.triangles[t]]))
            part.triangles.insert(part.triangles.end(), solid.triangles.begin() + t, solid.triangles.begin() + t + 3);
    return signedVolume(part);
}

// Each part's lowest point on z = 0, and every two parts' boxes at least
// `gap` apart along some axis.
::testing::AssertionResult onTheBedApart(const std::vector<ClosedMesh>& parts, double gap) {
    std::vector<Box> boxes;
    for (const ClosedMesh& part : parts) boxes.push_back(boxOf(part));
    for (size_t i = 0; i < boxes.size(); i++) {
        if (boxes[i].low[2] != 0)
            return ::testing::AssertionFailure() << "part " << i << " floats at " << boxes[i].low[2];
        for (size_t j = 0; j < i; j++) {
            bool apart = false;
            for (int c = 0; c < 3; c++)
                apart = apart || boxes[i].low[c] - boxes[j].high[c] >= gap * (1 - 1e-9) ||
                        boxes[j].low[c] - boxes[i].high[c] >= gap * (1 - 1e-9);
            if (!apart)
                return ::testing::AssertionFailure() << "parts " << j << " and " << i << " are closer than the gap";
        }
    }
    return ::testing::AssertionSuccess();
}

// The area of the faces whose corners all have coordinate c (0 x, 2 z) at `at`.
double flatArea(const ClosedMesh& part, int c, double at) {
    double area = 0;
    for (size_t t = 0; t < part.triangles.size(); t += 3) {
        const Vertex* p[3];
        bool flat = true;
        for (int k = 0; k < 3; k++) {
            p[k] = &part.vertices[part.triangles[t + k]];
            flat = flat && (c == 0 ? p[k]->x : p[k]->z) == at;
        }
        if (!flat) continue;
        const double u[2] = {p[1]->y - p[0]->y, (c == 0 ? p[1]->z - p[0]->z : p[1]->x - p[0]->x)},
                     w[2] = {p[2]->y - p[0]->y, (c == 0 ? p[2]->z - p[0]->z : p[2]->x - p[0]->x)};
        area += std::fabs(u[0] * w[1] - u[1] * w[0]) / 2;
    }
    return area;
}

// Each part of the upright solid as high as its part of the whole one is
// long, standing on the larger of that part's two ends: whether every
// part has an end with area to stand on.
bool standsUpright(const std::vector<ClosedMesh>& lying, const std::vector<ClosedMesh>& laid, double scale) {
    EXPECT_EQ(laid.size(), lying.size());
    bool footed = true;
    for (size_t i = 0; i < std::min(laid.size(), lying.size()); i++) {
        const Box along = boxOf(lying[i]), up = boxOf(laid[i]);
        EXPECT_NEAR(up.high[2], along.high[0] - along.low[0], 1e-12 * scale) << "part " << i;
        const double foot = std::max(flatArea(lying[i], 0, along.low[0]), flatArea(lying[i], 0, along.high[0]));
        EXPECT_NEAR(flatArea(laid[i], 2, 0), foot, 1e-9 * scale * scale) << "part " << i << " on its larger end";
        footed = footed && foot > 0;
    }
    return footed;
}

class Layouts : public ::testing::TestWithParam<std::tuple<int, Layout>> {};

TEST_P(Layouts, ClosedOutwardOnTheBedWithTheDrawnVolume) {
    const Curve& curve = CURVES[std::get<0>(GetParam())];
    const Layout layout = std::get<1>(GetParam());
    const double scale = 7, gap = 3;
    for (Kind kind : {Disks, Washers, Shells, WashersBelow, ShellsLeft})
        for (int mode = 0; mode < ruleCount; mode++) {
            if (rules[mode].kind == RuleKind::Trapezoid) continue;
            for (int C : {1, 2, 3, 10, 99})
                for (int S : {4, 8, 64}) {
                    const char* const axes[] = {"x", "x", "y", "y=-1", curve.right};
                    const SettingCase c{"", curve.f, kind == Disks || kind == Shells ? "" : curve.g,
                                        kind == Shells ? std::max(curve.a, 0.0) : curve.a, curve.b, axes[kind],
                                        rules[mode].name, C, S};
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
                    const int parts = vertexParts(whole) * (layout == Layout::Halves ? 2 : 1);
                    EXPECT_EQ(solid.parts.size(), static_cast<size_t>(parts));
                    EXPECT_EQ(vertexParts(solid), parts);
                    EXPECT_TRUE(partsHoldTheirOwn(solid));
                    const double expected = drawn.volume * scale * scale * scale;
                    const double within = (layout != Layout::Halves && mayPinch(c) ? PINCH_SHARE : 1e-8) * expected;
                    EXPECT_NEAR(signedVolume(solid), expected, within);

                    const Box box = boxOf(solid), lying = boxOf(whole);
                    if (layout == Layout::Whole) continue;
                    EXPECT_EQ(box.low[2], 0) << "on the bed";
                    const std::vector<ClosedMesh> laid = splitParts(solid);
                    EXPECT_TRUE(onTheBedApart(laid, gap));
                    if (layout == Layout::Upright) {
                        EXPECT_EQ(everyPartHasAFoot(solid), standsUpright(splitParts(whole), laid, scale));
                        continue;
                    }
                    EXPECT_TRUE(everyPartHasAFoot(solid)) << "on a cut face";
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
