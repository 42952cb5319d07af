// The control panel. Not built yet: both drawing calls draw nothing, so the
// window shows no panel for now.
#include "render/panel.h"

void drawPanel() {}

void drawPanelValues() {}
