// The control panel: frames, labels, value texts and the hit test.
#include <GL/gl.h>

#include "app/viewer_state.h"
#include "render/panel.h"
#include "render/text.h"
#include "geometry/catalogue.h"

// Draws a panel laid out in window fractions from 0 to 1 and finds the button under a point, both
// from this one table, so changing a row moves its frame, label and click area together. The value
// texts take their places from it too, with the ButtonId as row number, so rows must stay in enum
// order. In a frame drawPanel comes first, since drawPanelValues sets no colour of its own and
// reads the settings from viewerState.
const PanelButton panelButtons[18] = {
    {0.68, 0.94, 0.17, 0.05, BUTTON_RESET, "Reset"},
    {0.68, 0.85, 0.12, 0.05, BUTTON_ANGLE_X_UP, "AngleX++"},
    {0.82, 0.85, 0.12, 0.05, BUTTON_ANGLE_X_DOWN, "AngleX--"},
    {0.68, 0.79, 0.12, 0.05, BUTTON_ANGLE_Y_UP, "AngleY++"},
    {0.82, 0.79, 0.12, 0.05, BUTTON_ANGLE_Y_DOWN, "AngleY--"},
    {0.68, 0.73, 0.12, 0.05, BUTTON_ANGLE_Z_UP, "AngleZ++"},
    {0.82, 0.73, 0.12, 0.05, BUTTON_ANGLE_Z_DOWN, "AngleZ--"},
    {0.68, 0.64, 0.12, 0.05, BUTTON_CYLINDERS_UP, "Cyl's++"},
    {0.82, 0.64, 0.12, 0.05, BUTTON_CYLINDERS_DOWN, "Cyl's--"},
    {0.68, 0.58, 0.12, 0.05, BUTTON_SECTIONS_UP, "Sect's++"},
    {0.82, 0.58, 0.12, 0.05, BUTTON_SECTIONS_DOWN, "Sect's--"},
    {0.68, 0.49, 0.17, 0.05, BUTTON_ROTATION, "Rotation"},
    {0.68, 0.43, 0.17, 0.05, BUTTON_REVOLUTION, "Revolution"},
    {0.68, 0.37, 0.17, 0.05, BUTTON_CYLINDER_ANIMATION, "Cyl.Anim"},
    {0.68, 0.28, 0.14, 0.05, BUTTON_SHADING, "Shading"},
    {0.68, 0.22, 0.14, 0.05, BUTTON_FUNCTION, "Function"},
    {0.68, 0.16, 0.14, 0.05, BUTTON_CYLINDER_MODE, "Cyl.Mode"},
    {0.68, 0.07, 0.17, 0.05, BUTTON_QUIT, "Quit"},
};

namespace {

const float BLACK[4] = {0, 0, 0, 1};
// Just inside the projection's limit of z = 3 on the viewer's side, and the depth drawText uses,
// so frames and labels stand in front of anything with a smaller z.
const double PANEL_Z = 2.94;

// The state field itself is the index here and in the two tables below, so it must be 0 or 1.
const char* const OFF_ON[] = {"off", "on"};
const char* const OFF_ACTIVE[] = {"off", "active"};
const char* const SHADING_NAMES[] = {"unicolor", "flat"};

// Values stand 0.01 right of their button, on the label's baseline.
double valueU(ButtonId row) { return panelButtons[row].x + panelButtons[row].width + 0.01; }
// Matches the label's y + height / 2 - 0.01 only while every height is 0.05: 0.025 - 0.01 = 0.015.
double valueV(ButtonId row) { return panelButtons[row].y + 0.015; }

}  // namespace

void drawPanel() {
    for (const PanelButton& b : panelButtons) {
        // Panel units to world units, undoing setProjection's volume: Reset runs from 6 * 0.68 - 2
        // = 2.08 to 6 * 0.85 - 2 = 3.1 across.
        double left = 6 * b.x - 2, right = 6 * (b.x + b.width) - 2;
        double bottom = 4 * b.y - 2, top = 4 * (b.y + b.height) - 2;
        glBegin(GL_LINE_LOOP);
        glColor4fv(BLACK);
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, BLACK);
        glNormal3d(0, 0, 1);
        glVertex3d(left, bottom, PANEL_Z);
        glVertex3d(left, top, PANEL_Z);
        glVertex3d(right, top, PANEL_Z);
        glVertex3d(right, bottom, PANEL_Z);
        glEnd();
        drawText(b.x + 0.01, b.y + b.height / 2 - 0.01, "%s", b.label);
    }
}

void drawPanelValues() {
    const ViewerState& s = viewerState;
    drawText(valueU(BUTTON_ANGLE_X_DOWN), valueV(BUTTON_ANGLE_X_DOWN), "%3.0f", s.angleX);
    drawText(valueU(BUTTON_ANGLE_Y_DOWN), valueV(BUTTON_ANGLE_Y_DOWN), "%3.0f", s.angleY);
    drawText(valueU(BUTTON_ANGLE_Z_DOWN), valueV(BUTTON_ANGLE_Z_DOWN), "%3.0f", s.angleZ);
    drawText(valueU(BUTTON_CYLINDERS_DOWN), valueV(BUTTON_CYLINDERS_DOWN), "%d", s.cylinders);
    drawText(valueU(BUTTON_SECTIONS_DOWN), valueV(BUTTON_SECTIONS_DOWN), "%d", s.sections);
    drawText(valueU(BUTTON_ROTATION), valueV(BUTTON_ROTATION), "%s", OFF_ON[s.rotationOn]);
    // The comparison gives 0 or 1 as the index: 5 of 18 sections drawn reads "active", 18 of 18
    // "off".
    drawText(valueU(BUTTON_REVOLUTION), valueV(BUTTON_REVOLUTION), "%s", OFF_ACTIVE[s.drawnSections < s.sections]);
    drawText(valueU(BUTTON_CYLINDER_ANIMATION), valueV(BUTTON_CYLINDER_ANIMATION), "%s",
             OFF_ACTIVE[s.cylinders < s.targetCylinders]);
    drawText(valueU(BUTTON_SHADING), valueV(BUTTON_SHADING), "%s", SHADING_NAMES[s.shading]);
    drawText(valueU(BUTTON_FUNCTION), valueV(BUTTON_FUNCTION), "%s", profiles[s.profile].name);
    drawText(valueU(BUTTON_CYLINDER_MODE), valueV(BUTTON_CYLINDER_MODE), "%s", rules[s.cylinderMode].name);
}

ButtonId hitTestPanel(int16_t px, int16_t py) {
    // The frame of the 600 x 400 start-up window; callers map into it.
    double u = px / 600.0, v = py / 400.0;
    // The rectangles do not overlap, so the order of the search does not matter. Left and lower
    // edges belong to a button, right and upper ones do not. Pixel (420, 380) gives (0.7, 0.95)
    // and hits Reset.
    for (const PanelButton& b : panelButtons) {
        if (u < b.x) continue;
        if (b.x + b.width <= u) continue;
        if (v < b.y) continue;
        if (b.y + b.height <= v) continue;
        return b.id;
    }
    // Compare with BUTTON_NONE rather than testing for zero, because BUTTON_RESET is 0.
    return BUTTON_NONE;
}
