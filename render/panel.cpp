// The control panel: frames, labels, value texts and the hit test.
#include <GL/gl.h>

#include "app/viewer_state.h"
#include "render/panel.h"
#include "render/scene.h"

const PanelButton panelButtons[18] = {
    {0.68, 0.94, 0.17, 0.05, 0, "Reset"},
    {0.68, 0.85, 0.12, 0.05, 1, "AngleX++"},
    {0.82, 0.85, 0.12, 0.05, 2, "AngleX--"},
    {0.68, 0.79, 0.12, 0.05, 3, "AngleY++"},
    {0.82, 0.79, 0.12, 0.05, 4, "AngleY--"},
    {0.68, 0.73, 0.12, 0.05, 5, "AngleZ++"},
    {0.82, 0.73, 0.12, 0.05, 6, "AngleZ--"},
    {0.68, 0.64, 0.12, 0.05, 7, "Cyl's++"},
    {0.82, 0.64, 0.12, 0.05, 8, "Cyl's--"},
    {0.68, 0.58, 0.12, 0.05, 9, "Sect's++"},
    {0.82, 0.58, 0.12, 0.05, 10, "Sect's--"},
    {0.68, 0.49, 0.17, 0.05, 11, "Rotation"},
    {0.68, 0.43, 0.17, 0.05, 12, "Revolution"},
    {0.68, 0.37, 0.17, 0.05, 13, "Cyl.Anim"},
    {0.68, 0.28, 0.14, 0.05, 14, "Shading"},
    {0.68, 0.22, 0.14, 0.05, 15, "Function"},
    {0.68, 0.16, 0.14, 0.05, 16, "Cyl.Mode"},
    {0.68, 0.07, 0.17, 0.05, 17, "Quit"},
};

namespace {

const float BLACK[4] = {0, 0, 0, 1};
const double PANEL_Z = 2.94;

const char* const OFF_ON[] = {"off", "on"};
const char* const OFF_ACTIVE[] = {"off", "active"};
const char* const SHADING_NAMES[] = {"unicolor", "flat"};
const char* const PROFILE_NAMES[] = {"|x|", "x*x", "sqrt(|1-x*x|)", "sqrt(|x|)"};
const char* const MODE_NAMES[] = {"frustums", "centered", "minimum"};

// Values stand 0.01 right of their button, on the label's baseline.
double valueU(int row) { return panelButtons[row].x + panelButtons[row].width + 0.01; }
double valueV(int row) { return panelButtons[row].y + 0.015; }

}  // namespace

void drawPanel() {
    for (const PanelButton& b : panelButtons) {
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
    drawText(valueU(2), valueV(2), "%3.0f", s.angleX);
    drawText(valueU(4), valueV(4), "%3.0f", s.angleY);
    drawText(valueU(6), valueV(6), "%3.0f", s.angleZ);
    drawText(valueU(8), valueV(8), "%d", s.cylinders);
    drawText(valueU(10), valueV(10), "%d", s.sections);
    drawText(valueU(11), valueV(11), "%s", OFF_ON[s.rotationOn]);
    drawText(valueU(12), valueV(12), "%s", OFF_ACTIVE[s.drawnSections < s.sections]);
    drawText(valueU(13), valueV(13), "%s", OFF_ACTIVE[s.cylinders < s.targetCylinders]);
    drawText(valueU(14), valueV(14), "%s", SHADING_NAMES[s.shading]);
    drawText(valueU(15), valueV(15), "%s", PROFILE_NAMES[s.profile]);
    drawText(valueU(16), valueV(16), "%s", MODE_NAMES[s.cylinderMode]);
}

int16_t hitTestPanel(int16_t px, int16_t py) {
    // The frame of the 600 x 400 start-up window; callers map into it.
    double u = px / 600.0, v = py / 400.0;
    for (const PanelButton& b : panelButtons) {
        if (u < b.x) continue;
        if (b.x + b.width <= u) continue;
        if (v < b.y) continue;
        if (b.y + b.height <= v) continue;
        return b.id;
    }
    return -1;
}
