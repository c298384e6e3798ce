#pragma once
// cameraRotateRightLeft: on trigger volumes tagged "cameraRotate"; tells the adventure camera
// (SmoothFollow::requestTurn) which way to swing when the rider touches the volume.
#include "engine/core/component.h"

namespace ks {

class cameraRotateRightLeft : public Component {
public:
    bool right = false;
    bool left = false;
};

}  // namespace ks
