// revolve against hand-worked solids: closed, wound outward, the S-gon
// volume, the counts of vertices, faces and pieces, no facet that collapses
// in 32-bit floats; and ring vertices computed as the viewer computes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "geometry/closed_mesh.h"
#include "geometry/vertex.h"
#include "geometry/revolve.h"
#include "tests/mesh_checks.h"
#include "geometry/pi.h"

namespace {


RingAngles evenAngles(int S) {
    RingAngles angles;
    for (int k = 0; k < S; k++) {
        angles.cos.push_back(std::cos(2 * PI * k / S));
        angles.sin.push_back(std::sin(2 * PI * k / S));
    }
    return angles;
}

struct RevolveCase {
    std::string name;
    std::vector<Region> regions;
    int S;
    int ringVertices, axisVertices;  // vertices: ringVertices * S + axisVertices
    int trianglesPerSection;
    int parts;
    double volume;  // over the S-gon's share S/2 sin(2 pi / S), at scale 1
};

std::ostream& operator<<(std::ostream& out, const RevolveCase& c) { return out << c.name << ", S " << c.S; }

const Region STAIRCASE = {{0, 0}, {3, 0}, {3, 1}, {2, 1}, {2, 3}, {1, 3}, {1, 2}, {0, 2}};
// The same from another start, points repeated, the last the first again.
const Region STAIRCASE_REPEATS = {{3, 1}, {3, 1}, {2, 1}, {2, 3}, {2, 3}, {2, 3}, {1, 3},
                                  {1, 2}, {0, 2}, {0, 0}, {0, 0}, {3, 0}, {3, 1}};
// Two regions, as the rules give cones that meet at a point: the two tips
// are vertices of their own at the same place.
const std::vector<Region> TIP_TO_TIP = {{{-1, 0}, {0, 0}, {-1, 1}}, {{0, 0}, {1, 0}, {1, 1}}};

class Revolve : public ::testing::TestWithParam<RevolveCase> {};

TEST_P(Revolve, ClosedOutwardWithTheHandWorkedSolid) {
    const RevolveCase& c = GetParam();
    const double scale = 1.5;
    ClosedMesh solid = revolve(c.regions, evenAngles(c.S), scale);

    EXPECT_EQ(solid.vertices.size(), static_cast<size_t>(c.ringVertices * c.S + c.axisVertices));
    EXPECT_EQ(solid.triangles.size(), static_cast<size_t>(3 * c.trianglesPerSection * c.S));
    EXPECT_TRUE(isClosed(solid));
    EXPECT_TRUE(noFlatFacetInFloats(solid));
    EXPECT_EQ(solid.parts.size(), static_cast<size_t>(c.parts));
    EXPECT_EQ(vertexParts(solid), c.parts) << "pieces that share a vertex";
    EXPECT_TRUE(partsHoldTheirOwn(solid));
    const double expected = c.volume * c.S / 2 * std::sin(2 * PI / c.S) * scale * scale * scale;
    EXPECT_NEAR(signedVolume(solid), expected, 1e-12 * expected);
    std::vector<bool> used(solid.vertices.size());
    for (int index : solid.triangles) used[index] = true;
    for (size_t i = 0; i < used.size(); i++) EXPECT_TRUE(used[i]) << "vertex " << i << " lies in no face";
}

INSTANTIATE_TEST_SUITE_P(
    Table, Revolve,
    ::testing::Values(
        // r = 2, h = 3: r^2 h; two caps (S faces each) and a side (2S).
        RevolveCase{"cylinder", {{{0, 0}, {3, 0}, {3, 2}, {0, 2}}}, 7, 2, 2, 4, 1, 12},
        RevolveCase{"cylinder", {{{0, 0}, {3, 0}, {3, 2}, {0, 2}}}, 3, 2, 2, 4, 1, 12},
        // Tip at axial 3: r^2 h / 3; a cap and a fan.
        RevolveCase{"cone", {{{0, 0}, {3, 0}, {0, 2}}}, 7, 1, 2, 2, 1, 4},
        // Radii 1 and 2: h (1 + 2 + 4) / 3.
        RevolveCase{"frustum", {{{0, 0}, {3, 0}, {3, 2}, {0, 1}}}, 5, 2, 2, 4, 1, 7},
        // Radii 1 to 2: (4 - 1) h; four bands off the axis.
        RevolveCase{"tube", {{{0, 1}, {3, 1}, {3, 2}, {0, 2}}}, 7, 4, 0, 8, 1, 9},
        // Radii 2, 3, 1 on [0,1], [1,2], [2,3]: 4 + 9 + 1; a step up and a step down.
        RevolveCase{"staircase", {STAIRCASE}, 7, 6, 2, 12, 1, 14},
        RevolveCase{"staircase, points repeated", {STAIRCASE_REPEATS}, 3, 6, 2, 12, 1, 14},
        RevolveCase{"staircase, points repeated", {STAIRCASE_REPEATS}, 720, 6, 2, 12, 1, 14},
        // (1, 0) lies on the axis between two others: no vertex of its own.
        RevolveCase{"cylinder, a point midway on the axis", {{{0, 0}, {1, 0}, {3, 0}, {3, 2}, {0, 2}}}, 7, 2, 2, 4, 1, 12},
        // A cylinder r = 1 on [0, 2] inside a tube from 2 to 3: 2 + 10.
        RevolveCase{"two regions", {{{0, 0}, {2, 0}, {2, 1}, {0, 1}}, {{0, 2}, {2, 2}, {2, 3}, {0, 3}}}, 7, 6, 2, 12, 2, 12},
        // Two cones of r = 1, h = 1 meeting tip to tip at 0, each with a tip
        // vertex of its own: 2 / 3.
        RevolveCase{"cones tip to tip", TIP_TO_TIP, 7, 2, 4, 4, 2, 2.0 / 3},
        RevolveCase{"cones tip to tip", TIP_TO_TIP, 1000, 2, 4, 4, 2, 2.0 / 3},
        // A cone r = 1, h = 1 less one of r = 1/2 on the same base, its tip
        // a hair (1e-6 of the size 1) short of the outer tip: one piece
        // joined at the base. 1/3 - (1 - 1e-6) / 12.
        RevolveCase{"a cone hollowed to its tip", {{{0, 0.5}, {1, 0}, {0, 1}}}, 7, 2, 2, 4, 1, 0.25 + 1e-6 / 12}));

// Where a region narrows to a point on the axis, the two fans there lie a
// hair apart along the axis, into the region, so that no two vertices of a
// part share a place: what a program that joins vertices by place needs.
// The hair is 1e-6 of the regions' size.
TEST(RevolvePinch, FansApartByAHair) {
    const double e = 1e-6;
    const struct {
        const char* what;
        Region region;
        double volume;  // as in the table above
    } cases[] = {
        // A lens's end: a cone r = 1 on [0, 1] less one r = 1/2 from e.
        {"both neighbours ahead", {{0, 0}, {1, 0.5}, {1, 1}}, 1.0 / 3 - (1 - e) / 12},
        // r = 2 on [-1, 1] less two cones of r = 1 with their tips at -2e
        // and 2e (size 2).
        {"a hole that touches the axis", {{-1, 1}, {0, 0}, {1, 1}, {1, 2}, {-1, 2}}, 8 - 2 * (1 - 2 * e) / 3},
        // A shell's foot: r = 1 on [0, 1] less a cone from e to 1.
        {"one neighbour straight above", {{0, 1}, {0, 0}, {1, 1}}, 1 - (1 - e) / 3},
    };
    const int S = 7;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ClosedMesh solid = revolve({c.region}, evenAngles(S), 1);
        EXPECT_TRUE(isClosed(solid));
        EXPECT_TRUE(noFlatFacetInFloats(solid));
        EXPECT_EQ(solid.parts.size(), 1u);
        EXPECT_EQ(vertexParts(solid), 1);
        const double expected = c.volume * S / 2 * std::sin(2 * PI / S);
        EXPECT_NEAR(signedVolume(solid), expected, 1e-12 * expected);
        std::vector<std::array<float, 3>> places;
        for (const Vertex& v : solid.vertices)
            places.push_back({static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)});
        std::sort(places.begin(), places.end());
        EXPECT_EQ(std::adjacent_find(places.begin(), places.end()), places.end()) << "two vertices at one place";
    }
}

