// The control panel: the hit test against its table, and the frames, labels
// and values as a real frame draws them.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>

#include "app/viewer_state.h"
#include "render/frame.h"
#include "render/panel.h"
#include "render/scene.h"
#include "tests/gl_support.h"
#include "tests/text_trace.h"

namespace {

struct Click {
    int x, y;  // a GLUT position in a 600 x 400 window, y from the top
    ButtonId id;
    const char* why;
};

// gtest prints a parameter with this operator, so a failing case reports its position and reason
// instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Click& c) {
    return out << "(" << c.x << ", " << c.y << ") " << c.why;
}

class PanelHit : public ::testing::TestWithParam<Click> {};

TEST_P(PanelHit, GivesTheButtonOrMinusOne) {
    const Click& c = GetParam();
    // The hit test counts y up from the bottom, so the GLUT y is taken from the window height: 24
    // becomes 376, and 376 / 400 = 0.94 is the bottom of Reset.
    EXPECT_EQ(hitTestPanel(static_cast<int16_t>(c.x), static_cast<int16_t>(400 - c.y)), c.id);
}

// Many cases come in pairs one pixel apart. A button owns its left and bottom edges but not its
// top, and its right edge only where rounding lets it: x = 480 is 0.80, the end of AngleX++ at
// 0.68 + 0.12, and misses, while 510 is 0.85 and still hits Reset. Going down, y = 41 gives 359 /
// 400 = 0.8975, just under the top of the AngleX row at 0.90, and y = 62 gives 0.845, between the
// AngleY row's top at 0.84 and the AngleX row's bottom at 0.85.
INSTANTIATE_TEST_SUITE_P(
    Table, PanelHit,
    ::testing::Values(
        Click{408, 24, BUTTON_RESET, "left and bottom edges belong"},
        Click{407, 24, BUTTON_NONE, "left of Reset"},
        Click{408, 25, BUTTON_NONE, "below Reset"},
        Click{408, 4, BUTTON_NONE, "top edge of Reset"},
        Click{408, 5, BUTTON_RESET, "just under the top edge"},
        Click{479, 50, BUTTON_ANGLE_X_UP, "AngleX++"},
        Click{480, 50, BUTTON_NONE, "right edge of AngleX++"},
        Click{491, 50, BUTTON_NONE, "gap between the columns"},
        Click{492, 50, BUTTON_ANGLE_X_DOWN, "AngleX--"},
        Click{563, 50, BUTTON_ANGLE_X_DOWN, "right column"},
        Click{564, 50, BUTTON_NONE, "right edge of AngleX--"},
        Click{510, 10, BUTTON_RESET, "0.68 + 0.17 rounds above 0.85, and the comparison is exact"},
        Click{420, 30, BUTTON_NONE, "gap between the Reset and angle groups"},
        Click{420, 40, BUTTON_NONE, "top edge of AngleX++"},
        Click{420, 41, BUTTON_ANGLE_X_UP, "under it"},
        Click{420, 62, BUTTON_NONE, "gap inside the angle group"},
        Click{420, 260, BUTTON_NONE, "gap between the animation and shading groups"},
        Click{420, 372, BUTTON_QUIT, "bottom edge of Quit"},
        Click{420, 373, BUTTON_NONE, "below Quit"},
        Click{200, 200, BUTTON_NONE, "the model"},
        Click{0, 0, BUTTON_NONE, "top left corner"},
        Click{599, 399, BUTTON_NONE, "bottom right corner"},
        Click{599, 0, BUTTON_NONE, "top right corner"}));

