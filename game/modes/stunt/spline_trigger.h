#pragma once
// The entry volumes of the sections ridden on a path (StuntPathRide). The player's vehicle is
// found from the entering collider's root at that moment (a respawn replaces it, and the quad bike
// has a car controller); while the ride runs the section's side camera, if it has one, films it
// and the companion volumes are out of the way. The volume is ready again once the ride is over,
// so a rider put back before the section can ride it again.
//  - SplineTrigger: a loop or spiral for either vehicle kind (the quad bike's own path when it
//    has one); `otherTrigger` is hidden meanwhile.
//  - SplineTriggerMy: a bike-only section (the spirals the quad bike does not have), ridden for
//    `timeToRotate` seconds at most; at the end `otherTrigger1` is shown and `otherTrigger2`'s
//    trigger is armed.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/modes/stunt/stunt_path_ride.h"

namespace ks {

class SceneObject;

class StuntPathVolume : public Component {
public:
    // Seconds after the ride before the companion volumes come back.
    static constexpr double kCompanionDelay = 1.5;

    Ref<SceneObject> Cam;         // a side camera shown during the ride (may be empty)
    Ref<SceneObject> SpiralPath;  // the bike's path
    Ref<SceneObject> Bike;        // the vehicle on the section

    bool riding() const { return ride.riding(); }

    void onTriggerEnter(class Collider& other) override;
    void onPhysicsStep() override;
    void onLateFrame() override;

protected:
    // The path for this vehicle, or nullptr when the section is not for it.
    virtual SceneObject* pathFor(const StuntVehicle& vehicle) const = 0;
    // The longest the ride may last, seconds (a stuck ride gives the controls back).
    virtual float longestRide() const = 0;
    // The companions: out of the way at the start, back `kCompanionDelay` after the end.
    virtual void hideCompanions() = 0;
    virtual const char* companionsBackOperation() const = 0;

private:
    void finishRide();
    StuntPathRide ride;
    float rideSeconds = 0;
};

class SplineTrigger : public StuntPathVolume {
public:
    static constexpr float kLongestRide = 12.0f;

    Ref<SceneObject> SpiralPathATv;  // the quad bike's path (the bike's when empty)
    Ref<SceneObject> otherTrigger;   // hidden while the section runs
    Ref<SceneObject> point;          // unused by the ride: the path's end puts the vehicle down

    void showOtherTrigger();

protected:
    SceneObject* pathFor(const StuntVehicle& vehicle) const override;
    float longestRide() const override { return kLongestRide; }
    void hideCompanions() override;
    const char* companionsBackOperation() const override { return "showOtherTrigger"; }
};

class SplineTriggerMy : public StuntPathVolume {
public:
    float timeToRotate = 4.5f;
    Ref<SceneObject> otherTrigger1;
    Ref<SceneObject> otherTrigger2;

    void rearmOthers();

protected:
    SceneObject* pathFor(const StuntVehicle& vehicle) const override;
    float longestRide() const override { return timeToRotate; }
    void hideCompanions() override;
    const char* companionsBackOperation() const override { return "rearmOthers"; }
};

}  // namespace ks
