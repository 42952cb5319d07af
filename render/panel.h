// The control panel: 18 push buttons drawn into the scene, and the hit test.
#pragma once

void drawPanel();
void drawPanelValues();
