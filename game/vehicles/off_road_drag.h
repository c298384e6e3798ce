#pragma once
// OffRoadDrag: grass and dirt beside the road cost time. While a racer's wheels stand on the
// ground around the road and none on the road itself, its tyres hold less (the friction curves'
// stiffness times `grip`) and the ground drags at it (a force against its flat velocity of
// `rollingDrag` times its mass per metre per second), so a motorcycle tops out near 70 km/h
// off the road. Back on the road both go at once.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/race/racer_wheels.h"

namespace ks {

class SceneObject;
class WheelCollider;

class OffRoadDrag : public Component {
public:
    float grip = 0.6f;
    float rollingDrag = 0.35f;  // 1/s

    // What a racer's wheels stand on.
    enum class Surface { Air, Road, Ground };
    // Road when any touching wheel is on the road, else ground when any touches, else air. A
    // wheel counts as on the ground when what it touches belongs to `ground`.
    static Surface surfaceUnder(const std::vector<WheelCollider*>& wheels, const SceneObject* ground);

    void onPhysicsStep() override;

private:
    struct Tyre {
        Ref<WheelCollider> wheel;
        float forwardStiffness = 1, sidewaysStiffness = 1;
        bool slowed = false;
    };
    Tyre& tyre(WheelCollider& wheel);
    std::vector<Tyre> tyres;
    RacerWheels racerWheels;
};

}  // namespace ks
