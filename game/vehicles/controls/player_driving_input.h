#pragma once
// PlayerDrivingInput: the keyboard and gamepad drive the same operations as the on-screen
// buttons. Keys and pad buttons act on their edges only (pressing, letting go, a change of the
// steering axis), so a finger holding an on-screen button is never overridden by an idle key.
//   accelerate  W, Up, pad A        brake   S, Down, pad X
//   steer       A/D, Left/Right, the left stick (not while tilt steering is chosen)
//   nitro       Left Shift, N, pad RB     camera view  pad Y (C is the bike camera's own key)
//   pause       Escape, P, pad Start (again: resume)
// The bike goes through BikeCamera's operations; the quad bike through its car controller (or the
// race interface of the light stand-in model), whose on-screen buttons call this component's Atv*
// operations.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class BikeCamera;
class CarController;
class CarChaseCamera;

class PlayerDrivingInput : public Component {
public:
    Ref<BikeCamera> bikeCamera;         // found in the scene when empty
    Ref<CarChaseCamera> atvCamera;      // the quad bike's chase camera (its target is driven)
    Ref<SceneObject> hudController;     // the object carrying the HUD controller (pause)

    // --- the quad bike's on-screen buttons
    // Throttle: 1 forward, -1 brake and reverse, 0 let go.
    void AtvThrottle(float amount);
    // Steering, -1..1.
    void AtvSteer(float amount);
    // The hand brake.
    void AtvHandBrake(bool on);
    // Boost while held.
    void AtvNitro(bool on);

    // --- shared buttons
    // Asks the HUD controller to pause (its button "pause").
    void Pause();
    // Pauses, or resumes when the pause panel is up (Escape, P and the pad's Start).
    void TogglePause();
    // The next camera view (the bike's views; the quad bike has one).
    void CameraView();

    void onFrame() override;

private:
    // The HUD controller's panel slot of the pause panel.
    static constexpr size_t kPauseSlot = 4;
    bool pausePanelShown() const;
    void hudButton(const char* name);
    BikeCamera* bike();
    CarController* quadBike() const;
    bool riding(const char* kind) const;
    void throttle(float amount);
    void steer(float amount);
    void nitro(bool on);
    void pushQuadBikeInputs();
    bool accelerating = false, braking = false, boosting = false;
    float steering = 0;
    float quadThrottle = 0, quadSteering = 0;
    bool quadHandBrake = false;
};

}  // namespace ks
