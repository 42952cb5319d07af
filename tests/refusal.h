// The one line that a refusal of velmora-solid carries.
#pragma once

#include <string>

#include "tool/failure.h"

// What `f` was refused with; empty when it ran through.
template <class F>
std::string refusalOf(F f) {
    try {
        f();
    } catch (const BadInput& refusal) {
        return refusal.what();
    }
    return "";
}