// Half a turn, 0 to pi in S / 2 steps, closed by the region at both ends:
// closed, wound outward, half the whole turn's volume, on z >= 0 with the
// two cut faces, and only those, on z = 0 facing down.
TEST(RevolveHalf, ClosedOnItsCutFaceWithHalfTheVolume) {
    // A C that opens to larger axial positions, monotone only along the
    // radius: rectangles of 3, 3 and 15 in r^2 h.
    const Region C_SHAPE = {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 2}, {3, 2}, {3, 3}, {0, 3}};
    // The triangle (0, 0), (1, 1), (0, 1) that a shell of |x| by two
    // frustums turns, its top edge without a point where its diagonal has
    // one: 2 times its integral of r, 2 (1/2 - 1/6).
    const Region SHELL = {{0.5, 0.5}, {1, 1}, {0, 1}, {0, 0.5}, {0, 0}};
    const struct {
        const char* what;
        std::vector<Region> regions;
        double volume;  // over the S-gon's share, as in the table above
    } cases[] = {
        {"cylinder", {{{0, 0}, {3, 0}, {3, 2}, {0, 2}}}, 12},
        {"cone", {{{0, 0}, {3, 0}, {0, 2}}}, 4},
        {"tube", {{{0, 1}, {3, 1}, {3, 2}, {0, 2}}}, 9},
        {"staircase", {STAIRCASE}, 14},
        {"staircase, points repeated", {STAIRCASE_REPEATS}, 14},
        {"two regions", {{{0, 0}, {2, 0}, {2, 1}, {0, 1}}, {{0, 2}, {2, 2}, {2, 3}, {0, 3}}}, 12},
        {"a C", {C_SHAPE}, 21},
        {"a shell's triangle", {SHELL}, 2.0 / 3},
    };
    for (const auto& c : cases)
        for (int S : {4, 6, 64}) {
            SCOPED_TRACE(::testing::Message() << c.what << ", S " << S);
            RingAngles angles = evenAngles(S);
            angles.cos.resize(S / 2 + 1);
            angles.sin.resize(S / 2 + 1);
            angles.cos[S / 2] = -1, angles.sin[S / 2] = 0;  // pi on the cut plane
            const double scale = 1.5;
            const ClosedMesh half = revolve(c.regions, angles, scale, Turn::Half);
            ASSERT_TRUE(isClosed(half));
            EXPECT_TRUE(noFlatFacetInFloats(half));
            EXPECT_EQ(half.parts.size(), c.regions.size());
            EXPECT_EQ(vertexParts(half), static_cast<int>(c.regions.size()));
            const double expected = c.volume * S / 4 * std::sin(2 * PI / S) * scale * scale * scale;
            EXPECT_NEAR(signedVolume(half), expected, 1e-12 * expected);
            double cut = 0;
            for (size_t t = 0; t < half.triangles.size(); t += 3) {
                const Vertex &a = half.vertices[half.triangles[t]], &b = half.vertices[half.triangles[t + 1]],
                             &d = half.vertices[half.triangles[t + 2]];
                ASSERT_GE(std::min({a.z, b.z, d.z}), 0);
                if (a.z != 0 || b.z != 0 || d.z != 0) continue;
                double n[3];
                faceNormal(a, b, d, n);
                ASSERT_LT(n[2], 0) << "a cut face facing up";
                cut += -n[2] / 2;
            }
            // Both cut faces: twice the region's area, times the scale squared.
            double area = 0;
            for (const Region& r : c.regions)
                for (size_t i = 0; i < r.size(); i++) {
                    const RegionPoint &p = r[i], &q = r[(i + 1) % r.size()];
                    area += (p.axial * q.radius - q.axial * p.radius) / 2;
                }
            EXPECT_NEAR(cut, 2 * area * scale * scale, 1e-12 * area);
        }
}

