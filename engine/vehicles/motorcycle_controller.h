#pragma once
// MotorcycleController: rides a motorcycle made of a RigidBody and two WheelColliders (front and
// rear). The game sets the inputs (throttle, steering, brake, nitro) and the tuning (power,
// speed limit, steering, wheelie), and reads speed, gear, revolutions and the crash flag.
//
// Inside, a lean controller keeps the bike upright, leans it into turns at the angle the speed
// and turn radius need (tan lean = v² / (g r)), limits the steering to what the tyres can hold
// at speed, and levels the bike in the air. The forward speed limit is a hard cap.
//
// The crash flag is set by a fall past `crashLeanAngle` or a hit that changes the bike's speed
// by more than `crashImpactSpeed`. A crashed bike stops driving and balancing. The flag clears
// when the bike is put back upright: by `uprightReset()`, `recover()`, or by moving its object by
// hand (a respawn) to a pose whose up axis is within 25 degrees of vertical.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_world.h"

namespace ks {

class RigidBody;
class WheelCollider;

class MotorcycleController : public Component, public PhysicsStepListener {
public:
    // --- inputs the game writes
    float throttle = 0;         // -1..1; below 0 brakes, and reverses from a standstill
    float reverseThrottle = 0;  // 0..1, reverse drive at walking pace
    float steering = 0;         // -1..1 of maxSteerAngle, positive turns right (capped at speed by grip)
    bool brake = false;
    bool nitro = false;         // burns the nitro reserve while set
    float nitroReserve = 100;   // 0..100
    bool activeControl = true;  // off: inputs are ignored and the brakes hold the bike
    bool automaticGearbox = true;

    // --- tuning (content or the game)
    float enginePower = 25;        // kW at the rear wheel
    float shiftPower = 30;         // extra kW while nitro burns
    float brakePower = 900;        // brake torque on the front wheel, N·m
    float rearBrakeShare = 0.3f;   // the rear wheel's brake torque as a share of brakePower
    float forwardSpeedLimit = 160; // km/h, never exceeded in any direction (0: no cap)
    float reverseSpeedLimit = 12;  // km/h
    float slipBrake = 0.5f;        // 0..1: how much the rear slides sideways while braking hard
    float maxWheelie = 15;         // degrees of nose-up pitch allowed on the rear wheel
    float maxSteerAngle = 30;      // degrees at a standstill
    float maxLeanAngle = 50;       // degrees
    float steerSpeed = 4;          // steering input change per second
    float nitroDrain = 20;         // reserve per second while burning
    float nitroRegeneration = 4;   // reserve per second while not burning
    float crashLeanAngle = 75;     // degrees
    float crashImpactSpeed = 11;   // m/s change of speed in one hit
    std::vector<float> gearRatios{2.8f, 2.0f, 1.55f, 1.27f, 1.08f, 0.95f};
    float finalDrive = 5;
    float idleRevolutions = 900;
    float maxRevolutions = 9000;
    float shiftUpRevolutions = 8200;
    float shiftDownRevolutions = 4000;

    // --- parts and references
    Ref<WheelCollider> frontWheel;  // found among the children when empty: the one further forward
    Ref<WheelCollider> rearWheel;
    Ref<SceneObject> rider;
    std::vector<Ref<SceneObject>> switchViews;
    std::vector<Ref<SceneObject>> engineSounds;
    std::vector<Ref<SceneObject>> nitroParticles;

    // --- what the game reads
    // Speed in km/h (the HUD's unit), never negative.
    float speedKmh() const;
    // Speed along the bike's heading in km/h (negative when rolling backwards).
    float forwardSpeedKmh() const;
    // Stops the bike (0) or sets its speed along its current motion, km/h.
    void setSpeedKmh(float kmh);
    // The gear: 1.. forward gears, 0 reverse.
    int gear() const { return currentGear; }
    // True when no gear is engaged.
    bool neutral() const { return inNeutral; }
    // Motor revolutions per minute (idle .. maxRevolutions).
    float revolutions() const { return motorRevolutions; }
    // True after a crash until the bike is put back upright.
    bool crashed() const { return hasCrashed; }
    // True when a wheel touches the ground.
    bool grounded() const;
    // True when the bike moves backwards faster than walking pace.
    bool rollingBackwards() const;
    // Lean angle in degrees, positive to the right.
    float leanAngle() const;
    // Nose-up pitch in degrees.
    float pitchAngle() const;
    // True while nitro is actually burning (flag set and reserve left).
    bool nitroBurning() const { return burning; }
    // The steering angle of the front wheel now, degrees.
    float currentSteerAngle() const;
    // The largest front-wheel angle the tyres hold at a forward speed (m/s), degrees: the turn
    // it makes needs the maximum lean.
    float gripSteerAngle(float forwardSpeed) const;

    // --- operations
    // Manual gearbox: next gear up (from neutral to 1st).
    void shiftUp();
    // Manual gearbox: next gear down (from 1st to neutral, from neutral to reverse).
    void shiftDown();
    // Manual gearbox: engages or releases neutral.
    void setNeutral(bool value);
    // Marks the bike crashed (as a fall or a hit does).
    void crash();
    // Clears the crash flag if the bike stands upright.
    void recover();
    // Keeps the heading, zeroes pitch and roll, lifts the bike by `height`, stops it and clears the crash.
    void uprightReset(float height = 1);
    void uprightResetOp() { uprightReset(); }

    // --- hooks
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void onPhysicsStep() override;
    void onCollisionEnter(const Collision& collision) override;
    void afterPhysicsStep(double step) override;

private:
    void findParts();
    void balance(RigidBody& body, float dt, bool onGround, const Quat& rotation, float leanDegrees, float pitchDegrees);
    static float leanOf(const Quat& rotation);
    void updateGearbox(float forwardSpeed, float dt);
    float limitSteerAngle(float wanted, float forwardSpeed) const;
    float wheelRadius() const;
    float wheelbase() const;

    Ref<RigidBody> body;
    float steerInput = 0;
    float filteredYawRate = 0;
    int currentGear = 1;
    bool inNeutral = false;
    float motorRevolutions = 900;
    bool hasCrashed = false;
    bool burning = false;
    uint64_t lastVersion = 0;
    float rearSideStiffness = -1;
    mutable float cachedWheelbase = 0;
};

}  // namespace ks
