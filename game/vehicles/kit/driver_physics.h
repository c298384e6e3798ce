#pragma once
// DriverPhysics: the rider's ragdoll switch. Off, the animated rider sits on the vehicle and the
// ragdoll body waits hidden under it; on, the ragdoll takes the rider's place and pose, flies
// off with the vehicle's velocity and the animated rider is hidden until it is switched off.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {
class Collider;
class SceneObject;
}  // namespace ks

namespace ks::kit {

class DriverPhysics : public Component {
public:
    Ref<SceneObject> ragdoll;   // the body thrown off (a child of this object while off)
    Ref<SceneObject> animated;  // the rider shown while on the vehicle

    // Switches the ragdoll on (rider thrown) or off (rider back on the vehicle, animated).
    void SetActive(bool on);
    // True while the ragdoll is on.
    bool active() const { return isOn; }
    // The ragdoll's colliders.
    std::vector<Collider*> ragdollColliders() const;

    void onCreate() override;

private:
    bool isOn = false;
    Vec3 restPosition{0};
    Quat restRotation{1, 0, 0, 0};
};

}  // namespace ks::kit