// What encloses nothing, or has too few angles to turn through, adds nothing.
TEST(RevolveNothing, EmptyMesh) {
    const Region square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    RingAngles mismatched = evenAngles(5);
    mismatched.sin.pop_back();
    struct Case {
        const char* what;
        std::vector<Region> regions;
        RingAngles angles;
    } cases[] = {
        {"no region", {}, evenAngles(5)},
        {"two angles", {square}, evenAngles(2)},
        {"fewer sines than cosines", {square}, mismatched},
        {"two distinct points", {{{0, 1}, {0, 1}, {2, 1}, {0, 1}}}, evenAngles(5)},
        {"all on the axis", {{{0, 0}, {1, 0}, {2, 0}}}, evenAngles(5)},
    };
    for (const Case& c : cases) {
        ClosedMesh solid = revolve(c.regions, c.angles, 2);
        EXPECT_TRUE(solid.vertices.empty()) << c.what;
        EXPECT_TRUE(solid.triangles.empty()) << c.what;
    }
}

// Each vertex is the product radius times angle, then times the scale, in
// that order: for the viewer's solids the same bits as the viewer's own.
TEST(RevolveVertices, EveryRingVertexExactly) {
    const int S = 7;
    const double turn = 6.283185308;  // the viewer's full turn
    RingAngles multiplied, summed;
    double a = 0;
    for (int k = 0; k < S; k++, a += turn / S) {
        multiplied.cos.push_back(std::cos(k * (turn / S)));
        multiplied.sin.push_back(std::sin(k * (turn / S)));
        summed.cos.push_back(std::cos(a));
        summed.sin.push_back(std::sin(a));
    }
    const Region region = {{-1, 0}, {1, 0}, {1, 0.3}, {0.6, 0.7}, {0.2, 1.1}, {-0.2, 0.9}, {-0.6, 0.13}, {-1, 0.35}};
    for (const RingAngles* angles : {&multiplied, &summed})
        for (double scale : {0.1, 2.5, 20.0, 37.3}) {
            SCOPED_TRACE(::testing::Message() << "scale " << scale);
            ClosedMesh solid = revolve({region}, *angles, scale);
            size_t at = 0;
            for (const RegionPoint& p : region) {
                ASSERT_LE(at + (p.radius == 0 ? 1 : S), solid.vertices.size());
                if (p.radius == 0) {
                    const Vertex& v = solid.vertices[at++];
                    EXPECT_EQ(v.x, p.axial * scale);
                    EXPECT_EQ(v.y, 0);
                    EXPECT_EQ(v.z, 0);
                    continue;
                }
                for (int k = 0; k < S; k++) {
                    const Vertex& v = solid.vertices[at++];
                    EXPECT_EQ(v.x, p.axial * scale);
                    EXPECT_EQ(v.y, (p.radius * angles->cos[k]) * scale);
                    EXPECT_EQ(v.z, (p.radius * angles->sin[k]) * scale);
                }
            }
            EXPECT_EQ(at, solid.vertices.size());
        }
}

