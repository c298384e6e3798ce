#pragma once
// Motorcycle_Controller: the adventure motorcycle: a body, two forks and two wheels on joints
// with a ragdoll rider held on by five joints. The throttle spins the rear wheel, leaning moves
// the rider's hips, tilting torque flips the bike in the air; the rider's body trigger reports
// the crash, which may throw the rider off. The bike lives in the x-y plane and travels to +x.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/modes/adventure/adventure_rules.h"
#include "game/race/triggers/adventure_bike.h"

namespace ks {

class AudioSource;
class ConfigurableJoint;
class HingeJoint;
class ParticleSystem;
class RigidBody;

class Motorcycle_Controller : public Component, public AdventureBike {
public:
    // The bike the player rides now; empty once it is destroyed (a respawn makes a new one).
    static Ref<Motorcycle_Controller> Instance;

    // --- settings
    bool forMobile = false;
    bool is2D = true;
    bool usingAccelerometer = false;
    Ref<RigidBody> body, frontFork, rearFork, frontWheel, rearWheel;
    float speed = 60;
    float groundedWeightFactor = 20;
    float inAirRotationSpeed = 10;
    float wheelieStrength = 15;
    Ref<HingeJoint> leftHand, rightHand, leftFoot, rightFoot;
    Ref<ConfigurableJoint> hips;
    Vec3 leanBackwardTargetPosition{0}, leanForwardTargetPosition{0};
    float leanSpeed = 2;
    Ref<ParticleSystem> dirt;
    Ref<AudioSource> audioSource;

    // --- state
    bool riderHit = false;        // the rider hit something (the design's `crash`)
    bool crashHandled = false;    // the crash has been processed (`crashed`)
    bool isControllable = true;
    bool onGround = false, inAir = true;
    float pitch = 1;
    bool accelerate = false, brake = false, left = false, right = false, leftORright = false;
    // On-screen (and scripted) button states; the adventure manager writes them.
    bool isAccBtn = false, isBrakeBtn = false, isLeftBtn = false, isRightBtn = false;

    // --- AdventureBike (the rider's body trigger)
    bool crashed() const override { return riderHit; }
    void crash() override { riderHit = true; }
    void stopControl() override { isControllable = false; }

    // The wheel sensors.
    void setGrounded(bool touching) {
        onGround = touching;
        inAir = !touching;
    }
    // The body's roll about the travel plane's normal, degrees in [0, 360).
    float roll() const;
    // True while the five rider joints still hold the rider on.
    bool riderAttached() const { return riderHeld; }
    // Flips counted on this bike.
    int flipsCounted() const { return flips; }

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onDestroy() override;

private:
    void readInput();
    void countFlips();
    void lean(float dt);
    void processCrash();
    void releaseRider();
    void handleRecoveryKeys();
    void followWith(SceneObject* target);
    void applyWheelLocks(bool braking);
    int planarLock() const;
    FlipCounter flipCounter;
    int flips = 0;
    bool riderHeld = true;
};

}  // namespace ks
