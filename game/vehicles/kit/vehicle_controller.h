#pragma once
// VehicleController: the user controller of a wheel-system vehicle. It turns throttle, brake
// and steering (from the keyboard, a gamepad, or on-screen buttons through its operations) into
// the Vehicle's driving calls every physics step. A two-wheeler is also held upright, leaning
// into its turns, while someone rides it; once control stops it falls like any other body.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks::kit {

class Vehicle;

class VehicleController : public Component {
public:
    // --- settings
    bool readDevices = true;    // keys and pads drive it (off: only the operations below)
    float balanceTorque = 0;    // N·m per radian off the wanted lean; 0 for four wheels
    float maxLeanDegrees = 25;  // lean into a full turn at speed

    // --- state
    float throttle = 0;  // -1..1 from the on-screen buttons
    float turn = 0;      // -1..1, what the steering was asked for this step
    float brake = 0;     // 0..1

    // On-screen controls: each button's pointer down and up.
    void GasDown() { touchThrottle = 1; }
    void GasUp() { touchThrottle = 0; }
    void BrakeDown() { touchThrottle = -1; }
    void BrakeUp() { touchThrottle = 0; }
    void LeftDown() { touchTurn = -1; }
    void RightDown() { touchTurn = 1; }
    void SteerUp() { touchTurn = 0; }
    // Stops the vehicle and this controller (the Vehicle disables it).
    void Stop();

    void onEnable() override;
    void onDisable() override;
    void onPhysicsStep() override;

private:
    void readInput();
    void holdUpright(Vehicle& vehicle);
    Ref<Vehicle> vehicle;
    float touchThrottle = 0;
    float touchTurn = 0;
    bool braking = false;
};

}  // namespace ks::kit
