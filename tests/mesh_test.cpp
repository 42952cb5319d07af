// The surface mesh without any GL: counts, face order, winding, the zero
// normals where a ring collapses, and the disk rule of the stepped modes.
#include <gtest/gtest.h>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <set>

#include "app/viewer_state.h"
#include "surface/mesh.h"
#include "surface/profile.h"

namespace {

void build(int profile, int mode, int C, int S) {
    viewerState.profile = static_cast<int16_t>(profile);
    viewerState.cylinderMode = static_cast<int16_t>(mode);
    viewerState.cylinders = static_cast<int16_t>(C);
    viewerState.sections = static_cast<int16_t>(S);
    rebuildSurface();
}

int vertexCount(int mode, int C, int S) {
    return mode == 0 ? (C + 1) * S : 2 * C * S + C + 1;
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
    ASSERT_EQ(vertexCount(c.mode, c.C, c.S), c.vertices);
    ASSERT_EQ(viewerState.faceCount, c.faces);

    int largest = -1, blue = 0, red = 0;
    for (int i = 0; i < c.faces; i++) {
        const Face& f = viewerState.faces[i];
        for (int16_t index : f.indices) {
            ASSERT_GE(index, 0) << "face " << i;
            ASSERT_LT(index, c.vertices) << "face " << i;
            if (index > largest) largest = index;
        }
        blue += isBlue(f);
        red += isRed(f);
        // Side faces come first, then the disks.
        EXPECT_EQ(isRed(f), i < 2 * c.C * c.S) << "face " << i;
    }
    EXPECT_EQ(largest, c.vertices - 1) << "every vertex is used";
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

// Recomputes the face order independently of the builders: the scene list
// finds faces by these formulas.
TEST(MeshOrder, FacesFollowTheIndexFormulas) {
    for (int mode = 0; mode < 3; mode++) {
        for (int C : {1, 4, 11}) {
            for (int S : {3, 8}) {
                build(1, mode, C, S);
                SCOPED_TRACE(::testing::Message() << "mode " << mode << " C " << C << " S " << S);
                auto expect = [&](int n, int p, int q, int r) {
                    const int16_t* got = viewerState.faces[n].indices;
                    EXPECT_EQ(got[0], p) << "face " << n;
                    EXPECT_EQ(got[1], q) << "face " << n;
                    EXPECT_EQ(got[2], r) << "face " << n;
                };
                for (int i = 0; i < C; i++) {
                    for (int k = 0; k < S; k++) {
                        int k1 = (k + 1) % S;
                        int b = mode == 0 ? i * S : C + 1 + 2 * i * S;  // left ring
                        int t = b + S;                                    // right ring
                        expect(2 * (i * S + k), b + k, b + k1, t + k);
                        expect(2 * (i * S + k) + 1, t + k, b + k1, t + k1);
                    }
                }
                if (mode == 0) continue;
                for (int k = 0; k < S; k++)
                    expect(2 * C * S + C * S + k, C, C + 1 + 2 * (C - 1) * S + S + k,
                           C + 1 + 2 * (C - 1) * S + S + (k + 1) % S);
            }
        }
    }
}

TEST(MeshOrder, SideNormalsPointAwayFromTheAxis) {
    for (int mode = 0; mode < 3; mode++) {
        build(2, mode, 9, 5);
        for (int i = 0; i < 2 * 9 * 5; i++) {
            const Face& f = viewerState.faces[i];
            if (!isZero(f.normal)) {
                EXPECT_GT(outwardness(f), 0) << "mode " << mode << " face " << i;
            }
        }
    }
}

TEST(MeshGeometry, FrustumRingsLieOnTheProfile) {
    build(3, 0, 6, 5);
    const double da = 6.283185308 / 5;
    for (int j = 0; j <= 6; j++) {
        for (int k = 0; k < 5; k++) {
            const Vertex& v = viewerState.vertices[j * 5 + k];
            double x = 1 - (6 - j) * (2.0 / 6), r = std::sqrt(std::fabs(x));
            EXPECT_EQ(v.x, x);
            EXPECT_EQ(v.y, r * std::cos(k * da)) << j << "," << k;
            EXPECT_EQ(v.z, r * std::sin(k * da)) << j << "," << k;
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
    const double r = ringRadius(-1, 1);
    EXPECT_EQ(r, 1.0);
    for (int k = 0; k < S; k++) {
        EXPECT_EQ(v[2 + k].x, -1.0) << "left ring " << 2 + k;
        EXPECT_EQ(v[S + 2 + k].x, 1.0) << "right ring " << S + 2 + k;
        EXPECT_NEAR(std::hypot(v[2 + k].y, v[2 + k].z), r, 1e-15);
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
// 2's left end (a tie) and cylinder 3's left end (larger).
TEST(MeshStepped, DiskTakesTheLargerRadiusAndTiesGoToTheRight) {
    const int C = 4, S = 6;
    build(1, 1, C, S);
    auto L = [&](int i, int k) { return C + 1 + 2 * i * S + k; };
    auto R = [&](int i, int k) { return C + 1 + 2 * i * S + S + k; };
    struct Disk {
        int boundary;
        bool rightEndOfPrevious;
        double radius;
    } disks[] = {{0, false, 0.625}, {1, true, 0.625}, {2, false, 0.125}, {3, false, 0.625}};
    for (const Disk& d : disks) {
        for (int k = 0; k < S; k++) {
            const Face& f = viewerState.faces[2 * C * S + d.boundary * S + k];
            int k1 = (k + 1) % S;
            SCOPED_TRACE(::testing::Message() << "boundary " << d.boundary << " section " << k);
            EXPECT_EQ(f.indices[0], d.boundary);
            if (d.rightEndOfPrevious) {
                EXPECT_EQ(f.indices[1], R(d.boundary - 1, k));
                EXPECT_EQ(f.indices[2], R(d.boundary - 1, k1));
                EXPECT_GT(f.normal[0], 0);
            } else {
                EXPECT_EQ(f.indices[1], L(d.boundary, k1));
                EXPECT_EQ(f.indices[2], L(d.boundary, k));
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
        build(round % 4, 2, 99, 99);
        EXPECT_EQ(viewerState.faceCount, 29502);
        build(round % 4, 0, 1, 3);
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
        if (round % 2 == 0)
            build(round % 4, round % 3, 99, 99);
        else
            build(round % 4, round % 3, 1 + round % 7, 3 + round % 5);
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