// The table against the layout as designed, written out here, not read
// back from the table itself.
TEST(PanelTable, RowsAndEveryCentre) {
    const struct {
        ButtonId id;
        const char* label;
        double x, y, width;
    } layout[18] = {
        {BUTTON_RESET, "Reset", 0.68, 0.94, 0.17},
        {BUTTON_ANGLE_X_UP, "AngleX++", 0.68, 0.85, 0.12},
        {BUTTON_ANGLE_X_DOWN, "AngleX--", 0.82, 0.85, 0.12},
        {BUTTON_ANGLE_Y_UP, "AngleY++", 0.68, 0.79, 0.12},
        {BUTTON_ANGLE_Y_DOWN, "AngleY--", 0.82, 0.79, 0.12},
        {BUTTON_ANGLE_Z_UP, "AngleZ++", 0.68, 0.73, 0.12},
        {BUTTON_ANGLE_Z_DOWN, "AngleZ--", 0.82, 0.73, 0.12},
        {BUTTON_CYLINDERS_UP, "Cyl's++", 0.68, 0.64, 0.12},
        {BUTTON_CYLINDERS_DOWN, "Cyl's--", 0.82, 0.64, 0.12},
        {BUTTON_SECTIONS_UP, "Sect's++", 0.68, 0.58, 0.12},
        {BUTTON_SECTIONS_DOWN, "Sect's--", 0.82, 0.58, 0.12},
        {BUTTON_ROTATION, "Rotation", 0.68, 0.49, 0.17},
        {BUTTON_REVOLUTION, "Revolution", 0.68, 0.43, 0.17},
        {BUTTON_CYLINDER_ANIMATION, "Cyl.Anim", 0.68, 0.37, 0.17},
        {BUTTON_SHADING, "Shading", 0.68, 0.28, 0.14},
        {BUTTON_FUNCTION, "Function", 0.68, 0.22, 0.14},
        {BUTTON_CYLINDER_MODE, "Cyl.Mode", 0.68, 0.16, 0.14},
        {BUTTON_QUIT, "Quit", 0.68, 0.07, 0.17}};
    for (int row = 0; row < 18; row++) {
        // Looked up by row number; the check of want.id against row is what entitles other code to
        // write panelButtons[id].
        const PanelButton& b = panelButtons[row];
        const auto& want = layout[row];
        SCOPED_TRACE(want.label);
        EXPECT_EQ(want.id, row) << "the ids name the rows from the top";
        EXPECT_STREQ(b.label, want.label);
        EXPECT_EQ(b.x, want.x);
        EXPECT_EQ(b.y, want.y);
        EXPECT_EQ(b.width, want.width);
        EXPECT_EQ(b.height, 0.05);
        EXPECT_EQ(b.id, want.id);
        EXPECT_LE(std::strlen(b.label), 21u);
        // The centre as designed, not as the table has it.
        int x = static_cast<int>((want.x + want.width / 2) * 600);
        // Here y already counts up, so it is not flipped. Reset gives about (459, 386); the cast
        // loses less than a pixel, far from the edges of a button 20 pixels high.
        int y = static_cast<int>((want.y + 0.025) * 400);
        EXPECT_EQ(hitTestPanel(static_cast<int16_t>(x), static_cast<int16_t>(y)), want.id);
    }
}

class PanelFrame : public ViewerTest {
protected:
    // Texts recorded for an earlier frame are dropped first, so that textAt and the size of
    // drawnTexts() speak of this frame alone.
    void draw() {
        drawnTexts().clear();
        drawFrame();
    }
};

// Pixel rectangle of a button in the 600 x 400 window, y up from the bottom.
struct Box {
    int left, bottom, right, top;
};
// Adding 0.5 before the cast rounds these positive values to the nearest pixel. Reset becomes left
// 408, bottom 376, right 510, top 396.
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
        // Each edge is probed at its middle by a short strip across it, so a line rasterised one
        // pixel off still counts.
        EXPECT_GT(inkIn(r.left - 1, midY, r.left + 2, midY + 1), 0) << "left edge";
        EXPECT_GT(inkIn(r.right - 1, midY, r.right + 2, midY + 1), 0) << "right edge";
        EXPECT_GT(inkIn(midX, r.bottom - 1, midX + 1, r.bottom + 2), 0) << "bottom edge";
        EXPECT_GT(inkIn(midX, r.top - 1, midX + 1, r.top + 2), 0) << "top edge";
        // The label starts 0.01 * 600 = 6 pixels right of the frame, so the columns between them
        // must stay empty.
        EXPECT_EQ(inkIn(r.left + 2, midY - 3, r.left + 5, midY + 3), 0) << "inside, left of the label";
        EXPECT_EQ(inkIn(r.left - 5, r.bottom, r.left - 2, r.top), 0) << "outside, to the left";
        int len = static_cast<int>(std::strlen(b.label));
        // Eight pixels for each character, from 3 below the baseline to 11 above it. AngleX++ is
        // searched up to left + 70, short of its right edge at left + 72, so the frame cannot pass
        // for label ink.
        EXPECT_GT(inkIn(r.left + 6, r.bottom + 3, r.left + 6 + 8 * len, r.bottom + 17), 3 * len) << "label";
        EXPECT_EQ(textAt(b.x + 0.01, b.y + 0.015), b.label);
    }
}

