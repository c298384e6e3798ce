#pragma once
// One finger on the screen (or the mouse standing in for one), as game code reads it per frame.
#include "engine/core/math.h"

namespace ks {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    // Small number of the finger, the lowest free one when it went down (stable while it stays).
    int fingerId = 0;
    // Window pixels, origin top-left.
    Vec2 position{0, 0};
    // Movement since the previous frame, in pixels.
    Vec2 deltaPosition{0, 0};
    TouchPhase phase = TouchPhase::Began;
    // True when the left mouse button stands in for this finger.
    bool fromMouse = false;
};

}  // namespace ks
