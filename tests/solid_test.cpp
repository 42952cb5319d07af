// velmora-solid's numbers and solids, without GL: the volumes against the
// exact integrals and hand-computed sums, the error order of the stepped
// rules, the closed solid (edges, winding, volume, parts, no facet of zero
// area in 32-bit floats, vertices where the viewer has them), and the three
// file formats read back.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/viewer_state.h"
#include "surface/catalogue.h"
#include "tool/volumes.h"
#include "tool/writers.h"
#include "surface/mesh.h"
#include "surface/closed_mesh.h"
#include "tests/mesh_checks.h"
#include "tests/setting.h"

namespace {

const double PI = 3.14159265358979323846;

// The drawn solid's sections are regular S-gons of the ring's radius, with
// the area S/2 sin(2 pi/S) r^2: worked out below for S = 3, 4, 5 and 7.
const double SIN_2PI_7 = 0.781831482468030;

struct VolumeCase {
    int profile, mode, C, S;
    double diskSum, drawnSolid, integral, errorPercent;  // worked out by hand
};

std::ostream& operator<<(std::ostream& out, const VolumeCase& c) {
    return out << "kind " << c.profile << " mode " << c.mode << " C " << c.C << " S " << c.S;
}

class SolidVolumes : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(SolidVolumes, DiskSumDrawnSolidAndIntegral) {
    const VolumeCase& c = GetParam();
    useSetting(c.profile, c.mode, c.C, c.S);
    Volumes v = computeVolumes();
    EXPECT_NEAR(v.diskSum, c.diskSum, 1e-12 * c.diskSum + 1e-15);
    EXPECT_NEAR(v.drawnSolid, c.drawnSolid, 1e-12);
    EXPECT_DOUBLE_EQ(v.integral, c.integral);
    EXPECT_NEAR(errorPercent(v.diskSum, v.integral), c.errorPercent, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SolidVolumes,
    ::testing::Values(
        // One cylinder from -1 to 1, h = 2: frustums pi h (r0^2 + r0 r1 + r1^2) / 3, stepped pi r^2 h;
        // drawn, a prism of height 2 on the S-gon of radius 1, S sin(2 pi/S).
        VolumeCase{0, 0, 1, 7, 2 * PI * 3 / 3, 7 * SIN_2PI_7, 2 * PI / 3, 200},  // |x|: r0 = r1 = 1
        VolumeCase{0, 1, 1, 7, 2 * PI, 7 * SIN_2PI_7, 2 * PI / 3, 200},          // mean of 1 and 1
        VolumeCase{3, 2, 1, 3, 2 * PI, 1.5 * std::sqrt(3.0), PI, 100},           // sqrt(|x|): min of 1 and 1
        VolumeCase{1, 1, 1, 5, 2 * PI, 4.75528258147577, 2 * PI / 5, 400},       // x*x; 5 sin(72 deg)
        VolumeCase{2, 0, 1, 7, 0, 0, 4 * PI / 3, -100},                          // a circle's ends: all 0
        VolumeCase{2, 1, 1, 99, 0, 0, 4 * PI / 3, -100},
        VolumeCase{0, 2, 2, 7, 0, 0, 2 * PI / 3, -100},                          // min(1, 0) and min(0, 1)
        VolumeCase{3, 2, 2, 7, 0, 0, PI, -100},
        VolumeCase{2, 2, 2, 7, 0, 0, 4 * PI / 3, -100},
        // |x| with frustums at an even count is exact: drawn, two pyramids of height 1 on the
        // heptagon, 2/3 (7/2) sin(2 pi/7). Centred, two halves of radius 1/2: prisms of height 1.
        VolumeCase{0, 0, 2, 7, 2 * PI / 3, 7.0 / 3 * SIN_2PI_7, 2 * PI / 3, 0},
        VolumeCase{0, 1, 2, 7, 2 * PI * 0.25 * 1, 7.0 / 4 * SIN_2PI_7, 2 * PI / 3, -25},
        // x*x, two frustums from 1 to 0 to 1: 2 pi (1 + 0 + 0) / 3; drawn, two pyramids of
        // height 1 on the square of area 2.
        VolumeCase{1, 0, 2, 4, 2 * PI / 3, 4.0 / 3, 2 * PI / 5, 200.0 / 3}));

// The class's table: the sum converges to the integral, the minimum rule to
// first order (doubling C halves the error) and the centred rule to second
// (nearly a quarter; the square root's ends hold it a little below 4), for
// the half circle sqrt(|1-x*x|), whose square is smooth.
TEST(SolidVolumes, ErrorOrderOfTheSteppedRules) {
    auto error = [](int mode, int C) {
        useSetting(2, mode, C, 7);
        return std::fabs(computeVolumes().diskSum - 4 * PI / 3);
    };
    for (int C : {12, 24}) {
        SCOPED_TRACE(C);
        EXPECT_NEAR(error(2, C) / error(2, 2 * C), 2.0, 0.1) << "minimum";
        EXPECT_NEAR(error(1, C) / error(1, 2 * C), 3.75, 0.3) << "centred";
        EXPECT_LT(error(1, C), error(2, C) / 4);
    }
    for (int mode = 0; mode < cylinderModeCount; mode++)
        EXPECT_LT(error(mode, 99), error(mode, 12) / 5) << "mode " << mode;
}

struct Setting {
    int profile, mode, C, S;
    int parts;  // -1: not checked
};

std::ostream& operator<<(std::ostream& out, const Setting& c) {
    return out << "kind " << c.profile << " mode " << c.mode << " C " << c.C << " S " << c.S;
}

class ClosedSolid : public ::testing::TestWithParam<Setting> {};

TEST_P(ClosedSolid, ClosedOutwardWithTheDrawnVolume) {
    const Setting& c = GetParam();
    useSetting(c.profile, c.mode, c.C, c.S);
    const double scale = 20;
    ClosedMesh solid = buildClosedMesh(scale);
    Volumes v = computeVolumes();
    if (v.diskSum == 0) {
        EXPECT_TRUE(solid.triangles.empty());
        return;
    }
    ASSERT_FALSE(solid.triangles.empty());
    EXPECT_TRUE(isClosed(solid));
    EXPECT_TRUE(noFlatFacetInFloats(solid));
    // Positive: the faces are wound counter-clockwise seen from outside.
    EXPECT_NEAR(signedVolume(solid), v.drawnSolid * scale * scale * scale, 1e-9 * signedVolume(solid));
    if (c.parts >= 0) {
        EXPECT_EQ(countParts(solid), c.parts);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClosedSolid,
    ::testing::Values(
        Setting{0, 0, 10, 7, 2},   // |x| frustums at an even count: two cones touching at the origin
        Setting{0, 0, 11, 7, 1},
        Setting{0, 1, 10, 7, 1},   // centred: the two slices beside 0 share one ring
        Setting{0, 2, 8, 7, 2},    // minimum: cylinders 3 and 4 are 0, a gap between two parts
        Setting{0, 2, 1, 3, 1},
        Setting{1, 0, 1, 3, 1},
        Setting{1, 1, 1, 3, 1},
        Setting{2, 0, 1, 7, -1},   // empty in every mode
        Setting{2, 1, 1, 7, -1},
        Setting{2, 2, 2, 7, -1},
        Setting{2, 0, 11, 3, 1},   // the last ring a hair past 1: 2 - 2x^2 a hair below 0
        Setting{2, 2, 7, 5, 1},    // the last cylinder's radius sqrt(4e-16): rounding, not a needle
        Setting{3, 0, 6, 7, 2},
        Setting{3, 1, 98, 3, 1},
        Setting{3, 2, 99, 99, 1},
        Setting{1, 2, 98, 99, 2},
        Setting{0, 1, 99, 99, 1},
        Setting{2, 1, 99, 3, 1}));

// Every setting the viewer can show, at a small and a large section count.
TEST(ClosedSolidEverySetting, ClosedAndNoFlatFacet) {
    for (int profile = 0; profile < profileCount; profile++)
        for (int mode = 0; mode < cylinderModeCount; mode++)
            for (int C = 1; C <= 99; C++)
                for (int S : {3, 40}) {
                    useSetting(profile, mode, C, S);
                    ClosedMesh solid = buildClosedMesh(20);
                    SCOPED_TRACE(::testing::Message() << "kind " << profile << " mode " << mode << " C " << C << " S " << S);
                    ASSERT_TRUE(isClosed(solid));
                    ASSERT_TRUE(noFlatFacetInFloats(solid));
                    ASSERT_GE(signedVolume(solid), 0);
                }
}

// Each ring vertex of the solid is one of the viewer's vertices, times the
// scale; the only others lie on the axis.
TEST(ClosedSolidVertices, LieWhereTheViewerDrawsThem) {
    for (int mode = 0; mode < cylinderModeCount; mode++) {
        useSetting(0, mode, 10, 7);
        const double scale = 2.5;
        ClosedMesh solid = buildClosedMesh(scale);
        const int count = cylinderModes[mode].kind == SliceKind::Steps ? 151 : 77;  // as in the mesh test's table
        std::map<std::pair<double, double>, std::vector<double>> viewer;  // (y, z) -> x values
        for (int i = 0; i < count; i++) {
            const Vertex& v = viewerState.vertices[i];
            viewer[{v.y * scale, v.z * scale}].push_back(v.x * scale);
        }
        int onRings = 0;
        for (const Vertex& p : solid.vertices) {
            if (p.y == 0 && p.z == 0) continue;  // an axis vertex
            onRings++;
            auto found = viewer.find({p.y, p.z});
            ASSERT_NE(found, viewer.end()) << "mode " << mode << ": (" << p.x << ", " << p.y << ", " << p.z << ")";
            bool sameX = false;
            for (double x : found->second) sameX = sameX || std::fabs(x - p.x) < 1e-12;
            EXPECT_TRUE(sameX) << "mode " << mode << ": x " << p.x;
        }
        EXPECT_GT(onRings, 7 * 8) << "mode " << mode;
    }
}

// The three formats read back: the same facets, the same volume.
std::string written(const ClosedMesh& solid, Format format) {
    std::FILE* f = std::tmpfile();
    EXPECT_TRUE(writeSolid(f, solid, format, "velmora-solid test"));
    std::string bytes;
    std::rewind(f);
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
    std::fclose(f);
    return bytes;
}

float floatAt(const std::string& bytes, size_t at) {
    float f;
    std::memcpy(&f, bytes.data() + at, 4);
    return f;
}

double volumeOf(const std::vector<std::array<double, 9>>& facets) {
    ClosedMesh s;
    for (const auto& f : facets)
        for (int k = 0; k < 3; k++) {
            s.vertices.push_back({f[3 * k], f[3 * k + 1], f[3 * k + 2]});
            s.triangles.push_back(static_cast<int>(s.vertices.size()) - 1);
        }
    return signedVolume(s);
}

TEST(SolidFiles, ReadBackInEveryFormat) {
    useSetting(3, 1, 9, 7);
    ClosedMesh solid = buildClosedMesh(20);
    const double volume = signedVolume(solid);
    const size_t facets = solid.triangles.size() / 3;

    std::string binary = written(solid, Format::BinaryStl);
    ASSERT_EQ(binary.size(), 84 + 50 * facets);
    EXPECT_EQ(binary.substr(0, 18), "velmora-solid test");
    EXPECT_NE(binary.substr(0, 5), "solid") << "a binary STL must not read as ASCII";
    uint32_t count;
    std::memcpy(&count, binary.data() + 80, 4);
    EXPECT_EQ(count, facets);
    std::vector<std::array<double, 9>> fromBinary;
    for (size_t t = 0; t < facets; t++) {
        size_t at = 84 + 50 * t;
        std::array<double, 9> f;
        for (int i = 0; i < 9; i++) f[i] = floatAt(binary, at + 12 + 4 * i);
        fromBinary.push_back(f);
        // The stored normal is the face's unit normal: (b - a) x (c - a) for
        // the corners a, b, c, made unit.
        double n[3], u[3], w[3];
        for (int i = 0; i < 3; i++) {
            n[i] = floatAt(binary, at + 4 * i);
            u[i] = f[3 + i] - f[i];
            w[i] = f[6 + i] - f[i];
        }
        const double m[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
        double length = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
        EXPECT_NEAR(std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]), 1, 1e-6) << "facet " << t;
        for (int i = 0; i < 3; i++) EXPECT_NEAR(n[i], m[i] / length, 1e-3) << "facet " << t;
    }
    EXPECT_NEAR(volumeOf(fromBinary), volume, 1e-6 * volume);

    std::istringstream ascii(written(solid, Format::AsciiStl));
    std::string word, first;
    std::getline(ascii, first);
    EXPECT_EQ(first, "solid velmora-solid test");
    std::vector<std::array<double, 9>> fromAscii;
    std::array<double, 9> f{};
    int corner = 0;
    std::string last;
    while (ascii >> word) {
        if (word == "vertex") {
            ascii >> f[3 * corner] >> f[3 * corner + 1] >> f[3 * corner + 2];
            if (++corner == 3) fromAscii.push_back(f), corner = 0;
        }
        last = word;
    }
    EXPECT_EQ(fromAscii.size(), facets);
    EXPECT_EQ(last, "test") << "ends with endsolid and the name";
    EXPECT_NEAR(volumeOf(fromAscii), volume, 1e-9 * volume);

    std::istringstream obj(written(solid, Format::Obj));
    ClosedMesh fromObj;
    std::string line;
    while (std::getline(obj, line)) {
        std::istringstream in(line);
        in >> word;
        if (word == "v") {
            Vertex v;
            in >> v.x >> v.y >> v.z;
            fromObj.vertices.push_back(v);
        } else if (word == "f") {
            for (int k = 0; k < 3; k++) {
                int index;
                in >> index;
                fromObj.triangles.push_back(index - 1);  // 1-based
            }
        }
    }
    EXPECT_EQ(fromObj.vertices.size(), solid.vertices.size()) << "shared vertices";
    EXPECT_EQ(fromObj.triangles, solid.triangles);
    EXPECT_NEAR(signedVolume(fromObj), volume, 1e-9 * volume);
}

}  // namespace
