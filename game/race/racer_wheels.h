#pragma once
// RacerWheels: each racer's wheel colliders, found once. A racer's tree holds its whole visible
// model (wheels, fork, the rider's limbs), so walking it for its wheels every physics step costs
// more than the work done with them. The list is found again when a racer is new or one of its
// wheels is gone.
#include <vector>

#include "engine/core/ref.h"

namespace ks {

class SceneObject;
class WheelCollider;

class RacerWheels {
public:
    // The racer's wheel colliders, as getComponentsInChildren finds them.
    const std::vector<WheelCollider*>& of(SceneObject& racer);

private:
    struct Entry {
        Ref<SceneObject> racer;
        std::vector<Ref<WheelCollider>> handles;
        std::vector<WheelCollider*> wheels;
    };
    std::vector<Entry> entries;
};

}  // namespace ks
