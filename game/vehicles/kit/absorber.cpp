/*
 * Configures a suspension arm's hinge and mass from one parameter set and keeps them in step with
 * it. Enabling fills the references left empty, then applies the parameters. Each physics step
 * compares them with the copy last applied, so a change to the fields takes effect without a call
 * to applyParameters.
 */
#include "game/vehicles/kit/absorber.h"

#include <cmath>

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "game/vehicles/kit/spring.h"
#include "game/vehicles/kit/vehicle.h"

namespace ks::kit {

KS_REGISTER_COMPONENT(Absorber) {
    type.field("body", &Absorber::body).field("connectedBody", &Absorber::connectedBody);
}

KS_REGISTER_COMPONENT(AngularAbsorber) {
    type.field("body", &AngularAbsorber::body)
        .field("connectedBody", &AngularAbsorber::connectedBody)
        .field("joint", &AngularAbsorber::joint)
        .field("springDetail", &AngularAbsorber::springDetail)
        .field("upDirection", &AngularAbsorber::upDirection)
        .field("parameters", &AngularAbsorber::parameters)
        .op("applyParameters", &AngularAbsorber::applyParameters);
}

void AngularAbsorber::onEnable() {
    const Vehicle* vehicle = getComponentInParent<Vehicle>();
    // An arm without a Vehicle above it measures its direction against the top object of its
    // hierarchy.
    root = vehicle ? &vehicle->object() : &object().root();
    if (!body) body = getComponent<RigidBody>();
    if (!joint) joint = getComponent<HingeJoint>();
    if (!springDetail) springDetail = object().getComponentInChildren<Spring>(true);
    // An arm exactly at right angles to the vehicle counts as +1, so the value is never 0.
    upDirection = glm::dot(object().transform().up(), root->transform().up()) >= 0 ? 1.f : -1.f;
    applyParameters();
}

void AngularAbsorber::applyParameters() {
    if (HingeJoint* hinge = joint.get()) {
        // The sign of the limit is dropped: -30 and 30 both allow -30 to 30. A limit of 0 switches
        // the hinge limits off instead of locking the arm.
        const float limit = std::abs(parameters.limit);
        hinge->setSpring(true, JointSpring{parameters.torque, parameters.damper, 0});
        hinge->setLimits(limit > 0, JointLimits{-limit, limit});
    }
    if (RigidBody* arm = body.get()) arm->setMass(parameters.mass);
    // Without this copy every physics step would see a difference and set the joint and mass
    // again.
    oldParameters = parameters;
}

void AngularAbsorber::onPhysicsStep() {
    if (parameters != oldParameters) applyParameters();
}

}  // namespace ks::kit
