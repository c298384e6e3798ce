#pragma once
// RaceFollowCamera: keeps the race camera behind and above the player's vehicle, smoothly. It
// stands in for the vehicles' own chase cameras, so a race can be watched and photographed.
#include "engine/core/component.h"

namespace ks {

class RaceFollowCamera : public Component {
public:
    float distance = 9;    // metres behind the vehicle
    float height = 3.5f;   // metres above it
    float lookAhead = 6;   // metres ahead of the vehicle the camera looks at
    float stiffness = 4;   // 1/s: how fast the camera catches up

    void onLateFrame() override;

private:
    bool placed = false;
};

}  // namespace ks
