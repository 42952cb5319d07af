// velmora-solid's files: the three formats read back with the solid's
// facets and volume, and the first release's exports written alike today.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "geometry/closed_mesh.h"
#include "tests/tool_support.h"
#include "tool/solid.h"

namespace {

// The memcpy copies four bytes from an offset that need not be aligned, which a cast pointer could
// not do portably. The bytes are taken in the machine's own order, so the little-endian floats of
// a binary STL come out right on a little-endian host. The caller must make sure that at + 4 lies
// within bytes.
float floatAt(const std::string& bytes, size_t at) {
    float f;
    std::memcpy(&f, bytes.data() + at, 4);
    return f;
}

using Facet = std::array<double, 9>;  // three corners, x y z each

// Facets read from an STL carry no indices, so each corner becomes a vertex of its own: facet 2
// gets the indices 6, 7 and 8. That is enough for signedVolume, but the vertex count says nothing
// about sharing.
double volumeOf(const std::vector<Facet>& facets) {
    ClosedMesh s;
    for (const Facet& f : facets)
        for (int k = 0; k < 3; k++) {
            s.vertices.push_back({f[3 * k], f[3 * k + 1], f[3 * k + 2]});
            s.triangles.push_back(static_cast<int>(s.vertices.size()) - 1);
        }
    return signedVolume(s);
}

// The facets of a binary STL, after its header and count.
std::vector<Facet> binaryFacets(const std::string& bytes) {
    std::vector<Facet> facets;
    // The first record starts after the 80-byte header and the 4-byte count. Each one takes 50
    // bytes: 12 of normal, 36 of corners and 2 more. The stored count is not consulted, an
    // incomplete last record is dropped, and input shorter than one record gives no facets.
    for (size_t at = 84; at + 50 <= bytes.size(); at += 50) {
        Facet f;
        // Skips the normal: i = 4, the second corner's y, is read at at + 28.
        for (int i = 0; i < 9; i++) f[i] = floatAt(bytes, at + 12 + 4 * i);
        facets.push_back(f);
    }
    return facets;
}

TEST(SolidFiles, ReadBackInEveryFormat) {
    const ClosedMesh solid = buildSolid(viewerSetting("sqrt(|x|)", "centered", 7), 9, 20);
    ASSERT_FALSE(solid.triangles.empty());
    const double volume = signedVolume(solid);
    const size_t facets = solid.triangles.size() / 3;

    const std::string binary = written(solid, Format::BinaryStl);
    // Fatal on a mismatch, because the reads below at fixed offsets, up to the last facet, rely on
    // this size.
    ASSERT_EQ(binary.size(), 84 + 50 * facets);
    EXPECT_EQ(binary.substr(0, 18), "velmora-solid test");
    EXPECT_NE(binary.substr(0, 5), "solid") << "a binary STL must not read as ASCII";
    uint32_t count;
    std::memcpy(&count, binary.data() + 80, 4);
    EXPECT_EQ(count, facets);
    const std::vector<Facet> fromBinary = binaryFacets(binary);
    for (size_t t = 0; t < facets; t++) {
        const size_t at = 84 + 50 * t;
        const Facet& f = fromBinary[t];
        // The stored normal is the face's unit normal: (b - a) x (c - a) for
        // the corners a, b, c, made unit.
        double n[3], u[3], w[3];
        for (int i = 0; i < 3; i++) {
            n[i] = floatAt(binary, at + 4 * i);
            u[i] = f[3 + i] - f[i];
            w[i] = f[6 + i] - f[i];
        }
        const double m[3] = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2], u[0] * w[1] - u[1] * w[0]};
        const double length = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
        EXPECT_NEAR(std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]), 1, 1e-6) << "facet " << t;
        // Looser than the length check, since m is worked out from corners already rounded to
        // floats, which tilts a small facet's normal a little.
        for (int i = 0; i < 3; i++) EXPECT_NEAR(n[i], m[i] / length, 1e-3) << "facet " << t;
    }
    // The corners went through 32-bit floats, hence 1e-6 here against 1e-9 for the two text
    // formats, whose numbers must therefore carry more digits than a float holds.
    EXPECT_NEAR(volumeOf(fromBinary), volume, 1e-6 * volume);

    std::istringstream ascii(written(solid, Format::AsciiStl));
    std::string word, first;
    std::getline(ascii, first);
    EXPECT_EQ(first, "solid velmora-solid test");
    std::vector<Facet> fromAscii;
    Facet f{};
    int corner = 0;
    std::string last;
    // Reads word by word, so the normals and the other keywords pass by unused. The name line is
    // already consumed by getline.
    while (ascii >> word) {
        if (word == "vertex") {
            ascii >> f[3 * corner] >> f[3 * corner + 1] >> f[3 * corner + 2];
            // The comma puts both steps under the if: the third corner stores the facet and starts
            // the next at corner 0.
            if (++corner == 3) fromAscii.push_back(f), corner = 0;
        }
        last = word;
    }
    EXPECT_EQ(fromAscii.size(), facets);
    EXPECT_EQ(last, "test") << "ends with endsolid and the name";
    EXPECT_NEAR(volumeOf(fromAscii), volume, 1e-9 * volume);

    const ClosedMesh fromObj = readObj(written(solid, Format::Obj));
    EXPECT_EQ(fromObj.vertices.size(), solid.vertices.size()) << "shared vertices";
    // OBJ keeps the indices, so the triangles must match in order and numbering, not only in
    // shape.
    EXPECT_EQ(fromObj.triangles, solid.triangles);
    EXPECT_NEAR(signedVolume(fromObj), volume, 1e-9 * volume);
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Does not stop the test: an unreadable file also yields an empty string, which the caller has
    // to catch.
    EXPECT_TRUE(in.good()) << path;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using Corner = std::array<float, 3>;
