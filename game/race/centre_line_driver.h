#pragma once
// CentreLineDriver: a simple driver that follows the track's centre line (pure pursuit on a
// look-ahead point) and slows for the bends ahead. It drives the player in autopilot runs and the
// opponents until their AI driver exists.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/race/waypoint_follower.h"

namespace ks {

class SceneObject;
class TrackBuilder;

class CentreLineDriver : public Component, public WaypointFollower {
public:
    Ref<SceneObject> waypoint_container;  // the course; its track's centre line is followed
    float laneOffset = 0;     // metres right of the centre line
    float lookAhead = 9;      // metres, grows with speed
    float cornerGrip = 9;     // lateral acceleration the driver allows in bends, m/s²
    // 0: steer by pure pursuit (a vehicle whose steering input is its wheel angle). Above 0: steering
    // input = gain x heading error in radians (a leaning motorcycle, whose input asks for a lean).
    float headingGain = 0;
    int currWaypointIndex = 0;
    int wayPointIndex = 0;

    // Records the waypoint just reached and the next one.
    void setWaypointIndices(int current, int next) override {
        currWaypointIndex = current;
        wayPointIndex = next;
    }
    // Sets this step's inputs on the vehicle.
    void drive();

    void onPhysicsStep() override { drive(); }

private:
    TrackBuilder* course();
    Ref<TrackBuilder> track;
    int hint = -1;
};

}  // namespace ks
