#pragma once
// Moves a -1..1 axis towards the digital target the way players expect from a keyboard: it
// ramps up at `sensitivity` per second, falls back at `gravity`, and snaps through zero when
// the direction reverses.
#include <algorithm>
#include <cmath>

namespace ks {

struct AxisSmoother {
    float sensitivity = 3;
    float gravity = 3;
    bool snap = true;
    float value = 0;

    // Advances by `seconds` towards `target` and returns the new value.
    float step(float target, float seconds) {
        if (snap && target != 0 && value != 0 && (target > 0) != (value > 0)) value = 0;
        if (target != 0) {
            value = value < target ? std::min(target, value + sensitivity * seconds)
                                   : std::max(target, value - sensitivity * seconds);
        } else {
            value = value > 0 ? std::max(0.0f, value - gravity * seconds) : std::min(0.0f, value + gravity * seconds);
        }
        return value;
    }
};

}  // namespace ks
