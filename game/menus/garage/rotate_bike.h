#pragma once
// RotateBike: the garage's turntable. Each time the vehicle on it is shown it starts side-on at
// a yaw of -60 degrees, holds still for half a second so the player sees the new vehicle, then
// turns about its own up axis at `speed` degrees per second.
#include "engine/core/component.h"

namespace ks {

class RotateBike : public Component {
public:
    float speed = 30;  // degrees per second

    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

    bool turning() const { return turn; }

private:
    Routine startAfterPause();
    RoutineId pause = 0;
    bool turn = false;
    float yaw = -60;
};

}  // namespace ks
