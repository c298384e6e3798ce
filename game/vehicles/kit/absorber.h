#pragma once
// Absorber and AngularAbsorber: the suspension of a wheel-system vehicle. An AngularAbsorber is
// a swinging arm hinged to the vehicle (or its steering) whose hinge spring carries the load;
// after each frame it tells its wheel and visual spring that it has moved (OnUpdade).
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/vehicles/kit/kit_parameters.h"

namespace ks {
class HingeJoint;
class RigidBody;
class SceneObject;
}  // namespace ks

namespace ks::kit {

class Spring;

class Absorber : public Component {
public:
    Ref<RigidBody> body;
    Ref<RigidBody> connectedBody;

    // Listeners of OnUpdade, raised after every frame once the arm has its final pose.
    void subscribeOnUpdade(std::function<void()> listener) { onUpdadeListeners.push_back(std::move(listener)); }

    void onLateFrame() override { raiseOnUpdade(); }

protected:
    void raiseOnUpdade() {
        for (const auto& listener : onUpdadeListeners) listener();
    }

private:
    std::vector<std::function<void()>> onUpdadeListeners;
};

class AngularAbsorber : public Absorber {
public:
    Ref<HingeJoint> joint;
    Ref<Spring> springDetail;
    float upDirection = 1;  // +1 when the arm's up agrees with the vehicle's
    AbsorberParameters parameters;
    AbsorberParameters oldParameters;
    Ref<SceneObject> root;

    // Gives the hinge the spring, damper, limits and mass of `parameters`.
    void applyParameters();

    void onEnable() override;
    void onPhysicsStep() override;
};

}  // namespace ks::kit