// The eleven values: where each stands, worked out from the layout (0.01
// right of its button, on its label's baseline 0.015 above the bottom), and
// what it shows at start-up.
struct Value {
    // Where two buttons share a row, this is the right-hand one, since the value stands beyond
    // both.
    ButtonId row;
    double u, v;
    const char* startUp;
};
// AngleX-- starts at 0.82 and is 0.12 wide, so its value stands at 0.82 + 0.12 + 0.01 = 0.95, on
// the baseline 0.85 + 0.015 = 0.865. Angles are padded to three characters, the counts are not.
const Value VALUES[] = {
    {BUTTON_ANGLE_X_DOWN, 0.95, 0.865, "  0"},    {BUTTON_ANGLE_Y_DOWN, 0.95, 0.805, "  0"},
    {BUTTON_ANGLE_Z_DOWN, 0.95, 0.745, "  0"},    {BUTTON_CYLINDERS_DOWN, 0.95, 0.655, "10"},
    {BUTTON_SECTIONS_DOWN, 0.95, 0.595, "7"},     {BUTTON_ROTATION, 0.86, 0.505, "off"},
    {BUTTON_REVOLUTION, 0.86, 0.445, "off"},      {BUTTON_CYLINDER_ANIMATION, 0.86, 0.385, "off"},
    {BUTTON_SHADING, 0.83, 0.295, "flat"},        {BUTTON_FUNCTION, 0.83, 0.235, "|x|"},
    {BUTTON_CYLINDER_MODE, 0.83, 0.175, "frustums"},
};

// The text drawn where the value beside `row` stands.
std::string valueBeside(ButtonId row) {
    for (const Value& value : VALUES)
        if (value.row == row) return textAt(value.u, value.v);
    // Equal to no expected text, so a case that names a row without a value fails with a readable
    // message.
    return "<no value beside this row>";
}

TEST_F(PanelFrame, StartUpValues) {
    draw();
    for (const Value& value : VALUES) {
        const char* label = panelButtons[value.row].label;
        EXPECT_EQ(textAt(value.u, value.v), value.startUp) << "beside " << label;
        // The recorded text shows what was asked for; the pixels show that it reached the window.
        int x = static_cast<int>(value.u * 600), y = static_cast<int>(value.v * 400);
        int len = static_cast<int>(std::strlen(value.startUp));
        EXPECT_GT(inkIn(x, y - 3, x + 8 * len, y + 11), 2 * len) << "ink beside " << label;
    }
    // Nothing but the 18 labels, the 11 values and the fps figure.
    EXPECT_EQ(drawnTexts().size(), 18u + 11u + 1u);
    // The seven rows left of the 18. Beside an Up button the spot is 0.68 + 0.12 + 0.01 = 0.81, in
    // the gap before its Down neighbour at 0.82.
    for (ButtonId row : {BUTTON_RESET, BUTTON_ANGLE_X_UP, BUTTON_ANGLE_Y_UP, BUTTON_ANGLE_Z_UP, BUTTON_CYLINDERS_UP,
                         BUTTON_SECTIONS_UP, BUTTON_QUIT}) {
        const PanelButton& b = panelButtons[row];
        EXPECT_EQ(textAt(b.x + b.width + 0.01, b.y + 0.015), "<none>") << "no value beside " << b.label;
    }
}

struct ValueCase {
    const char* what;
    // Stored as a function and run in the test body, so the state changes after the fixture is set
    // up, not when the table is built.
    std::function<void()> change;
    ButtonId row;
    const char* text;
};

std::ostream& operator<<(std::ostream& out, const ValueCase& c) { return out << c.what; }

// PanelFrame already brings gtest's Test base, so only the parameter interface is added;
// TestWithParam would bring a second Test.
class PanelValues : public PanelFrame, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(PanelValues, ShowTheChangedState) {
    const ValueCase& c = GetParam();
    c.change();
    draw();
    EXPECT_EQ(valueBeside(c.row), c.text);
}

// A name at namespace scope, which the lambdas below can use without capturing anything.
ViewerState& s = viewerState;

