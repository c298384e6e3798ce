#pragma once
// StuntPathRide: a loop or spiral ridden on a path. The vehicle's controls go off and its body
// turns kinematic while a path follower carries the root round the section at the speed it came
// in with (within limits); at the end of the path the body is dynamic again and is handed back
// that speed along its new heading, so a rider leaves a loop as fast as they entered it.
#include "engine/core/ref.h"
#include "game/modes/stunt/stunt_vehicle.h"

namespace ks {

class SceneObject;
class WaypointPathFollower;

class StuntPathRide {
public:
    // The slowest and fastest a section is ridden, m/s.
    static constexpr float kSlowest = 12.0f;
    static constexpr float kFastest = 30.0f;

    // Starts the ride along the children of `path`. False when there is no vehicle or no path.
    bool begin(const StuntVehicle& vehicle, SceneObject* path);
    // True while a ride is under way.
    bool riding() const { return active; }
    // True once the path has been ridden to its end (or the vehicle is gone).
    bool done() const;
    // Ends the ride: the path follower stops and forgets its path, the body gets the entry speed
    // along the vehicle's heading and the controls come back.
    void end();
    // The speed the vehicle came in with, m/s.
    float entrySpeed() const { return speedIn; }

private:
    StuntVehicle rider;
    Ref<WaypointPathFollower> follower;
    float speedIn = 0;
    bool active = false;
};

}  // namespace ks
