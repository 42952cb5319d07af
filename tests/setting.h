// One setting of the surface, chosen in a single call by the tests and the
// benchmarks. No GL: the mesh test links it without a window.
#pragma once

// Sets viewerState's profile, cylinder mode, cylinders (and the growth's
// target) and sections (every one drawn), so no animation is under way.
// Builds nothing: rebuildSurface, or whatever the caller runs, does that.
void useSetting(int profile, int mode, int C, int S);
