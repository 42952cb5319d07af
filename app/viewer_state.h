// The one record of everything the viewer knows: settings, animation
// counters, angles and the mesh. Every part reads and writes it directly.
#pragma once

#include <cstdint>

struct Vertex;
struct Face;

struct ViewerState {
    int16_t shading;          // 0 "unicolor" (lighting off), 1 "flat" (lighting on)
    int16_t cylinders;        // 1..99 slices of x in [-1, 1] the mesh is built with
    int16_t sections;         // 3..99 equal sectors of the full turn
    int32_t drawnSections;    // 0..sections drawn; below sections only while revolving
    int16_t faceCount;        // faces in `faces`
    int16_t targetCylinders;  // 1..99 last set by the cylinder buttons; growth climbs to it
    Vertex* vertices;         // owned; replaced whole by every rebuild
    Face* faces;              // owned; replaced whole by every rebuild
    double angleX;            // degrees in [0, 360), about x
    double angleY;            // degrees in [0, 360), about y
    double angleZ;            // degrees in [0, 360), about z
    int32_t rotationOn;       // 0 or 1: continuous rotation about y and z
    int16_t profile;          // into profiles[] (geometry/catalogue.h)
    int16_t cylinderMode;     // into rules[], one of the first viewerRuleCount
    int16_t windowWidth;      // pixels, as last reshaped: clicks are mapped through it
    int16_t windowHeight;
    int16_t windowHidden;     // 1 while unmapped or iconified: nothing animates then
};

extern ViewerState viewerState;
