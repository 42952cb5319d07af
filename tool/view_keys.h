// The view's keys and mouse as the help and the manual list them.
#pragma once

// Both members point to text the row does not own, here string literals.
struct ViewKey {
    const char* keys;
    const char* does;
};

// Being inline, the table is one object however many sources include it. In rows such as "c, C"
// the text gives the effects in the order of the keys.
inline constexpr ViewKey viewKeys[] = {
    {"left drag", "turn the solid about the middle of the view"},
    {"wheel", "zoom in and out"},
    {"double click, 0", "back to the start view"},
    {"c, C", "one cylinder more, one fewer"},
    {"s, S", "one section more, one fewer"},
    {"m, M", "the next rule, the one before"},
    {"r", "revolve the solid into place, section by section"},
    {"g", "grow the solid, slice by slice"},
    {"space", "spin on and off"},
    {"l", "lighting on and off"},
    {"f", "full screen on and off"},
    {"p", "save the window as velmora-solid-N.png here, the name on standard error"},
    {"h", "hide and show the help line"},
    {"Esc", "quit"},
};
