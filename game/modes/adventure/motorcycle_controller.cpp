/*
 * Turns player input into wheel spin, rider lean and body torque, and takes the bike from a crash
 * to its recovery. Each frame reads the input into shared flags, and the physics step acts on
 * those flags. The wheel sensors set the ground state, the rider's trigger sets riderHit, and the
 * next frame handles that crash once: control ends, the camera moves to the rider and, on the last
 * life, the rider's joints are destroyed. After that a key or tap asks the adventure manager for a
 * recovery.
 */
#include "game/modes/adventure/motorcycle_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "game/foundation/settings_keys.h"
#include "game/modes/adventure/adventure_manager.h"
#include "game/modes/adventure/joint_handler.h"
#include "game/vehicles/cameras/camera_follow_2d.h"
#include "game/vehicles/cameras/smooth_follow.h"

namespace ks {

Ref<Motorcycle_Controller> Motorcycle_Controller::Instance;

KS_REGISTER_COMPONENT(Motorcycle_Controller) {
    type.field("forMobile", &Motorcycle_Controller::forMobile)
        .field("is2D", &Motorcycle_Controller::is2D)
        .field("usingAccelerometer", &Motorcycle_Controller::usingAccelerometer)
        .field("body", &Motorcycle_Controller::body)
        .field("frontFork", &Motorcycle_Controller::frontFork)
        .field("rearFork", &Motorcycle_Controller::rearFork)
        .field("frontWheel", &Motorcycle_Controller::frontWheel)
        .field("rearWheel", &Motorcycle_Controller::rearWheel)
        .field("speed", &Motorcycle_Controller::speed)
        .field("groundedWeightFactor", &Motorcycle_Controller::groundedWeightFactor)
        .field("inAirRotationSpeed", &Motorcycle_Controller::inAirRotationSpeed)
        .field("wheelieStrength", &Motorcycle_Controller::wheelieStrength)
        .field("leftHand", &Motorcycle_Controller::leftHand)
        .field("rightHand", &Motorcycle_Controller::rightHand)
        .field("leftFoot", &Motorcycle_Controller::leftFoot)
        .field("rightFoot", &Motorcycle_Controller::rightFoot)
        .field("hips", &Motorcycle_Controller::hips)
        .field("leanBackwardTargetPosition", &Motorcycle_Controller::leanBackwardTargetPosition)
        .field("leanForwardTargetPosition", &Motorcycle_Controller::leanForwardTargetPosition)
        .field("leanSpeed", &Motorcycle_Controller::leanSpeed)
        .field("dirt", &Motorcycle_Controller::dirt)
        .field("audioSource", &Motorcycle_Controller::audioSource);
}

void Motorcycle_Controller::onCreate() {
    // The newest bike takes the slot at once, even while a crashed one still exists.
    Instance = this;
    riderHit = false;
    crashHandled = false;
    isControllable = true;
    isAccBtn = isBrakeBtn = isLeftBtn = isRightBtn = false;
}

void Motorcycle_Controller::onStart() {
    // The rider shown (a template may carry several, one picked by the rider choice) brings its
    // joints; a bike set up with joints of its own keeps them.
    JointHandler* rider = getComponentInChildren<JointHandler>(false);
    if (!rider) rider = getComponentInChildren<JointHandler>(true);
    if (rider) {
        // Each joint is filled on its own, so a bike may set some of them itself and take the rest
        // from the rider.
        if (!leftHand) leftHand = rider->leftHand;
        if (!rightHand) rightHand = rider->rightHand;
        if (!leftFoot) leftFoot = rider->leftFoot;
        if (!rightFoot) rightFoot = rider->rightFoot;
        if (!hips) hips = rider->hips;
    }
    followWith(body ? &body->object() : nullptr);
    auto& physics = engine().service<PhysicsWorld>();
    // This setting belongs to the physics world, not to the bike. releaseRider turns the first
    // pair back on, so each new bike has to switch it off again or the held rider's limbs would
    // strike the bike.
    physics.setLayerCollision(kMotorcycleLayer, kRagdollLayer, false);
    physics.setLayerCollision(kMotorcycleLayer, kMotorcycleLayer, false);
    if (body) {
        auto* bodyCollider = body->getComponent<Collider>();
        for (const auto& wheel : {frontWheel, rearWheel})
            if (auto* wheelCollider = wheel ? wheel->getComponent<Collider>() : nullptr; wheelCollider && bodyCollider)
                physics.ignoreCollision(*wheelCollider, *bodyCollider);
        if (!audioSource) audioSource = body->getComponent<AudioSource>();
    }
    // The throttle's spin is capped at `speed`. At 60 and dt 1/60 the full spin gives a pitch of 2
    // / 60 * 3600 / 60 + 1 = 3, which is clamped to 1.8.
    for (const auto& wheel : {frontWheel, rearWheel})
        if (wheel) wheel->setMaxAngularVelocity(speed);
    for (const auto& part : {body, frontFork, rearFork}) {
        if (part) part->setConstraints(planarLock());
    }
    // The wheels get their planar lock here rather than in the loop above, because their flags
    // also depend on the brake.
    applyWheelLocks(false);
}

void Motorcycle_Controller::onDestroy() {
    // A respawned bike may already hold the slot when the old one is destroyed; clearing it
    // unconditionally would lose the new bike.
    if (Instance.get() == this) Instance = nullptr;
}

// The bike rides in the x-y plane; only a crash in the 3D view lets it fall over.
int Motorcycle_Controller::planarLock() const {
    // Travel along x, height along y and turning about z stay free; the flips need that last one.
    return crashHandled && !is2D ? kFreezeNone : kFreezePositionZ | kFreezeRotationX | kFreezeRotationY;
}

// Braking locks both wheels; the planar lock stays whatever the brake does.
void Motorcycle_Controller::applyWheelLocks(bool braking) {
    const int flags = planarLock() | (braking ? kFreezeRotation : 0);
    for (const auto& wheel : {frontWheel, rearWheel})
        if (wheel && wheel->constraints() != flags) wheel->setConstraints(flags);
}

float Motorcycle_Controller::roll() const {
    // Without a body the roll reads as level, so no flip can arm.
    if (!body) return 0;
    return body->transform().eulerAngles().z;
}

void Motorcycle_Controller::followWith(SceneObject* target) {
    Camera* camera = Camera::main(engine());
    // A null target leaves the camera on whatever it followed before, for example when the bike
    // has no left hand joint at the crash.
    if (!camera || !target) return;
    if (is2D) {
        if (auto* follow = camera->getComponent<CameraFollow2D>()) follow->target = target;
    } else if (auto* follow = camera->getComponent<SmoothFollow>()) {
        follow->target = target;
    }
}

// --- frame

void Motorcycle_Controller::readInput() {
    const auto& input = engine().service<InputService>();
    const float horizontal = input.getAxis("Horizontal");
    const float vertical = input.getAxis("Vertical");
    // Keys, stick and on-screen buttons are combined, so left and right can both be true; lean and
    // the physics step test left first, and it wins.
    leftORright = horizontal != 0 || isLeftBtn || isRightBtn;
    right = horizontal > 0 || isRightBtn;
    left = horizontal < 0 || isLeftBtn;
    accelerate = vertical > 0 || isAccBtn || input.getJoystickButton(2);
    brake = vertical < 0 || isBrakeBtn || input.getJoystickButton(1);
}

void Motorcycle_Controller::countFlips() {
    // A turn that ends after the rider was hit clears the counter without adding a flip. This runs
    // before processCrash in the frame, while control is still on.
    if (!flipCounter.step(roll(), riderHit)) return;
    ++flips;
    if (AdventureManager* manager = AdventureManager::instance.get()) manager->flipCounted();
}

void Motorcycle_Controller::lean(float dt) {
    if (!leftORright || !hips) return;
    // The hips cover a share of the remaining distance each frame: leanSpeed 2 at dt 0.02 gives 4
    // percent. The clamp stops a long frame from overshooting the goal. With no lean input the
    // target stays where it was.
    const float f = std::clamp(leanSpeed * dt, 0.0f, 1.0f);
    const Vec3& goal = left ? leanBackwardTargetPosition : leanForwardTargetPosition;
    hips->setTargetPosition(glm::mix(hips->targetPosition, goal, f));
}

void Motorcycle_Controller::onFrame() {
    const float dt = static_cast<float>(engine().time().deltaTime());
    if (isControllable) {
        readInput();
        countFlips();
        lean(dt);
        const float spin = rearWheel ? glm::dot(rearWheel->angularVelocity(), rearWheel->angularVelocity()) : 0;
        pitch = throttlePitch(pitch, accelerate, spin, speed, dt);
    }
    processCrash();
    // Also runs without control, so the note sinks after a crash: from 1.8 to the 0.5 floor takes
    // 0.65 s.
    pitch = soundPitch(pitch, dt);
    if (audioSource) audioSource->pitch = pitch;
    if (crashHandled) handleRecoveryKeys();
}

void Motorcycle_Controller::processCrash() {
    // riderHit stays set after the hit, so crashHandled is what keeps this to one pass per bike.
    if (!riderHit || crashHandled) return;
    // Must come before releaseRider, which destroys the hand joint that leads to the object to
    // follow.
    followWith(leftHand ? &leftHand->object() : nullptr);
    // A stored count of 1 or less is the last life. A missing key reads as 3, so the rider stays
    // on.
    if (engine().store().getInt(keys::AM_Lives, 3) <= 1) releaseRider();
    crashHandled = true;
    if (!is2D)
        for (const auto& part : {body, frontFork, rearFork, frontWheel, rearWheel})
            if (part) part->setConstraints(kFreezeNone);
    isControllable = false;
    // readInput no longer runs once control is off, so the last held inputs would otherwise stay
    // set.
    accelerate = brake = left = right = leftORright = false;
}

// The last life's crash throws the rider: the five joints go and the limbs may strike the bike.
void Motorcycle_Controller::releaseRider() {
    // Only the joint components are destroyed; the limbs they held stay in the scene and fall
    // freely.
    for (Joint* joint : std::initializer_list<Joint*>{leftHand.get(), rightHand.get(), leftFoot.get(),
                                                       rightFoot.get(), hips.get()})
        if (joint) engine().destroy(*joint);
    riderHeld = false;
    engine().service<PhysicsWorld>().setLayerCollision(kMotorcycleLayer, kRagdollLayer, true);
}

// One tap starts one recovery: two fingers reload, one finger (or C) respawns at the checkpoint,
// never both from the same press.
void Motorcycle_Controller::handleRecoveryKeys() {
    const auto& input = engine().service<InputService>();
    const auto& touches = input.touches();
    // Only a first touch that began this frame counts, so a finger held since before the crash
    // starts nothing.
    const bool firstJustDown = !touches.empty() && touches.front().phase == TouchPhase::Began;
    AdventureManager* manager = AdventureManager::instance.get();
    if (input.getKeyDown("r") || (touches.size() > 1 && firstJustDown)) {
        // Without a manager the scene is reloaded directly; the checkpoint branch has no such
        // fallback.
        if (manager) manager->recoverAfterCrash(AdventureRecovery::Reload);
        else engine().scenes().reloadCurrentScene();
    } else if (input.getKeyDown("c") || firstJustDown) {
        if (manager) manager->recoverAfterCrash(AdventureRecovery::Checkpoint);
    }
}

// --- physics step

void Motorcycle_Controller::onPhysicsStep() {
    if (!isControllable) {
        if (dirt && dirt->isPlaying()) dirt->Stop();
        return;
    }
    const float dt = static_cast<float>(engine().time().deltaTime());
    if (accelerate && rearWheel) {
        // Frees the wheels from an earlier brake first, since a wheel with frozen rotation would
        // not turn under the torque.
        applyWheelLocks(false);
        // A negative turn about z rolls the wheel towards +x. With speed 60 and dt 0.02 the
        // impulse is 1.2 per step.
        rearWheel->addTorque(Vec3(0, 0, -speed * dt), ForceMode::Impulse);
        if (dirt) {
            if (onGround) {
                dirt->transform().setPosition(rearWheel->transform().position());
                if (!dirt->isPlaying()) dirt->Play();
            } else if (dirt->isPlaying()) {
                dirt->Stop();
            }
        }
    } else if (dirt && dirt->isPlaying()) {
        dirt->Stop();
    }
    // Comes after the throttle, so with both held the wheels end the step locked.
    applyWheelLocks(brake);
    if (!body) return;
    // Only the amount of tilt matters here; the direction comes from left and right. Without the
    // accelerometer the factor is 1.
    const float tilt = usingAccelerometer && forMobile
                           ? std::abs(engine().service<InputService>().acceleration().x)
                           : 1.0f;
    // With the default factors at dt 0.02 and tilt 1, the torque is 40 on the ground and 20 in the
    // air.
    const float strength = inAir ? inAirRotationSpeed : groundedWeightFactor;
    if (left) {
        body->addTorque(Vec3(0, 0, dt * tilt * strength * 100));
        if (!inAir && frontWheel) {
            const Vec3 wheel = frontWheel->transform().position();
            // The lift acts half a unit below the front wheel's centre, with the body's own z so
            // that the push stays in the travel plane.
            const Vec3 at(wheel.x, wheel.y - 0.5f, body->transform().position().z);
            // Lift grows with the square of the speed: tilt 0.5, wheelieStrength 15 and speed 10
            // give 0.5 * 15 * 100 / 100 = 7.5.
            const float lift = std::abs(engine().service<InputService>().acceleration().x) * wheelieStrength *
                               glm::dot(body->velocity(), body->velocity()) / 100;
            body->addForceAtPosition(body->transform().up() * lift, at);
        }
    } else if (right) {
        body->addTorque(Vec3(0, 0, -dt * tilt * strength * 100));
    }
}

}  // namespace ks
