// The control panel: 18 push buttons drawn into the scene from one constant
// table, the values beside them, and the search that maps a click to a button.
#pragma once

#include <cstdint>

// The buttons, in the rows of panelButtons from the top.
enum ButtonId : int16_t {
    BUTTON_NONE = -1,  // what hitTestPanel gives where there is no button
    BUTTON_RESET,
    BUTTON_ANGLE_X_UP,
    BUTTON_ANGLE_X_DOWN,
    BUTTON_ANGLE_Y_UP,
    BUTTON_ANGLE_Y_DOWN,
    BUTTON_ANGLE_Z_UP,
    BUTTON_ANGLE_Z_DOWN,
    BUTTON_CYLINDERS_UP,
    BUTTON_CYLINDERS_DOWN,
    BUTTON_SECTIONS_UP,
    BUTTON_SECTIONS_DOWN,
    BUTTON_ROTATION,
    BUTTON_REVOLUTION,
    BUTTON_CYLINDER_ANIMATION,
    BUTTON_SHADING,
    BUTTON_FUNCTION,
    BUTTON_CYLINDER_MODE,
    BUTTON_QUIT,
};

struct PanelButton {
    double x, y;           // lower left corner, panel units
    double width, height;  // panel units
    ButtonId id;           // equal to the row; what hitTestPanel returns
    char label[22];
};

extern const PanelButton panelButtons[18];

// Frames and labels; leaves colour and ambient material black, normal (0, 0, 1).
void drawPanel();
// The eleven value texts, in the colour drawPanel left. Call right after it.
void drawPanelValues();
// px from the left, py up from the bottom of a 600 x 400 window: the id of
// the button there, or BUTTON_NONE.
ButtonId hitTestPanel(int16_t px, int16_t py);
