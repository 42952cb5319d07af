// The scene list and whole frames, drawn by real GL and read back: the list
// replayed in feedback mode, frames probed pixel by pixel.
#include <GL/glut.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <tuple>

#include "app/viewer_state.h"
#include "render/frame.h"
#include "render/scene.h"
#include "render/text.h"
#include "geometry/catalogue.h"
#include "surface/mesh.h"
#include "tests/gl_support.h"
#include "geometry/pi.h"

namespace {


using SceneTest = ViewerTest;

void replayList() { glCallList(SCENE_LIST); }

std::vector<Primitive> replayed(GLenum token) {
    std::vector<Primitive> all = feedback(replayList), some;
    for (const Primitive& p : all)
        if (p.token == token || (token == GL_LINE_TOKEN && p.token == GL_LINE_RESET_TOKEN))
            some.push_back(p);
    return some;
}

// Where a model point lands in the 600 x 400 window with no rotation.
float windowX(double x) { return static_cast<float>((x + 2) / 6 * 600); }
float windowY(double y) { return static_cast<float>((y + 2) / 4 * 400); }

struct ListCase {
    int mode, C, S, D;
    size_t triangles;  // worked out by hand
};

std::ostream& operator<<(std::ostream& out, const ListCase& c) {
    return out << "mode " << c.mode << " C " << c.C << " S " << c.S << " D " << c.D;
}

// The faces the list must draw, in order, found from where each face lies
// rather than from its index: slice by slice from the left, in each the
// first D sections around, each section's side triangles (in the order of
// the faces) and then the disk on the slice's left end; last the closing
// disk's first D sections. Needs no radius 0, where a face has no angle.
std::vector<int> facesInDrawingOrder(int C, int S, int D) {
    // (slice or boundary, section, disk) -> the faces there
    std::map<std::tuple<int, int, bool>, std::vector<int>> at;
    const Vertex* v = viewerState.vertices;
    for (int n = 0; n < viewerState.faceCount; n++) {
        const int16_t* corners = viewerState.faces[n].indices;
        double left = v[corners[0]].x, right = left, y = 0, z = 0;
        for (int k = 0; k < 3; k++) {
            const Vertex& p = v[corners[k]];
            left = std::min(left, p.x), right = std::max(right, p.x);
            y += p.y, z += p.z;
        }
        double angle = std::atan2(z, y);
        if (angle < 0) angle += 2 * PI;
        const int slice = static_cast<int>(std::lround((left + 1) * C / 2));
        const int section = static_cast<int>(angle / (2 * PI) * S);
        at[{slice, section, right - left < 1e-9}].push_back(n);
    }
    std::vector<int> order;
    for (int i = 0; i <= C; i++)
        for (int k = 0; k < D; k++)
            for (bool disk : {false, true}) {
                auto found = at.find({i, k, disk});
                if (found == at.end()) continue;
                EXPECT_EQ(found->second.size(), disk ? 1u : 2u) << "slice " << i << " section " << k;
                order.insert(order.end(), found->second.begin(), found->second.end());
            }
    return order;
}

class SceneList : public SceneTest, public ::testing::WithParamInterface<ListCase> {};

// |x| with an odd cylinder count has no ring on the axis, so no triangle is
// degenerate and feedback reports every one of them.
TEST_P(SceneList, DrawsTheChosenFacesInOrderWithTheirColours) {
    const ListCase& c = GetParam();
    useSetting(0, c.mode, c.C, c.S);
    viewerState.drawnSections = c.D;
    viewerState.shading = 0;
    glDisable(GL_LIGHTING);
    rebuildSurface();
    compileSceneList();

    std::vector<Primitive> triangles = replayed(GL_POLYGON_TOKEN);
    std::vector<int> faces = facesInDrawingOrder(c.C, c.S, c.D);
    ASSERT_EQ(faces.size(), c.triangles);
    ASSERT_EQ(triangles.size(), c.triangles);
    for (size_t t = 0; t < faces.size(); t++) {
        const Face& f = viewerState.faces[faces[t]];
        ASSERT_EQ(triangles[t].vertices.size(), 3u) << "triangle " << t;
        for (int k = 0; k < 3; k++) {
            const Vertex& v = viewerState.vertices[f.indices[k]];
            const FeedbackVertex& got = triangles[t].vertices[k];
            ASSERT_NEAR(got.x, windowX(v.x), 1e-3) << "triangle " << t << " is face " << faces[t];
            ASSERT_NEAR(got.y, windowY(v.y), 1e-3) << "triangle " << t << " is face " << faces[t];
            ASSERT_EQ(got.r, f.color[0]) << "triangle " << t;
            ASSERT_EQ(got.g, f.color[1]) << "triangle " << t;
            ASSERT_EQ(got.b, f.color[2]) << "triangle " << t;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SceneList,
                         ::testing::Values(ListCase{0, 5, 4, 4, 40},         // D = S: 2 C S
                                           ListCase{0, 5, 4, 2, 20},         // revolving: 2 C D
                                           ListCase{0, 5, 4, 0, 0},          // an empty batch
                                           ListCase{1, 5, 4, 4, 64},         // 3 C D + D
                                           ListCase{2, 3, 6, 2, 20},
                                           ListCase{1, 1, 3, 3, 12},         // one cylinder: 4 S
                                           ListCase{1, 99, 99, 99, 29502},   // the largest mesh
                                           ListCase{1, 99, 99, 0, 0}));

// Lit, green lines facing the light would burn out to white on white; the
// axes and the curve are drawn unlit, and the lighting switch survives them.
TEST_F(SceneTest, AxesAndCurveAreGreenWithLightingOn) {
    ASSERT_TRUE(glIsEnabled(GL_LIGHTING));
    viewerState.angleX = 30;  // so that no axis is seen end on
    viewerState.angleY = 30;
    std::vector<Primitive> lines = feedback([] { drawModel(); });
    glLoadIdentity();
    int green = 0;
    for (const Primitive& p : lines) {
        if (p.token != GL_LINE_TOKEN && p.token != GL_LINE_RESET_TOKEN) continue;
        for (const FeedbackVertex& v : p.vertices) {
            EXPECT_EQ(v.r, 0.0f);
            EXPECT_EQ(v.g, 1.0f);
            EXPECT_EQ(v.b, 0.0f);
        }
        green++;
    }
    EXPECT_EQ(green, 3 + 200) << "three axes and a 201-point strip";
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_GT(countTokens(lines, GL_POLYGON_TOKEN), 0);
}

// Each profile worked out by hand at every 25th point of the strip, x = -1,
// -0.75, ..., 1.
const struct {
    int point;
    double f[4];  // |x|, x*x, sqrt(|1-x*x|), sqrt(|x|)
} CURVE_POINTS[] = {
    {0, {1, 1, 0, 1}},
    {25, {0.75, 0.5625, 0.661437827766148, 0.866025403784439}},
    {50, {0.5, 0.25, 0.866025403784439, 0.707106781186548}},
    {75, {0.25, 0.0625, 0.968245836551854, 0.5}},
    {100, {0, 0, 1, 0}},
    {125, {0.25, 0.0625, 0.968245836551854, 0.5}},
    {150, {0.5, 0.25, 0.866025403784439, 0.707106781186548}},
    {175, {0.75, 0.5625, 0.661437827766148, 0.866025403784439}},
    {200, {1, 1, 0, 1}},
};

TEST_F(SceneTest, CurveHas201PointsAcrossTheProfileInEveryMode) {
    ASSERT_EQ(profileCount, static_cast<int>(std::size(CURVE_POINTS[0].f))) << "a profile without its values here";
    for (int mode = 0; mode < viewerRuleCount; mode++) {
        for (int profile = 0; profile < profileCount; profile++) {
            SCOPED_TRACE(::testing::Message() << "mode " << mode << " profile " << profile);
            useSetting(profile, mode, 10, 7);
            viewerState.drawnSections = mode;  // whatever D is
            rebuildSurface();
            compileSceneList();
            std::vector<Primitive> lines = replayed(GL_LINE_TOKEN);
            ASSERT_EQ(lines.size(), 3u + 200u);
            // Point i of the strip: the start of segment i, and the end of the last.
            auto point = [&](int i) -> const FeedbackVertex& {
                return i < 200 ? lines[3 + i].vertices[0] : lines.back().vertices[1];
            };
            // The strip follows the axes; each segment starts where the last ended.
            for (int i = 0; i <= 200; i++) {
                EXPECT_NEAR(point(i).x, windowX(-1.0 + i * 0.01), 1e-3) << "point " << i;
                if (i > 0) {
                    EXPECT_EQ(point(i).x, lines[3 + i - 1].vertices[1].x) << "point " << i;
                    EXPECT_EQ(point(i).y, lines[3 + i - 1].vertices[1].y) << "point " << i;
                }
            }
            for (const auto& p : CURVE_POINTS)
                EXPECT_NEAR(point(p.point).y, windowY(p.f[profile]), 1e-2) << "point " << p.point;
        }
    }
}

TEST_F(SceneTest, StartUpFrame) {
    drawFrame();
    const Rgb white{255, 255, 255}, green{0, 255, 0};
    // Axes cross at one third of the width and half the height.
    EXPECT_TRUE(pixelIs(200, 200, green));
    EXPECT_TRUE(pixelIs(40, 200, green)) << "x axis";
    EXPECT_TRUE(pixelIs(350, 200, green)) << "x axis";
    EXPECT_TRUE(pixelIs(200, 40, green)) << "y axis";
    EXPECT_TRUE(pixelIs(200, 360, green)) << "y axis";
    EXPECT_TRUE(pixelIs(40, 205, white)) << "beside the x axis";
    EXPECT_TRUE(pixelIs(205, 360, white)) << "beside the y axis";
    EXPECT_TRUE(pixelIs(450, 200, white)) << "past the end of the x axis";
    EXPECT_TRUE(pixelIs(50, 350, white));
    // The bow tie of |x|: wide at x = -1 and 1, a point at the origin.
    EXPECT_TRUE(pixelIsReddish(120, 250));
    EXPECT_TRUE(pixelIsReddish(280, 150));
    EXPECT_TRUE(pixelIs(150, 290, white)) << "above |x| near x = -0.5";
    // The curve runs along the upper rim: y = |x| at x = -0.5.
    EXPECT_TRUE(pixelIs(150, 250, green));
    // The fps figure in the lower left corner.
    EXPECT_GT(inkIn(30, 15, 130, 30), 20);
}

// The lit start-up surface at known pixels. With the light at (0, 0, 5) in
// eye space, the global ambient 0.2 on the red ambient material gives red
// 51, and each face adds grey by its unnormalised normal: about 0.8 * |n|
// * (n . L), where |n| is twice the face's area. A back face drawn over the
// front (no depth test) shows no diffuse light at all; a light set anywhere
// else moves these values.
TEST_F(SceneTest, LitStartUpSurfaceHasKnownColours) {
    drawFrame();
    EXPECT_TRUE(pixelIs(110, 199, {83, 32, 32}, 3)) << "near x = -0.9, front";
    EXPECT_TRUE(pixelIs(290, 199, {91, 40, 40}, 3)) << "near x = 0.9, front";
    EXPECT_TRUE(pixelIs(120, 249, {82, 31, 31}, 3));
    EXPECT_TRUE(pixelIs(280, 149, {75, 24, 24}, 3));
    EXPECT_TRUE(pixelIs(150, 199, {66, 15, 15}, 3));
}

// Where the ends of the x and y axes land for a table of angles. glRotated
// multiplies on the right, so a point turns about z first, then y, then x;
// the pairs of angles pin that order. Window x = 100 (wx + 2), y = 100 (wy +
// 2), depth = (1 - wz / 3) / 2 for the world point (wx, wy, wz).
struct Pose {
    double ax, ay, az;
    float xEnd[3], yEnd[3];  // window x, y, depth of (2, 0, 0) and of (0, 2, 0)
};

std::ostream& operator<<(std::ostream& out, const Pose& p) {
    return out << "angles (" << p.ax << ", " << p.ay << ", " << p.az << ")";
}

class Rotation : public SceneTest, public ::testing::WithParamInterface<Pose> {};

TEST_P(Rotation, TurnsZThenYThenX) {
    const Pose& p = GetParam();
    viewerState.angleX = p.ax;
    viewerState.angleY = p.ay;
    viewerState.angleZ = p.az;
    std::vector<Primitive> all = feedback([] { drawModel(); });
    glLoadIdentity();
    std::vector<const Primitive*> lines;
    for (const Primitive& q : all)
        if (q.token == GL_LINE_TOKEN || q.token == GL_LINE_RESET_TOKEN) lines.push_back(&q);
    ASSERT_GE(lines.size(), 2u);
    const FeedbackVertex& x = lines[0]->vertices[1];
    const FeedbackVertex& y = lines[1]->vertices[1];
    EXPECT_NEAR(x.x, p.xEnd[0], 0.01);
    EXPECT_NEAR(x.y, p.xEnd[1], 0.01);
    EXPECT_NEAR(x.z, p.xEnd[2], 1e-4);
    EXPECT_NEAR(y.x, p.yEnd[0], 0.01);
    EXPECT_NEAR(y.y, p.yEnd[1], 0.01);
    EXPECT_NEAR(y.z, p.yEnd[2], 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Rotation,
    ::testing::Values(
        Pose{0, 0, 0, {400, 200, 0.5f}, {200, 400, 0.5f}},
        Pose{30, 0, 0, {400, 200, 0.5f}, {200, 373.205f, 0.333333f}},
        Pose{0, 30, 0, {373.205f, 200, 0.666667f}, {200, 400, 0.5f}},
        Pose{0, 0, 30, {373.205f, 300, 0.5f}, {100, 373.205f, 0.5f}},
        Pose{30, 60, 0, {300, 286.603f, 0.75f}, {200, 373.205f, 0.333333f}},
        Pose{0, 30, 60, {286.603f, 373.205f, 0.583333f}, {50, 300, 0.355662f}},
        Pose{30, 0, 60, {300, 350, 0.355662f}, {26.795f, 286.603f, 0.416667f}},
        Pose{30, 60, 90, {200, 373.205f, 0.333333f}, {100, 113.397f, 0.25f}}));

// The light was placed while the modelview was the identity: it stays at
// (0, 0, 5) in eye space whatever the frames turn.
TEST_F(SceneTest, LightStaysPutInEyeSpace) {
    viewerState.angleX = 30, viewerState.angleY = 60, viewerState.angleZ = 90;
    drawFrame();
    viewerState.angleY = 200;
    drawFrame();
    GLfloat position[4];
    glGetLightfv(GL_LIGHT0, GL_POSITION, position);
    EXPECT_EQ(position[0], 0.0f);
    EXPECT_EQ(position[1], 0.0f);
    EXPECT_EQ(position[2], 5.0f);
    EXPECT_EQ(position[3], 1.0f);
}

TEST_F(SceneTest, ReshapeStretchesThePicture) {
    glutReshapeWindow(300, 400);
    GLint viewport[4] = {0, 0, 0, 0};
    for (int i = 0; i < 200 && viewport[2] != 300; i++) {
        pumpEvents(1);
        glGetIntegerv(GL_VIEWPORT, viewport);
    }
    EXPECT_EQ(viewport[0], 0);
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[2], 300);
    EXPECT_EQ(viewport[3], 400);
    pumpEvents();
    drawFrame();
    // Half the width: the y axis at x = 100 and the x axis ending at 200.
    EXPECT_TRUE(pixelIs(100, 360, {0, 255, 0}));
    EXPECT_TRUE(pixelIs(104, 360, {255, 255, 255}));
    EXPECT_TRUE(pixelIs(20, 200, {0, 255, 0}));
    EXPECT_TRUE(pixelIs(225, 200, {255, 255, 255}));
    EXPECT_TRUE(pixelIsReddish(60, 250));
}

void text80() { drawText(0.1, 0.5, "%s", std::string(80, 'w').c_str()); }
void emptyText() { drawText(0.5, 0.25, "%s", ""); }

TEST_F(SceneTest, TextUpToEightyCharacters) {
    setProjection(600, 400);
    EXPECT_EQ(countTokens(feedback(text80), GL_BITMAP_TOKEN), 80);
    EXPECT_EQ(countTokens(feedback(emptyText), GL_BITMAP_TOKEN), 0);
    // The empty text still sets the raster position: panel (0.5, 0.25) is
    // window pixel (300, 100).
    GLfloat raster[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, raster);
    EXPECT_FLOAT_EQ(raster[0], 300);
    EXPECT_FLOAT_EQ(raster[1], 100);
}

using SceneDeathTest = SceneTest;

TEST_F(SceneDeathTest, TextOfEightyOneCharactersExitsWithMinusOne) {
    EXPECT_EXIT(drawText(0.1, 0.5, "%s", std::string(81, 'w').c_str()),
                ::testing::ExitedWithCode(255), "");
}

}  // namespace
