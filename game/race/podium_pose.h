#pragma once
// PodiumPose: the winner on the top step, standing with both fists pumping over the helmet.
// It bends the bones of the RiderFigure on the same object, which has no vehicle to ride there.
#include "engine/core/component.h"

namespace ks {

class PodiumPose : public Component {
public:
    float armRaise = 150;  // degrees from hanging down; 180 is straight up
    float pumpDegrees = 12;  // how far the arms swing up and down
    float pumpRate = 3.5f;   // swings per second

    void onLateFrame() override;
};

}  // namespace ks
