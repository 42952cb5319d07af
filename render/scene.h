// Drawing the scene: the projection, the one display list and the model.
#pragma once

#include <cstdint>

// The only display list: axes, the drawn part of the surface, the profile curve.
const unsigned SCENE_LIST = 1;

// Viewport and the fixed volume x in [-2, 4], y in [-2, 2], z in [-3, 3]:
// panel position (u, v) is world point (6u - 2, 4v - 2).
void setProjection(int16_t width, int16_t height);
// Records SCENE_LIST from the current mesh, drawnSections and profile.
void compileSceneList();
// Lighting off until endUnlit, which puts the switch back as it was: for
// what is black or green whatever the shading. Nests in a list.
void beginUnlit();
void endUnlit();
// Turns the model by the three angles and replays SCENE_LIST.
void drawModel();
