#include "game/vehicles/kit/vehicle_resset.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/vehicles/kit/crash_checker.h"

namespace ks::kit {

KS_REGISTER_COMPONENT(VehicleResset) {
    type.field("checkPosition", &VehicleResset::checkPosition)
        .op("Resset", &VehicleResset::Resset)
        .op("TriggerColliders", &VehicleResset::TriggerColliders);
}

namespace {
constexpr float kTippedOver = 0.2f;
constexpr float kUprightToRemember = 0.5f;
constexpr float kLift = 2;  // metres above the remembered pose
}  // namespace

void VehicleResset::onCreate() {
    // A scene-wide list would restore every other vehicle's rider too: only this vehicle's.
    for (CrashChecker* checker : object().getComponentsInChildren<CrashChecker>(true)) crashCheckers.emplace_back(checker);
}

void VehicleResset::onEnable() {
    samplePose();
    startRoutine(watch());
}

// A new vehicle is usually put in its place after it was created and enabled, before its first
// frame: the pose it starts from there is the one to come back to.
void VehicleResset::onStart() { samplePose(); }

float VehicleResset::uprightness() const { return glm::dot(object().transform().up(), kUp); }

void VehicleResset::samplePose() {
    const Transform& pose = object().transform();
    checkPosition = pose.position();
    if (uprightness() > kUprightToRemember) {
        checkRotation = pose.rotation();
        return;
    }
    // Leaning or lying: keep only the heading, so a reset from here stands the vehicle up.
    Vec3 heading = pose.forward();
    heading.y = 0;
    if (glm::length(heading) < 1e-3f) heading = pose.up() * -glm::sign(glm::dot(pose.forward(), kUp)), heading.y = 0;
    checkRotation = glm::length(heading) < 1e-3f ? Quat(1, 0, 0, 0) : lookRotation(glm::normalize(heading), kUp);
}

Routine VehicleResset::watch() {
    for (;;) {
        co_await seconds(kWatchSeconds);
        const float up = uprightness();
        if (up < kTippedOver) co_await confirm();
        else if (up > kUprightToRemember) samplePose();
    }
}

Routine VehicleResset::confirm() {
    co_await seconds(kConfirmSeconds);
    if (uprightness() < kTippedOver) Resset();
}

void VehicleResset::TriggerColliders(bool on) {
    for (Collider* collider : object().getComponentsInChildren<Collider>(true)) collider->setEnabled(on);
}

void VehicleResset::Resset() {
    TriggerColliders(false);
    object().transform().setPositionAndRotation(checkPosition + kUp * kLift, checkRotation);
    // The vehicle comes back at rest: a tumble carried over would throw it straight down again.
    for (RigidBody* body : object().getComponentsInChildren<RigidBody>(true)) {
        body->setVelocity(Vec3(0));
        body->setAngularVelocity(Vec3(0));
    }
    for (const Ref<CrashChecker>& checker : crashCheckers)
        if (CrashChecker* c = checker.get()) c->resetAtvQuadBikeFunc();
    TriggerColliders(true);
}

}  // namespace ks::kit
