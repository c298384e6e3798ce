#pragma once
// LookCamera: the developer's free-look camera. Holding the right mouse button turns it with the
// mouse (pitch held within +-89.5 degrees); holding U lifts it to 3500 m to see a whole level.
#include "engine/core/component.h"

namespace ks {

class LookCamera : public Component {
public:
    float speedNormal = 10;
    float speedFast = 50;
    float mouseSensitivityX = 5;
    float mouseSensitivityY = 5;
    float rotY = 0;

    // Turns by one mouse movement (axis units, y up) as a held right button does.
    void look(float mouseX, float mouseY);

    void onCreate() override;
    void onFrame() override;

private:
    float heading = 0;
};

}  // namespace ks
