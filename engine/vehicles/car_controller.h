#pragma once
// CarController: drives a four-wheeled vehicle (the quad bike) made of a RigidBody and four
// WheelColliders. Wheels in front of the body's centre steer; `driveFront` / `driveRear` pick
// the driven axles. With no throttle the wheels are held by a light rolling brake, so the
// vehicle never creeps on its own. Boost adds torque and raises the speed cap while it lasts:
// it burns a nitro reserve like the motorcycle's, which refills slowly while not boosting.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace ks {

class RigidBody;
class WheelCollider;

class CarController : public Component {
public:
    // --- inputs
    float throttle = 0;     // -1..1; below 0 brakes, then reverses from a standstill
    float steering = 0;     // -1..1, positive turns right
    bool handbrake = false;
    float boostInput = 0;   // 0..1
    float nitroReserve = 100;  // 0..100; boost needs some left

    // --- tuning
    float maxSpeed = 90;          // km/h
    float engineTorque = 350;     // N·m per driven wheel
    float brakeTorque = 1500;     // N·m per wheel
    float reverseSpeed = 15;      // km/h
    float boostTorque = 250;      // extra N·m per driven wheel at full boost
    float boostSpeed = 30;        // km/h added to the cap at full boost
    float maxSteerAngle = 28;     // degrees at low speed
    float highSpeedSteerAngle = 10;  // degrees at maxSpeed
    float steerSpeed = 3;         // steering input change per second
    float antiRoll = 6000;        // N per metre of compression difference across an axle
    float rollingBrake = 40;      // N·m per wheel with no throttle
    float nitroDrain = 8;         // reserve per second at full boost (a full reserve lasts 12.5 s)
    float nitroRegeneration = 4;  // reserve per second while not boosting
    bool driveFront = true;
    bool driveRear = true;
    std::vector<Ref<WheelCollider>> wheels;  // found among the children when empty

    // --- reading
    // Speed in km/h, never negative.
    float speedKmh() const;
    // Speed along the heading in km/h.
    float forwardSpeedKmh() const;
    // True when any wheel touches the ground.
    bool grounded() const;

    // --- operations
    // Keeps the heading, sets pitch and roll to 0 and raises the vehicle by `height` units
    // (3 by default); its motion is stopped.
    void uprightReset(float height = 3);
    void uprightResetOp() { uprightReset(); }

    // --- hooks
    void onStart() override;
    void onDisable() override;
    void onPhysicsStep() override;

private:
    void findParts();
    bool isFront(const WheelCollider& wheel) const;
    Ref<RigidBody> body;
    float steerInput = 0;
};

}  // namespace ks
