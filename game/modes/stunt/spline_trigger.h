#pragma once
// SplineTrigger: the entry volume of a loop or spiral ridden by either vehicle kind. The player's
// vehicle, found from the entering collider's root at that moment (a respawn replaces it, and the
// quad bike has a car controller), is carried along the section's path (the quad bike's own when
// it has one) and handed back with its speed; `otherTrigger` is hidden meanwhile. The volume is
// ready again once the ride is over, so a rider put back before the section can ride it again.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/modes/stunt/stunt_path_ride.h"

namespace ks {

class SceneObject;

class SplineTrigger : public Component {
public:
    // Seconds after the ride before `otherTrigger` comes back.
    static constexpr double kOtherTriggerDelay = 1.5;
    // Seconds a ride may last at most, whatever the path (a stuck ride gives the controls back).
    static constexpr float kLongestRide = 12.0f;

    Ref<SceneObject> Cam;           // a side camera shown during the ride (may be empty)
    Ref<SceneObject> SpiralPath;    // the bike's path
    Ref<SceneObject> SpiralPathATv; // the quad bike's path (the bike's when empty)
    Ref<SceneObject> otherTrigger;  // hidden while the section runs
    Ref<SceneObject> Bike;          // the vehicle on the section
    Ref<SceneObject> point;         // unused by the ride: the path's end puts the vehicle down

    bool riding() const { return ride.riding(); }
    void showOtherTrigger();

    void onTriggerEnter(class Collider& other) override;
    void onPhysicsStep() override;
    void onLateFrame() override;

private:
    void finishRide();
    StuntPathRide ride;
    float rideSeconds = 0;
};

// SplineTriggerMy: the bike-only section (the spirals the quad bike does not have): the same ride
// for `timeToRotate` seconds at most; at the end `otherTrigger1` is shown and `otherTrigger2`'s
// trigger is armed.
class SplineTriggerMy : public Component {
public:
    static constexpr double kOtherTriggerDelay = 1.5;

    float timeToRotate = 4.5f;
    Ref<SceneObject> Cam;
    Ref<SceneObject> SpiralPath;
    Ref<SceneObject> otherTrigger1;
    Ref<SceneObject> otherTrigger2;
    Ref<SceneObject> Bike;

    bool riding() const { return ride.riding(); }
    void rearmOthers();

    void onTriggerEnter(class Collider& other) override;
    void onPhysicsStep() override;
    void onLateFrame() override;

private:
    void finishRide();
    StuntPathRide ride;
    float rideSeconds = 0;
};

}  // namespace ks
