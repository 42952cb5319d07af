/*
 * Overwrites the global viewerState without saving the old values, so a setting stays for whatever
 * runs next in the process.
 */
#include "tests/setting.h"

#include <cstdint>

#include "app/viewer_state.h"

void useSetting(int profile, int mode, int C, int S) {
    viewerState.profile = static_cast<int16_t>(profile);
    viewerState.cylinderMode = static_cast<int16_t>(mode);
    viewerState.cylinders = viewerState.targetCylinders = static_cast<int16_t>(C);
    viewerState.sections = static_cast<int16_t>(S);
    viewerState.drawnSections = S;
}