// Where each of `part`'s items stands in `whole`, read in order: empty
// unless the part keeps them in the whole's order.
template <typename T, typename Same>
std::vector<size_t> placesIn(const std::vector<T>& whole, const std::vector<T>& part, Same same) {
    std::vector<size_t> places;
    size_t at = 0;
    for (const T& item : part) {
        while (at < whole.size() && !same(whole[at], item)) at++;
        if (at == whole.size()) return {};
        places.push_back(at++);
    }
    return places;
}

using Corners = std::array<double, 9>;

std::vector<Corners> faceCorners(const ClosedMesh& mesh) {
    std::vector<Corners> faces;
    for (size_t t = 0; t < mesh.triangles.size(); t += 3) {
        Corners c;
        for (int k = 0; k < 3; k++) {
            const Vertex& v = mesh.vertices[mesh.triangles[t + k]];
            c[3 * k] = v.x, c[3 * k + 1] = v.y, c[3 * k + 2] = v.z;
        }
        faces.push_back(c);
    }
    return faces;
}

// Each part a closed mesh of its own with the vertices and faces of the
// solid that are its, in the solid's order; parts in the order of their
// first faces. Where parts meet at a point, each has the point.
TEST(RevolveSplit, EachPartItsOwnClosedMesh) {
    struct Expected {
        int vertices, triangles;
        double volume;  // as in the table above
    };
    struct Case {
        const char* what;
        std::vector<Region> regions;
        std::vector<Expected> parts;
    } cases[] = {
        {"cylinder: the solid itself", {{{0, 0}, {3, 0}, {3, 2}, {0, 2}}}, {{2 * 7 + 2, 4 * 7, 12}}},
        // Each a cap and a fan; the tip, one vertex of the solid, goes to both.
        {"cones tip to tip", TIP_TO_TIP, {{7 + 2, 2 * 7, 1.0 / 3}, {7 + 2, 2 * 7, 1.0 / 3}}},
        {"cylinder inside a tube", {{{0, 0}, {2, 0}, {2, 1}, {0, 1}}, {{0, 2}, {2, 2}, {2, 3}, {0, 3}}},
         {{2 * 7 + 2, 4 * 7, 2}, {4 * 7, 8 * 7, 10}}},
    };
    const int S = 7;
    const double share = S / 2.0 * std::sin(2 * PI / S);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ClosedMesh solid = revolve(c.regions, evenAngles(S), 1);
        const std::vector<ClosedMesh> parts = splitParts(solid);
        ASSERT_EQ(parts.size(), c.parts.size());
        const std::vector<Corners> faces = faceCorners(solid);
        std::vector<bool> taken(faces.size());
        size_t first = 0;
        for (size_t p = 0; p < parts.size(); p++) {
            SCOPED_TRACE(::testing::Message() << "part " << p + 1);
            const ClosedMesh& part = parts[p];
            EXPECT_EQ(part.vertices.size(), static_cast<size_t>(c.parts[p].vertices));
            EXPECT_EQ(part.triangles.size(), static_cast<size_t>(3 * c.parts[p].triangles));
            EXPECT_TRUE(isClosed(part));
            EXPECT_EQ(vertexParts(part), 1);
            EXPECT_NEAR(signedVolume(part), c.parts[p].volume * share, 1e-12);
            auto same = [](const Vertex& a, const Vertex& b) { return a.x == b.x && a.y == b.y && a.z == b.z; };
            const std::vector<size_t> vertices = placesIn(solid.vertices, part.vertices, same);
            EXPECT_EQ(vertices.size(), part.vertices.size()) << "vertices out of the solid's order";
            const std::vector<size_t> own = placesIn(faces, faceCorners(part), std::equal_to<Corners>());
            ASSERT_EQ(own.size(), part.triangles.size() / 3) << "faces out of the solid's order";
            EXPECT_TRUE(p == 0 || own[0] > first) << "parts out of the order of their first faces";
            first = own[0];
            for (size_t f : own) {
                EXPECT_FALSE(taken[f]) << "face " << f << " in two parts";
                taken[f] = true;
            }
        }
        EXPECT_EQ(std::count(taken.begin(), taken.end(), false), 0) << "faces in no part";
    }
}

}  // namespace