using FloatFacet = std::array<Corner, 3>;

// Narrowing gives back the very floats of the file, as each double here was widened from one.
std::vector<FloatFacet> floatFacets(const std::string& bytes) {
    std::vector<FloatFacet> facets;
    for (const Facet& f : binaryFacets(bytes)) {
        FloatFacet g;
        for (int k = 0; k < 3; k++)
            for (int i = 0; i < 3; i++) g[k][i] = static_cast<float>(f[3 * k + i]);
        facets.push_back(g);
    }
    return facets;
}

// The float's bits, so that -0 and 0 differ and the comparison is exact.
std::array<uint32_t, 3> bitsOf(const Corner& c) {
    std::array<uint32_t, 3> b;
    std::memcpy(b.data(), c.data(), sizeof b);
    return b;
}

// A corner shared by several facets counts once, so the set does not depend on how a flat face is
// cut into triangles.
std::set<std::array<uint32_t, 3>> cornerSet(const std::vector<FloatFacet>& facets) {
    std::set<std::array<uint32_t, 3>> corners;
    for (const FloatFacet& f : facets)
        for (const Corner& c : f) corners.insert(bitsOf(c));
    return corners;
}

// Each facet's corners turned round to start at the smallest, the winding
// kept; then the facets in order.
std::vector<std::array<std::array<uint32_t, 3>, 3>> facetMultiset(const std::vector<FloatFacet>& facets) {
    std::vector<std::array<std::array<uint32_t, 3>, 3>> all;
    for (const FloatFacet& f : facets) {
        std::array<std::array<uint32_t, 3>, 3> b = {bitsOf(f[0]), bitsOf(f[1]), bitsOf(f[2])};
        // Turning (c, a, b) gives (a, b, c), while the reversed (a, c, b) stays different, so a
        // flipped facet is noticed. The order is that of the bit patterns, not of the numbers,
        // which is enough as both sides use it.
        std::rotate(b.begin(), std::min_element(b.begin(), b.end()), b.end());
        all.push_back(b);
    }
    std::sort(all.begin(), all.end());
    return all;
}

struct FixtureCase : SettingCase {
    const char* file;
};

class SolidFirstRelease : public ::testing::TestWithParam<FixtureCase> {};

// Compares corners only: binaryFacets skips the header and the stored normals, so a different name
// in the header does not matter.
TEST_P(SolidFirstRelease, WritesTheSameSolid) {
    const FixtureCase& c = GetParam();
    const std::vector<FloatFacet> before = floatFacets(fileBytes(std::string(FIXTURES) + "/" + c.file));
    // Stops here if the fixture is missing or holds no facet.
    ASSERT_FALSE(before.empty());
    const ClosedMesh solid = buildSolid(viewerSetting(c.f, c.rule, c.S), c.C, 20);
    const std::vector<FloatFacet> today = floatFacets(written(solid, Format::BinaryStl));
    EXPECT_EQ(today.size(), before.size());
    EXPECT_TRUE(cornerSet(today) == cornerSet(before));
    // The steps' faces may be cut otherwise; frustums have one way only.
    if (std::string(c.rule) == "frustums") {
        EXPECT_TRUE(facetMultiset(today) == facetMultiset(before));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SolidFirstRelease,
    ::testing::Values(FixtureCase{viewerCase("|x|", "frustums", 10, 7), "default.stl"},
                      FixtureCase{viewerCase("sqrt(|1-x*x|)", "minimum", 8, 12), "ball-minimum.stl"},
                      FixtureCase{viewerCase("x*x", "centered", 5, 9), "parabola-centered.stl"}),
    [](const ::testing::TestParamInfo<FixtureCase>& info) {
        // GoogleTest allows only letters, digits and underscores in a parameter's name, so
        // "ball-minimum.stl" becomes "ball_minimum". The names must also differ, so no two cases
        // may share a file.
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

}  // namespace
