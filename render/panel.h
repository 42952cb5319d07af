// The control panel: 18 push buttons drawn into the scene from one constant
// table, the values beside them, and the search that maps a click to a button.
#pragma once

#include <cstdint>

struct PanelButton {
    double x, y;           // lower left corner, panel units
    double width, height;  // panel units
    int16_t id;            // equal to the row; what hitTestPanel returns
    char label[22];
};

extern const PanelButton panelButtons[18];

// Frames and labels; leaves colour and ambient material black, normal (0, 0, 1).
void drawPanel();
// The eleven value texts, in the colour drawPanel left. Call right after it.
void drawPanelValues();
// px from the left, py up from the bottom of a 600 x 400 window: the id of
// the button there, or -1.
int16_t hitTestPanel(int16_t px, int16_t py);
