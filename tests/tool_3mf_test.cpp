// velmora-solid's 3MF read back with lib3mf's reader: millimetres, each
// part a closed object of its own and a build item, every vertex and face
// of the solid, its volume, and the metadata naming the program and the
// setting.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "geometry/closed_mesh.h"
#include "tests/mesh_checks.h"
#include "tests/read_3mf.h"
#include "tests/tool_support.h"
#include "tool/solid.h"
#include "tool/version.h"

namespace {

struct ThreeMfCase : SettingCase {
    size_t parts;
};

class Solid3mf : public ::testing::TestWithParam<ThreeMfCase> {};

const char* const NAME = "velmora-solid disks of |x| frustums C=10 S=7 scale=20 mm";

TEST_P(Solid3mf, EachPartAClosedObjectInMillimetres) {
    const ThreeMfCase& c = GetParam();
    const ClosedMesh solid = buildSolid(c.setting(), c.C, 20);
    const ThreeMf file = read3mf(written(solid, Format::ThreeMf, NAME));
    ASSERT_EQ(file.error, "");
    EXPECT_EQ(file.warnings, 0u);
    EXPECT_EQ(file.unit, "millimeter");
    const std::vector<std::pair<std::string, std::string>> metadata = {{"Title", NAME}, {"Application", VERSION}};
    EXPECT_EQ(file.metadata, metadata);

    ASSERT_EQ(file.objects.size(), c.parts);
    std::vector<unsigned> ids;
    for (const ThreeMfObject& o : file.objects) ids.push_back(o.id);
    EXPECT_EQ(file.built, ids) << "every object, and only those, is built once";
    // The parts as splitParts gives them, to the float and six decimals of
    // the file.
    const std::vector<ClosedMesh> parts = splitParts(solid);
    ASSERT_EQ(parts.size(), c.parts);
    size_t vertices = 0, triangles = 0;
    double volume = 0;
    for (size_t p = 0; p < c.parts; p++) {
        const ThreeMfObject& o = file.objects[p];
        SCOPED_TRACE(o.name);
        EXPECT_EQ(o.name, "part " + std::to_string(p + 1));
        EXPECT_TRUE(o.manifoldAndOriented);
        EXPECT_TRUE(isClosed(o.mesh));
        EXPECT_EQ(vertexParts(o.mesh), 1);
        EXPECT_EQ(o.mesh.triangles, parts[p].triangles);
        ASSERT_EQ(o.mesh.vertices.size(), parts[p].vertices.size());
        for (size_t v = 0; v < o.mesh.vertices.size(); v++) {
            const Vertex &read = o.mesh.vertices[v], &made = parts[p].vertices[v];
            ASSERT_LE(std::fabs(read.x - made.x) + std::fabs(read.y - made.y) + std::fabs(read.z - made.z), 1e-5)
                << "vertex " << v;
        }
        vertices += o.mesh.vertices.size();
        triangles += o.mesh.triangles.size();
        volume += signedVolume(o.mesh);
    }
    EXPECT_EQ(triangles, solid.triangles.size());
    // The model gives parts that meet at a point a vertex each there, so
    // no vertex is written twice.
    EXPECT_EQ(vertices, solid.vertices.size());
    EXPECT_NEAR(volume, signedVolume(solid), 1e-6 * signedVolume(solid));
}

INSTANTIATE_TEST_SUITE_P(
    Parts, Solid3mf,
    ::testing::Values(ThreeMfCase{{"two cones tip to tip", "|x|", "", -1, 1, "x", "frustums", 10, 7}, 2},
                      ThreeMfCase{{"0 is no slice end", "|x|", "", -1, 1, "x", "frustums", 11, 7}, 1},
                      ThreeMfCase{{"sin(x): a zero at pi", "sin(x)", "", 0, 2 * PI, "x", "frustums", 4, 8}, 2},
                      ThreeMfCase{{"washers: the last apart", "x", "x^2", 0, 1, "x", "midpoint", 10, 6}, 2},
                      ThreeMfCase{{"shells: a cone", "1-x", "", 0, 1, "y", "frustums", 5, 7}, 1}));

// The package is made whole before the first byte goes out: standard
// output may be a pipe, where nothing can seek.
TEST(Solid3mfWrite, ThroughAPipe) {
    const ClosedMesh solid = buildSolid(viewerSetting("sqrt(|x|)", "centered", 40), 60, 20);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    std::string bytes;
    std::thread reader([&] {
        char buffer[4096];
        ssize_t n;
        while ((n = read(ends[0], buffer, sizeof buffer)) > 0) bytes.append(buffer, n);
        close(ends[0]);
    });
    std::FILE* out = fdopen(ends[1], "wb");
    const bool ok = out != nullptr && writeSolid(out, solid, Format::ThreeMf, NAME);
    out != nullptr ? std::fclose(out) : close(ends[1]);
    reader.join();
    ASSERT_TRUE(ok);
    EXPECT_GT(bytes.size(), 65536u) << "more than a pipe holds";
    const ThreeMf file = read3mf(bytes);
    ASSERT_EQ(file.error, "");
    ASSERT_EQ(file.objects.size(), 1u);
    EXPECT_EQ(file.objects[0].mesh.triangles, solid.triangles);
}

}  // namespace
