// The surface mesh without any GL: counts, face order, winding, the zero
// normals where a ring collapses, and the disk rule of the stepped modes.
#include <gtest/gtest.h>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <set>
#include <vector>

#include "app/viewer_state.h"
#include "geometry/catalogue.h"
#include "surface/mesh.h"
#include "surface/profile.h"
#include "tests/setting.h"
#include "geometry/pi.h"

namespace {


void build(int profile, int mode, int C, int S) {
    useSetting(profile, mode, C, S);
    rebuildSurface();
}

bool isZero(const double n[3]) {
    return n[0] == 0 && n[1] == 0 && n[2] == 0;
}

std::set<int> zeroNormalFaces() {
    std::set<int> zero;
    for (int i = 0; i < viewerState.faceCount; i++)
        if (isZero(viewerState.faces[i].normal)) zero.insert(i);
    return zero;
}

std::set<int> range(int from, int to) {
    std::set<int> s;
    for (int i = from; i < to; i++) s.insert(i);
    return s;
}

// The side of a face as seen from the axis: > 0 when the normal points away.
double outwardness(const Face& f) {
    const Vertex* v = viewerState.vertices;
    double cy = 0, cz = 0;
    for (int16_t i : f.indices) {
        cy += v[i].y;
        cz += v[i].z;
    }
    return f.normal[1] * cy + f.normal[2] * cz;
}

bool isRed(const Face& f) { return f.color[0] == 1 && f.color[1] == 0 && f.color[2] == 0; }
bool isBlue(const Face& f) { return f.color[0] == 0 && f.color[1] == 0 && f.color[2] == 1; }

struct CountCase {
    int profile, mode, C, S;
    int vertices, faces, blue;
};

std::ostream& operator<<(std::ostream& out, const CountCase& c) {
    return out << "kind " << c.profile << " mode " << c.mode << " C " << c.C << " S " << c.S;
}

class MeshCounts : public ::testing::TestWithParam<CountCase> {};

TEST_P(MeshCounts, SizesIndicesAndColours) {
    const CountCase& c = GetParam();
    build(c.profile, c.mode, c.C, c.S);
    ASSERT_EQ(viewerState.faceCount, c.faces);

    // The faces use each vertex of [0, vertices) and no other: read from
    // the mesh, not from a formula for its size.
    std::set<int> used;
    int blue = 0, red = 0;
    for (int i = 0; i < c.faces; i++) {
        const Face& f = viewerState.faces[i];
        used.insert(f.indices, f.indices + 3);
        blue += isBlue(f);
        red += isRed(f);
        // Side faces come first, then the disks.
        EXPECT_EQ(isRed(f), i < c.faces - c.blue) << "face " << i;
    }
    EXPECT_EQ(used, range(0, c.vertices));
    EXPECT_EQ(blue, c.blue);
    EXPECT_EQ(red + blue, c.faces);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MeshCounts,
    ::testing::Values(
        CountCase{0, 0, 10, 7, 77, 140, 0},            // start-up
        CountCase{0, 1, 10, 7, 151, 217, 77},
        CountCase{0, 2, 10, 7, 151, 217, 77},
        CountCase{1, 0, 1, 3, 6, 6, 0},
        CountCase{3, 1, 1, 3, 8, 12, 6},
        CountCase{2, 0, 99, 99, 9900, 19602, 0},
        CountCase{2, 1, 99, 99, 19702, 29502, 9900},   // the largest mesh
        CountCase{0, 2, 99, 99, 19702, 29502, 9900},
        CountCase{1, 2, 37, 3, 260, 336, 114}));

// The section of a corner's angle, or -1 when it lies between sections.
int sectionOf(const Vertex& v, int S) {
    double at = std::atan2(v.z, v.y) / (2 * PI) * S;
    if (at < -0.5) at += S;  // atan2 runs from -pi
    double nearest = std::round(at);
    return std::fabs(at - nearest) < 1e-7 ? static_cast<int>(nearest) % S : -1;
}

// The face order the scene list indexes by, checked by where each face lies
// rather than by vertex numbers: face 2 (i S + k) has two corners on
// cylinder i's left end, face 2 (i S + k) + 1 two on its right end, both
// over section k; stepped, the disk 2 C S + i S + k lies at boundary i,
// section k, up to i = C, the closing disk at x = 1. A corner at radius 0
// has no angle: there only its x is checked.
TEST(MeshOrder, FacesFollowTheIndexFormulas) {
    for (int mode = 0; mode < ruleCount; mode++) {
        const bool stepped = rules[mode].kind == RuleKind::Steps;
        for (int C : {1, 4, 11}) {
            for (int S : {3, 8}) {
                build(1, mode, C, S);
                SCOPED_TRACE(::testing::Message() << "mode " << mode << " C " << C << " S " << S);
                auto corner = [&](int n, int m) -> const Vertex& {
                    return viewerState.vertices[viewerState.faces[n].indices[m]];
                };
                auto radius = [&](int n, int m) { return std::hypot(corner(n, m).y, corner(n, m).z); };
                auto expectCorner = [&](int n, int m, double x, int k) {
                    EXPECT_NEAR(corner(n, m).x, x, 1e-12) << "face " << n << " corner " << m;
                    if (radius(n, m) > 1e-12) {
                        EXPECT_EQ(sectionOf(corner(n, m), S), k % S) << "face " << n << " corner " << m;
                    }
                };
                auto end = [&](int i) { return -1 + 2.0 * i / C; };
                for (int i = 0; i < C; i++) {
                    for (int k = 0; k < S; k++) {
                        const int n = 2 * (i * S + k);
                        expectCorner(n, 0, end(i), k);
                        expectCorner(n, 1, end(i), k + 1);
                        expectCorner(n, 2, end(i + 1), k);
                        expectCorner(n + 1, 0, end(i + 1), k);
                        expectCorner(n + 1, 1, end(i), k + 1);
                        expectCorner(n + 1, 2, end(i + 1), k + 1);
                        // Stepped, all on cylinder i's one radius, no neighbour's.
                        if (stepped)
                            for (int m = 0; m < 3; m++) {
                                EXPECT_DOUBLE_EQ(radius(n, m), radius(n, 0)) << "face " << n;
                                EXPECT_DOUBLE_EQ(radius(n + 1, m), radius(n, 0)) << "face " << n + 1;
                            }
                    }
                }
                if (!stepped) continue;
                for (int i = 0; i <= C; i++) {
                    for (int k = 0; k < S; k++) {
                        const int n = 2 * C * S + i * S + k;
                        const Vertex& centre = corner(n, 0);
                        EXPECT_NEAR(centre.x, end(i), 1e-12) << "face " << n;
                        EXPECT_EQ(centre.y, 0) << "face " << n;
                        EXPECT_EQ(centre.z, 0) << "face " << n;
                        // The rim's two corners, in the order the disk's winding
                        // takes (DiskTakesTheLargerRadius checks which).
                        int a = sectionOf(corner(n, 1), S), b = sectionOf(corner(n, 2), S), k1 = (k + 1) % S;
                        if (radius(n, 1) > 1e-12) {
                            EXPECT_TRUE((a == k && b == k1) || (a == k1 && b == k))
                                << "face " << n << ": sections " << a << ", " << b;
                        }
                        EXPECT_NEAR(corner(n, 1).x, end(i), 1e-12) << "face " << n;
                        EXPECT_NEAR(corner(n, 2).x, end(i), 1e-12) << "face " << n;
                    }
                }
            }
        }
    }
}

// The two smallest layouts, every face worked out by hand. Frustums: ring 0
// at x = -1 is vertices 0..2, ring 1 at x = 1 is 3..5. Stepped: the axis
// points 0 (x = -1) and 1 (x = 1), then the left ring 2..4, the right ring 5..7.
TEST(MeshOrder, OneCylinderThreeSectionsByHand) {
    const struct {
        int profile, mode;
        std::vector<int> ringStarts;
        std::vector<std::array<int, 3>> faces;
    } layouts[] = {
        {1, 0, {0, 3}, {{0, 1, 3}, {3, 1, 4}, {1, 2, 4}, {4, 2, 5}, {2, 0, 5}, {5, 0, 3}}},
        {3, 1, {2, 5},
         {{2, 3, 5}, {5, 3, 6}, {3, 4, 6}, {6, 4, 7}, {4, 2, 7}, {7, 2, 5},  // sides
          {0, 3, 2}, {0, 4, 3}, {0, 2, 4},                                   // the disk at -1, facing -x
          {1, 5, 6}, {1, 6, 7}, {1, 7, 5}}},                                 // the closing disk, facing +x
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(::testing::Message() << "mode " << layout.mode);
        build(layout.profile, layout.mode, 1, 3);
        for (int j = 0; j < 2; j++) EXPECT_EQ(ringStart(j), layout.ringStarts[j]) << "ring " << j;
        ASSERT_EQ(viewerState.faceCount, static_cast<int>(layout.faces.size()));
        for (int n = 0; n < viewerState.faceCount; n++) {
            const int16_t* got = viewerState.faces[n].indices;
            EXPECT_EQ((std::array<int, 3>{got[0], got[1], got[2]}), layout.faces[n]) << "face " << n;
        }
    }
}

TEST(MeshOrder, SideNormalsPointAwayFromTheAxis) {
    for (int mode = 0; mode < ruleCount; mode++) {
        build(2, mode, 9, 5);
        for (int i = 0; i < 2 * 9 * 5; i++) {
            const Face& f = viewerState.faces[i];
            if (!isZero(f.normal)) {
                EXPECT_GT(outwardness(f), 0) << "mode " << mode << " face " << i;
            }
        }
    }
}

// sqrt(|x|) over six frustums and five sections, worked out by hand: the
// rings at x = -1, -2/3, ..., 1, section k at k fifths of the viewer's full
// turn, 6.283185308, a hair over 2 pi.
TEST(MeshGeometry, FrustumRingsLieOnTheProfile) {
    build(3, 0, 6, 5);
    const double x[7] = {-1, -2.0 / 3, -1.0 / 3, 0, 1.0 / 3, 2.0 / 3, 1};
    const double r[7] = {1, 0.816496580927726, 0.577350269189626, 0, 0.577350269189626, 0.816496580927726, 1};
    for (int j = 0; j <= 6; j++) {
        for (int k = 0; k < 5; k++) {
            const Vertex& v = viewerState.vertices[j * 5 + k];
            const double a = k * 6.283185308 / 5;
            EXPECT_NEAR(v.x, x[j], 1e-15) << j << "," << k;
            EXPECT_NEAR(v.y, r[j] * std::cos(a), 1e-15) << j << "," << k;
            EXPECT_NEAR(v.z, r[j] * std::sin(a), 1e-15) << j << "," << k;
        }
    }
    EXPECT_EQ(viewerState.vertices[6 * 5].x, 1.0) << "the last ring is at exactly 1";
}

struct ZeroCase {
    const char* what;
    int profile, mode, C, S;
    std::set<int> (*expected)(int S);
};

std::ostream& operator<<(std::ostream& out, const ZeroCase& c) {
    return out << c.what;
}

class ZeroNormals : public ::testing::TestWithParam<ZeroCase> {};

TEST_P(ZeroNormals, ExactlyWhereARingCollapses) {
    const ZeroCase& c = GetParam();
    build(c.profile, c.mode, c.C, c.S);
    EXPECT_EQ(zeroNormalFaces(), c.expected(c.S)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, ZeroNormals,
    ::testing::Values(
        // Ring 5 of the start-up mesh sits at x = 0 with radius 0.
        ZeroCase{"|x| ring 5", 0, 0, 10, 7,
                 [](int S) {
                     std::set<int> s;
                     for (int k = 0; k < S; k++) {
                         s.insert(2 * (4 * S + k) + 1);
                         s.insert(2 * (5 * S + k));
                     }
                     return s;
                 }},
        // Both ends narrow to a point.
        ZeroCase{"sqrt(|1-x*x|) ends", 2, 0, 10, 7,
                 [](int S) {
                     std::set<int> s;
                     for (int k = 0; k < S; k++) {
                         s.insert(2 * k);
                         s.insert(2 * (9 * S + k) + 1);
                     }
                     return s;
                 }},
        // Cylinders 3 and 4 touch x = 0; the disk between them is cylinder 4's.
        ZeroCase{"|x| minimum C=8", 0, 2, 8, 6,
                 [](int S) {
                     std::set<int> s = range(6 * S, 10 * S);
                     for (int i : range(20 * S, 21 * S)) s.insert(i);
                     return s;
                 }},
        ZeroCase{"x*x frustums, odd C", 1, 0, 7, 4, [](int) { return std::set<int>(); }}));

TEST(MeshProfile, Values) {
    struct Case {
        int profile;
        double x, f;
    } cases[] = {
        {0, -0.5, 0.5}, {0, 0.25, 0.25}, {1, -0.5, 0.25}, {1, 1.0, 1.0},
        {2, 0.6, 0.8},  {2, -1.0, 0.0},  {2, 1.0, 0.0},   {2, 0.0, 1.0},
        {2, 1.5, -2.5}, {2, -2.0, -6.0},                  // outside [-1, 1]: 2 - 2x^2
        {3, -0.25, 0.5}, {3, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        viewerState.profile = static_cast<int16_t>(c.profile);
        EXPECT_DOUBLE_EQ(profileValue(c.x), c.f) << "kind " << c.profile << " at " << c.x;
    }
}

// The rings' x is a running sum; with 11 cylinders it ends a hair above 1,
// where kind 2 takes its outer branch and stays a hair below 0.
TEST(MeshProfile, RunningSumEndsPastOneForElevenCylinders) {
    build(2, 2, 11, 4);
    const Vertex& last = viewerState.vertices[11 + 1 + 2 * 10 * 4 + 4];
    EXPECT_GT(last.x, 1.0);
    EXPECT_LT(last.x, 1.0 + 1e-14);
    double f = profileValue(last.x);
    EXPECT_LT(f, 0.0);
    EXPECT_GT(f, -1e-13);
}

TEST(MeshStepped, OneCylinderLayout) {
    const int S = 5;
    build(3, 1, 1, S);
    const Vertex* v = viewerState.vertices;
    EXPECT_EQ(v[0].x, -1.0);
    EXPECT_EQ(v[1].x, 1.0);
    EXPECT_EQ(v[0].y, 0.0);
    EXPECT_EQ(v[1].z, 0.0);
    // The mean of sqrt(1) and sqrt(1).
    EXPECT_EQ(ringRadius(-1, 1), 1.0);
    for (int k = 0; k < S; k++) {
        EXPECT_EQ(v[2 + k].x, -1.0) << "left ring " << 2 + k;
        EXPECT_EQ(v[S + 2 + k].x, 1.0) << "right ring " << S + 2 + k;
        EXPECT_NEAR(std::hypot(v[2 + k].y, v[2 + k].z), 1.0, 1e-15);
    }
    for (int n = 2 * S; n < 3 * S; n++) {
        EXPECT_EQ(viewerState.faces[n].indices[0], 0) << "cap at -1, face " << n;
        EXPECT_LT(viewerState.faces[n].normal[0], 0) << "cap faces -x, face " << n;
    }
    for (int n = 3 * S; n < 4 * S; n++) {
        EXPECT_EQ(viewerState.faces[n].indices[0], 1) << "closing disk, face " << n;
        EXPECT_GT(viewerState.faces[n].normal[0], 0) << "closing disk faces +x, face " << n;
    }
}

// x*x centered over four cylinders has radii 0.625, 0.125, 0.125, 0.625: the
// disks at boundaries 1, 2, 3 are cylinder 0's right end (larger), cylinder
// 2's left end (a tie) and cylinder 3's left end (larger). After the 5 axis
// points, cylinder i's left ring starts at 5 + 12 i, its right ring 6 later.
TEST(MeshStepped, DiskTakesTheLargerRadiusAndTiesGoToTheRight) {
    const int C = 4, S = 6;
    build(1, 1, C, S);
    struct Disk {
        int boundary;
        bool rightEndOfPrevious;
        double radius;
        int rim;  // the first vertex of the ring the disk's rim lies on
    } disks[] = {{0, false, 0.625, 5}, {1, true, 0.625, 11}, {2, false, 0.125, 29}, {3, false, 0.625, 41}};
    for (const Disk& d : disks) {
        for (int k = 0; k < S; k++) {
            const Face& f = viewerState.faces[2 * C * S + d.boundary * S + k];
            int k1 = (k + 1) % S;
            SCOPED_TRACE(::testing::Message() << "boundary " << d.boundary << " section " << k);
            EXPECT_EQ(f.indices[0], d.boundary);
            if (d.rightEndOfPrevious) {
                EXPECT_EQ(f.indices[1], d.rim + k);
                EXPECT_EQ(f.indices[2], d.rim + k1);
                EXPECT_GT(f.normal[0], 0);
            } else {
                EXPECT_EQ(f.indices[1], d.rim + k1);
                EXPECT_EQ(f.indices[2], d.rim + k);
                EXPECT_LT(f.normal[0], 0);
            }
            const Vertex& rim = viewerState.vertices[f.indices[1]];
            EXPECT_DOUBLE_EQ(std::hypot(rim.y, rim.z), d.radius);
        }
    }
}

TEST(MeshStepped, MinimumTakesTheSmallerEnd) {
    viewerState.profile = 1;
    viewerState.cylinderMode = 2;
    EXPECT_EQ(ringRadius(-1.0, -0.5), 0.25);
    EXPECT_EQ(ringRadius(0.5, 1.0), 0.25);
    viewerState.cylinderMode = 1;
    EXPECT_EQ(ringRadius(0.5, 1.0), 0.625);
}

TEST(MeshRebuild, ReplacesBothArraysForEveryChange) {
    // Alternate the largest and smallest meshes; the sanitizer build catches
    // any write past an array sized for the previous settings.
    for (int round = 0; round < 3; round++) {
        build(round % profileCount, 2, 99, 99);
        EXPECT_EQ(viewerState.faceCount, 29502);
        build(round % profileCount, 0, 1, 3);
        EXPECT_EQ(viewerState.faceCount, 6);
    }
}

#if !defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator keeps its own books, so these two run only in
// the plain build.

// What the process has taken from the system for its heap.
size_t heapFromSystem() {
    struct mallinfo2 m = mallinfo2();
    return m.arena + m.hblkhd;
}

TEST(MeshRebuild, HeapStaysFlatOverTenThousandRebuilds) {
    auto alternate = [](int round) {
        const int profile = round % profileCount, mode = round % ruleCount;
        if (round % 2 == 0)
            build(profile, mode, 99, 99);
        else
            build(profile, mode, 1 + round % 7, 3 + round % 5);
    };
    size_t settled = 0, later = 0;
    for (int round = 0; round < 10000; round++) {
        alternate(round);
        size_t& high = round < 10 ? settled : later;
        high = std::max(high, heapFromSystem());
    }
    EXPECT_LE(later, settled) << "the heap grew after the first ten rebuilds";
}

TEST(MeshRebuildDeathTest, FailedAllocationExitsWithMinusOne) {
    EXPECT_EXIT(
        {
            build(0, 0, 1, 3);
            // Leave the process a quarter megabyte of address space: far
            // less than the 99 x 99 stepped arrays need.
            unsigned long pages = 0;
            FILE* statm = std::fopen("/proc/self/statm", "r");
            if (statm == nullptr || std::fscanf(statm, "%lu", &pages) != 1) std::_Exit(3);
            std::fclose(statm);
            rlimit limit{};
            limit.rlim_cur = limit.rlim_max = pages * 4096 + (256 << 10);
            if (setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(4);
            build(0, 1, 99, 99);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(255), "");
}
#endif

}  // namespace