// Some cases set two counters apart to pin down which one is shown: 9 sections with 4 drawn must
// read 9, and 5 cylinders with a target of 12 must read 5. For Cyl.Anim a mere difference is not
// enough to be active: 2 cylinders with a target of 1 read "off".
INSTANTIATE_TEST_SUITE_P(
    Table, PanelValues,
    ::testing::Values(
        ValueCase{"angle x 5", [] { s.angleX = 5; }, BUTTON_ANGLE_X_DOWN, "  5"},
        ValueCase{"angle y 355", [] { s.angleY = 355; }, BUTTON_ANGLE_Y_DOWN, "355"},
        ValueCase{"angle z 90", [] { s.angleZ = 90; }, BUTTON_ANGLE_Z_DOWN, " 90"},
        ValueCase{"99 cylinders", [] { useSetting(0, 0, 99, 7); }, BUTTON_CYLINDERS_DOWN, "99"},
        ValueCase{"cylinders, not the target, while growing", [] { s.cylinders = 5, s.targetCylinders = 12; },
                  BUTTON_CYLINDERS_DOWN, "5"},
        ValueCase{"3 sections", [] { useSetting(0, 0, 10, 3); }, BUTTON_SECTIONS_DOWN, "3"},
        ValueCase{"sections, not those drawn, while revolving", [] { s.sections = 9, s.drawnSections = 4; },
                  BUTTON_SECTIONS_DOWN, "9"},
        ValueCase{"rotation on", [] { s.rotationOn = 1; }, BUTTON_ROTATION, "on"},
        ValueCase{"revolving", [] { s.drawnSections = 0; }, BUTTON_REVOLUTION, "active"},
        ValueCase{"revolved to the end", [] { s.drawnSections = s.sections; }, BUTTON_REVOLUTION, "off"},
        ValueCase{"growing", [] { s.cylinders = 2; }, BUTTON_CYLINDER_ANIMATION, "active"},
        ValueCase{"grown past a target of 1", [] { s.cylinders = 2; s.targetCylinders = 1; },
                  BUTTON_CYLINDER_ANIMATION, "off"},
        ValueCase{"unlit", [] { s.shading = 0; }, BUTTON_SHADING, "unicolor"},
        ValueCase{"x*x", [] { s.profile = 1; }, BUTTON_FUNCTION, "x*x"},
        ValueCase{"sqrt(|1-x*x|)", [] { s.profile = 2; }, BUTTON_FUNCTION, "sqrt(|1-x*x|)"},
        ValueCase{"sqrt(|x|)", [] { s.profile = 3; }, BUTTON_FUNCTION, "sqrt(|x|)"},
        ValueCase{"centered", [] { s.cylinderMode = 1; }, BUTTON_CYLINDER_MODE, "centered"},
        ValueCase{"minimum", [] { s.cylinderMode = 2; }, BUTTON_CYLINDER_MODE, "minimum"}));

// All of the panel, its values and the fps figure is drawn in exactly black,
// lit or not: each of their pixels is black or the white background, and
// the lit panel is the unlit one but for the value of Shading.
TEST_F(PanelFrame, BlackInBothShadings) {
    // Indexed by the shading value: 0 holds the unlit pixels, 1 the lit ones.
    std::vector<Rgb> panels[2];
    for (int shading : {1, 0}) {
        SCOPED_TRACE(shading == 1 ? "lit" : "unlit");
        s.shading = static_cast<int16_t>(shading);
        // Assigning s.shading does not touch GL, so the lighting switch is set to match it here.
        if (shading == 1)
            glEnable(GL_LIGHTING);
        else
            glDisable(GL_LIGHTING);
        draw();
        EXPECT_EQ(glIsEnabled(GL_LIGHTING) == GL_TRUE, shading == 1) << "the switch survives the frame";
        // Both areas leave a margin round what they check: the buttons begin at x = 0.68 * 600 =
        // 408, Quit's bottom is at y = 28, and the figure starts at (30, 20).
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
            // Guards the next check, which an area left entirely white would pass.
            EXPECT_GT(black, 40) << a.what;
            EXPECT_EQ(other, 0) << a.what << ": pixels neither black nor white";
        }
        // Everything above the Shading row, whose value differs.
        panels[shading] = readPixels(402, 135, 600, 400);
    }
    // The copies start at y = 135, above the Shading row's top at 0.33 * 400 = 132 and below
    // Cyl.Anim's bottom at 148. Given both ends of both ranges, std::equal also fails on unequal
    // sizes.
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
        // The later checks mean nothing unless both fields were read, so this one stops the test.
        // %7s leaves room for the terminator in unit[8].
        ASSERT_EQ(std::sscanf(text.c_str(), "%lf %7s", &fps, unit), 2) << "'" << text << "'";
        EXPECT_STREQ(unit, "fps");
        // %lf also accepts inf and nan, so a successful sscanf alone does not prove a finite
        // number.
        EXPECT_TRUE(std::isfinite(fps)) << "'" << text << "'";
        EXPECT_GT(fps, 0.0) << "'" << text << "'";
        EXPECT_LE(fps, 1000.0) << "'" << text << "'";
        EXPECT_GE(text.size(), 10u) << "padded to six characters before ' fps'";
    }
}

// The scene list draws its axes with the normal the panel leaves behind.
TEST_F(PanelFrame, LeavesBlackAndTheNormalTowardsTheViewer) {
    glLoadIdentity();
    // Grey and a sideways normal differ from what is expected below, so values the panel merely
    // left untouched would fail.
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
    // OpenGL's initial front ambient is 0.2, so zeros here mean that black reached the material as
    // well as the current colour.
    for (int i = 0; i < 3; i++) EXPECT_EQ(ambient[i], 0.0f);
    EXPECT_EQ(normal[0], 0.0f);
    EXPECT_EQ(normal[1], 0.0f);
    EXPECT_EQ(normal[2], 1.0f);
    // Entries 0, 5, 10 and 15 are the diagonal, so this is the identity loaded above: the panel
    // has to undo any transformation of its own.
    for (int i = 0; i < 16; i++) EXPECT_EQ(modelview[i], i % 5 == 0 ? 1.0f : 0.0f);
}

}  // namespace
