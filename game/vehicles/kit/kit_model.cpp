/*
 * Poses a generated vehicle model from the simulated parts each late frame: wheels first, then the
 * swingarm, then the fork or handlebars, and last the steering object, which copies the bars'
 * pose. The start step finds the model and the vehicle, poses everything once, and only then
 * places the rider's targets. Without either component both steps do nothing.
 */
#include "game/vehicles/kit/kit_model.h"

#include <cmath>

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/render/meshgen/vehicle_parts.h"
#include "engine/render/vehicle_model.h"
#include "game/vehicles/kit/steering.h"
#include "game/vehicles/kit/vehicle.h"
#include "game/vehicles/kit/wheel.h"

namespace ks::kit {

KS_REGISTER_COMPONENT(KitModel) {}

namespace {
// Places the first child of a pivot (the IK target itself) at a world point.
void placeTarget(SceneObject* targets, const char* pivotName, const Vec3& at, const Quat& rotation) {
    SceneObject* pivot = targets ? targets->findDescendant(pivotName) : nullptr;
    if (!pivot) return;
    pivot->transform().setPositionAndRotation(at, rotation);
    if (pivot->childCount() > 0) pivot->child(0).transform().setPositionAndRotation(at, rotation);
}
}  // namespace

SceneObject* KitModel::bars() const {
    const VehicleModel* m = model.get();
    if (!m) return nullptr;
    return m->fourWheels() ? m->handlebars() : m->fork();
}

void KitModel::onStart() {
    model = getComponent<VehicleModel>();
    vehicle = getComponentInParent<Vehicle>();
    VehicleModel* m = model.get();
    Vehicle* v = vehicle.get();
    if (!m || !v) return;
    // The model must be posed before its grips and pegs are read, so that the targets start from
    // the bars and steering object in their current positions.
    onLateFrame();
    SceneObject* targets = v->object().findChild("DriverIK");
    const Quat heading = v->object().transform().rotation();
    placeTarget(targets, "RightHandPivot", m->gripPosition(true), heading);
    placeTarget(targets, "LeftHandPivot", m->gripPosition(false), heading);
    placeTarget(targets, "RightFootPivot", m->pegPosition(true), heading);
    placeTarget(targets, "LeftFootPivot", m->pegPosition(false), heading);
}

void KitModel::onLateFrame() {
    VehicleModel* m = model.get();
    Vehicle* v = vehicle.get();
    if (!m || !v) return;
    const Transform& frame = object().transform();
    for (const Ref<Wheel>& wheelRef : v->wheels) {
        const Wheel* wheel = wheelRef.get();
        if (!wheel) continue;
        SceneObject* visual = m->wheelVisual(wheel->object().name());
        if (!visual) continue;
        const Transform& hub = wheel->object().transform();
        // The model's left quad wheels are its right ones turned round, rims outwards.
        const bool leftQuadWheel = m->fourWheels() && frame.inverseTransformPoint(hub.position()).x < 0;
        visual->transform().setPositionAndRotation(hub.position(),
                                                   leftQuadWheel ? hub.rotation() * angleAxis(180, kUp) : hub.rotation());
        if (!m->fourWheels() && !isFrontWheel(*wheel)) {
            if (SceneObject* arm = m->object().findChild("Swingarm")) {
                // The arm's pivot and the rear hub are compared in the model's own frame, where
                // the arm points along -Z at zero angle. A reach of (0, -0.1, -0.5) gives
                // atan2(-0.1, 0.5), about -11.3 degrees, which tips the arm down to the hub.
                const Vec3 reach = frame.inverseTransformPoint(hub.position()) - arm->transform().localPosition();
                arm->transform().setLocalRotation(angleAxis(glm::degrees(std::atan2(reach.y, -reach.z)), kRight));
            }
        }
    }
    const Steering* steering = v->steering.get();
    const float steer = steering ? steering->rotation : 0;
    SceneObject* turned = bars();
    if (!turned) return;
    if (m->fourWheels()) {
        turned->transform().setLocalRotation(angleAxis(steer, kUp));
    } else if (const meshgen::BikeLook* look = meshgen::bikeLook(m->family)) {
        // The right-hand rotation applies first, so the fork turns about its own axis and is then
        // tilted by the rake. Swapping the factors would steer it about the vertical instead.
        turned->transform().setLocalRotation(angleAxis(-meshgen::forkRakeDegrees(look->rig), kRight) *
                                             angleAxis(steer, kUp));
    }
    if (steering) steering->object().transform().setPositionAndRotation(turned->transform().position(),
                                                                          turned->transform().rotation());
}

}  // namespace ks::kit
