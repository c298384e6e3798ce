#pragma once
// StuntContactLatch: one contact per vehicle, not per collider or body. The engine sends one enter
// per (body, volume) pair, and a jointed vehicle (the kit bikes and quads, a rider figure) brings
// several bodies into a trick volume; the volume must act once when the vehicle arrives and be
// ready again only after every one of its parts has left.
#include <utility>
#include <vector>

#include "engine/core/ref.h"

namespace ks {

class SceneObject;

class StuntContactLatch {
public:
    // A part of `vehicleRoot` entered. True only for the first part of that vehicle.
    bool enter(const Ref<SceneObject>& vehicleRoot);
    // A part of `vehicleRoot` left. True when it was that vehicle's last one inside.
    bool leave(const Ref<SceneObject>& vehicleRoot);
    // Whether any part of the vehicle is inside.
    bool inside(const Ref<SceneObject>& vehicleRoot) const;

private:
    // Roots with the number of their colliders inside; destroyed roots are dropped as met.
    std::vector<std::pair<Ref<SceneObject>, int>> occupants;
    void forgetDestroyed();
};

}  // namespace ks
