// The control panel: the hit test against its table, and the frames, labels
// and values as a real frame draws them.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <ostream>

#include "app/viewer_state.h"
#include "render/frame.h"
#include "render/panel.h"
#include "render/scene.h"
#include "tests/gl_support.h"
#include "tests/text_trace.h"

namespace {

struct Click {
    int x, y;  // a GLUT position in a 600 x 400 window, y from the top
    int id;
    const char* why;
};

std::ostream& operator<<(std::ostream& out, const Click& c) {
    return out << "(" << c.x << ", " << c.y << ") " << c.why;
}

class PanelHit : public ::testing::TestWithParam<Click> {};

TEST_P(PanelHit, GivesTheButtonOrMinusOne) {
    const Click& c = GetParam();
    EXPECT_EQ(hitTestPanel(static_cast<int16_t>(c.x), static_cast<int16_t>(400 - c.y)), c.id);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PanelHit,
    ::testing::Values(
        Click{408, 24, 0, "left and bottom edges belong"}, Click{407, 24, -1, "left of Reset"},
        Click{408, 25, -1, "below Reset"}, Click{408, 4, -1, "top edge of Reset"},
        Click{408, 5, 0, "just under the top edge"}, Click{479, 50, 1, "AngleX++"},
        Click{480, 50, -1, "right edge of AngleX++"}, Click{491, 50, -1, "gap between the columns"},
        Click{492, 50, 2, "AngleX--"}, Click{563, 50, 2, "right column"},
        Click{564, 50, -1, "right edge of AngleX--"},
        Click{510, 10, 0, "0.68 + 0.17 rounds above 0.85, and the comparison is exact"},
        Click{420, 30, -1, "gap between the Reset and angle groups"},
        Click{420, 40, -1, "top edge of AngleX++"}, Click{420, 41, 1, "under it"},
        Click{420, 62, -1, "gap inside the angle group"},
        Click{420, 260, -1, "gap between the animation and shading groups"},
        Click{420, 372, 17, "bottom edge of Quit"}, Click{420, 373, -1, "below Quit"},
        Click{200, 200, -1, "the model"}, Click{0, 0, -1, "top left corner"},
        Click{599, 399, -1, "bottom right corner"}, Click{599, 0, -1, "top right corner"}));

// The table against the layout as designed, written out here, not read
// back from the table itself.
TEST(PanelTable, RowsAndEveryCentre) {
    const struct {
        const char* label;
        double x, y, width;
    } layout[18] = {
        {"Reset", 0.68, 0.94, 0.17},      {"AngleX++", 0.68, 0.85, 0.12}, {"AngleX--", 0.82, 0.85, 0.12},
        {"AngleY++", 0.68, 0.79, 0.12},   {"AngleY--", 0.82, 0.79, 0.12}, {"AngleZ++", 0.68, 0.73, 0.12},
        {"AngleZ--", 0.82, 0.73, 0.12},   {"Cyl's++", 0.68, 0.64, 0.12},  {"Cyl's--", 0.82, 0.64, 0.12},
        {"Sect's++", 0.68, 0.58, 0.12},   {"Sect's--", 0.82, 0.58, 0.12}, {"Rotation", 0.68, 0.49, 0.17},
        {"Revolution", 0.68, 0.43, 0.17}, {"Cyl.Anim", 0.68, 0.37, 0.17}, {"Shading", 0.68, 0.28, 0.14},
        {"Function", 0.68, 0.22, 0.14},   {"Cyl.Mode", 0.68, 0.16, 0.14}, {"Quit", 0.68, 0.07, 0.17}};
    for (int row = 0; row < 18; row++) {
        const PanelButton& b = panelButtons[row];
        SCOPED_TRACE(layout[row].label);
        EXPECT_STREQ(b.label, layout[row].label);
        EXPECT_EQ(b.x, layout[row].x);
        EXPECT_EQ(b.y, layout[row].y);
        EXPECT_EQ(b.width, layout[row].width);
        EXPECT_EQ(b.height, 0.05);
        EXPECT_EQ(b.id, row);
        EXPECT_LE(std::strlen(b.label), 21u);
        int x = static_cast<int>((b.x + b.width / 2) * 600);
        int y = static_cast<int>((b.y + b.height / 2) * 400);
        EXPECT_EQ(hitTestPanel(static_cast<int16_t>(x), static_cast<int16_t>(y)), row);
    }
}

class PanelFrame : public ViewerTest {
protected:
    void draw() {
        drawnTexts().clear();
        drawFrame();
    }
};

// Pixel rectangle of a button in the 600 x 400 window, y up from the bottom.
struct Box {
    int left, bottom, right, top;
};
Box boxOf(const PanelButton& b) {
    return {static_cast<int>(b.x * 600 + 0.5), static_cast<int>(b.y * 400 + 0.5),
            static_cast<int>((b.x + b.width) * 600 + 0.5), static_cast<int>((b.y + b.height) * 400 + 0.5)};
}

TEST_F(PanelFrame, FramesAndLabelsWhereTheTableSays) {
    draw();
    for (const PanelButton& b : panelButtons) {
        Box r = boxOf(b);
        int midX = (r.left + r.right) / 2, midY = (r.bottom + r.top) / 2;
        SCOPED_TRACE(b.label);
        EXPECT_GT(inkIn(r.left - 1, midY, r.left + 2, midY + 1), 0) << "left edge";
        EXPECT_GT(inkIn(r.right - 1, midY, r.right + 2, midY + 1), 0) << "right edge";
        EXPECT_GT(inkIn(midX, r.bottom - 1, midX + 1, r.bottom + 2), 0) << "bottom edge";
        EXPECT_GT(inkIn(midX, r.top - 1, midX + 1, r.top + 2), 0) << "top edge";
        EXPECT_EQ(inkIn(r.left + 2, midY - 3, r.left + 5, midY + 3), 0) << "inside, left of the label";
        EXPECT_EQ(inkIn(r.left - 5, r.bottom, r.left - 2, r.top), 0) << "outside, to the left";
        int len = static_cast<int>(std::strlen(b.label));
        EXPECT_GT(inkIn(r.left + 6, r.bottom + 3, r.left + 6 + 8 * len, r.bottom + 17), 3 * len) << "label";
        EXPECT_EQ(textAt(b.x + 0.01, b.y + 0.015), b.label);
    }
}

TEST_F(PanelFrame, StartUpValues) {
    draw();
    struct {
        int row;
        const char* text;
    } values[] = {{2, "  0"},    {4, "  0"},    {6, "  0"},    {8, "10"},      {10, "7"},
                  {11, "off"},   {12, "off"},   {13, "off"},   {14, "flat"},   {15, "|x|"},
                  {16, "frustums"}};
    for (const auto& value : values) {
        const PanelButton& b = panelButtons[value.row];
        double u = b.x + b.width + 0.01, v = b.y + 0.015;
        EXPECT_EQ(textAt(u, v), value.text) << "beside " << b.label;
        int x = static_cast<int>(u * 600), y = static_cast<int>(v * 400);
        int len = static_cast<int>(std::strlen(value.text));
        EXPECT_GT(inkIn(x, y - 3, x + 8 * len, y + 11), 2 * len) << "ink beside " << b.label;
    }
    // Nothing but the 18 labels, the 11 values and the fps figure.
    EXPECT_EQ(drawnTexts().size(), 18u + 11u + 1u);
    for (int row : {0, 1, 3, 5, 7, 9, 17}) {
        const PanelButton& b = panelButtons[row];
        EXPECT_EQ(textAt(b.x + b.width + 0.01, b.y + 0.015), "<none>") << "no value beside " << b.label;
    }
}

struct ValueCase {
    const char* what;
    std::function<void()> change;
    int row;
    const char* text;
};

std::ostream& operator<<(std::ostream& out, const ValueCase& c) { return out << c.what; }

class PanelValues : public PanelFrame, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(PanelValues, ShowTheChangedState) {
    const ValueCase& c = GetParam();
    c.change();
    draw();
    const PanelButton& b = panelButtons[c.row];
    EXPECT_EQ(textAt(b.x + b.width + 0.01, b.y + 0.015), c.text);
}

ViewerState& s = viewerState;

INSTANTIATE_TEST_SUITE_P(
    Table, PanelValues,
    ::testing::Values(
        ValueCase{"angle x 5", [] { s.angleX = 5; }, 2, "  5"},
        ValueCase{"angle y 355", [] { s.angleY = 355; }, 4, "355"},
        ValueCase{"angle z 90", [] { s.angleZ = 90; }, 6, " 90"},
        ValueCase{"99 cylinders", [] { s.cylinders = s.targetCylinders = 99; }, 8, "99"},
        ValueCase{"cylinders, not the target, while growing", [] { s.cylinders = 5, s.targetCylinders = 12; },
                  8, "5"},
        ValueCase{"3 sections", [] { s.sections = 3; s.drawnSections = 3; }, 10, "3"},
        ValueCase{"sections, not those drawn, while revolving", [] { s.sections = 9, s.drawnSections = 4; },
                  10, "9"},
        ValueCase{"rotation on", [] { s.rotationOn = 1; }, 11, "on"},
        ValueCase{"revolving", [] { s.drawnSections = 0; }, 12, "active"},
        ValueCase{"revolved to the end", [] { s.drawnSections = s.sections; }, 12, "off"},
        ValueCase{"growing", [] { s.cylinders = 2; }, 13, "active"},
        ValueCase{"grown past a target of 1", [] { s.cylinders = 2; s.targetCylinders = 1; }, 13, "off"},
        ValueCase{"unlit", [] { s.shading = 0; }, 14, "unicolor"},
        ValueCase{"x*x", [] { s.profile = 1; }, 15, "x*x"},
        ValueCase{"sqrt(|1-x*x|)", [] { s.profile = 2; }, 15, "sqrt(|1-x*x|)"},
        ValueCase{"sqrt(|x|)", [] { s.profile = 3; }, 15, "sqrt(|x|)"},
        ValueCase{"centered", [] { s.cylinderMode = 1; }, 16, "centered"},
        ValueCase{"minimum", [] { s.cylinderMode = 2; }, 16, "minimum"}));

// All of the panel, its values and the fps figure is drawn in exactly black,
// lit or not: each of their pixels is black or the white background, and
// the lit panel is the unlit one but for the value of Shading.
TEST_F(PanelFrame, BlackInBothShadings) {
    std::vector<Rgb> panels[2];
    for (int shading : {1, 0}) {
        SCOPED_TRACE(shading == 1 ? "lit" : "unlit");
        s.shading = static_cast<int16_t>(shading);
        if (shading == 1)
            glEnable(GL_LIGHTING);
        else
            glDisable(GL_LIGHTING);
        draw();
        EXPECT_EQ(glIsEnabled(GL_LIGHTING) == GL_TRUE, shading == 1) << "the switch survives the frame";
        struct {
            const char* what;
            int x0, y0, x1, y1;
        } areas[] = {{"the panel", 402, 20, 600, 400}, {"the fps figure", 28, 15, 130, 35}};
        for (const auto& a : areas) {
            int black = 0, other = 0;
            std::vector<Rgb> pixels = readPixels(a.x0, a.y0, a.x1, a.y1);
            for (const Rgb& p : pixels) {
                bool isBlack = p.r == 0 && p.g == 0 && p.b == 0;
                black += isBlack;
                other += !isBlack && (p.r != 255 || p.g != 255 || p.b != 255);
            }
            EXPECT_GT(black, 40) << a.what;
            EXPECT_EQ(other, 0) << a.what << ": pixels neither black nor white";
        }
        // Everything above the Shading row, whose value differs.
        panels[shading] = readPixels(402, 135, 600, 400);
    }
    auto same = [](const Rgb& a, const Rgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    EXPECT_TRUE(std::equal(panels[0].begin(), panels[0].end(), panels[1].begin(), panels[1].end(), same))
        << "the lit panel differs from the unlit one";
}

// The figure is 1000 / d for a whole number d >= 1 of milliseconds.
TEST_F(PanelFrame, FpsFigureIsANumberInItsRange) {
    for (int frame = 0; frame < 5; frame++) {
        draw();
        std::string text = textAt(0.05, 0.05);
        double fps = 0;
        char unit[8] = "";
        ASSERT_EQ(std::sscanf(text.c_str(), "%lf %7s", &fps, unit), 2) << "'" << text << "'";
        EXPECT_STREQ(unit, "fps");
        EXPECT_TRUE(std::isfinite(fps)) << "'" << text << "'";
        EXPECT_GT(fps, 0.0) << "'" << text << "'";
        EXPECT_LE(fps, 1000.0) << "'" << text << "'";
        EXPECT_GE(text.size(), 10u) << "padded to six characters before ' fps'";
    }
}

// The scene list draws its axes with the normal the panel leaves behind.
TEST_F(PanelFrame, LeavesBlackAndTheNormalTowardsTheViewer) {
    glLoadIdentity();
    glColor4f(0.5f, 0.5f, 0.5f, 1);
    glNormal3d(1, 0, 0);
    drawPanel();
    drawPanelValues();
    GLfloat color[4], normal[3], ambient[4], modelview[16];
    glGetFloatv(GL_CURRENT_COLOR, color);
    glGetFloatv(GL_CURRENT_NORMAL, normal);
    glGetMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    for (int i = 0; i < 3; i++) EXPECT_EQ(color[i], 0.0f);
    for (int i = 0; i < 3; i++) EXPECT_EQ(ambient[i], 0.0f);
    EXPECT_EQ(normal[0], 0.0f);
    EXPECT_EQ(normal[1], 0.0f);
    EXPECT_EQ(normal[2], 1.0f);
    for (int i = 0; i < 16; i++) EXPECT_EQ(modelview[i], i % 5 == 0 ? 1.0f : 0.0f);
}

}  // namespace
