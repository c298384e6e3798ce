#pragma once
// DoorTrigger: a door of the vehicle viewer that opens and closes when clicked, swinging
// smoothly about its hinge (the object's Z axis) to 40 degrees and back.
#include "engine/core/component.h"

namespace ks::kit {

class DoorTrigger : public Component {
public:
    bool isOpened = false;
    float angle = 0;  // degrees the door swings to

    // Opens a closed door and closes an open one.
    void toggle();

    void onCreate() override;
    void onFrame() override;

    static constexpr float kOpenAngle = 40;

private:
    bool clickedOnThis() const;
    Quat closedRotation{1, 0, 0, 0};
};

}  // namespace ks::kit
