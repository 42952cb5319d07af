#include "app/viewer_state.h"

// targetCylinders and drawnSections are read from cylinders and sections, so
// the viewer starts with both build-up animations at rest.
ViewerState viewerState = {
    1,                          // shading
    10,                         // cylinders
    7,                          // sections
    0,                          // drawnSections, set below
    0,                          // faceCount
    0,                          // targetCylinders, set below
    nullptr,                    // vertices
    nullptr,                    // faces
    0.0, 0.0, 0.0,              // angleX, angleY, angleZ
    0,                          // rotationOn
    0,                          // profile
    0,                          // cylinderMode
    600, 400,                   // windowWidth, windowHeight
    0,                          // windowHidden
};

namespace {
struct DerivedStart {
    DerivedStart() {
        viewerState.targetCylinders = viewerState.cylinders;
        viewerState.drawnSections = viewerState.sections;
    }
} derivedStart;
}  // namespace
