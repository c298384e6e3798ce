#pragma once
// The runner's autopilot: the opponents' driver on the player's vehicle, plus AutopilotPace,
// which slows it for the bends ahead. The opponents' own driver aims at the vehicle's speed
// limit and leaves the braking to the track's brake zones, which only opponents feel; a quad
// bike geared for 200 km/h ran off every bend of a course it raced without them.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class Engine;
class OpponentController;
class SceneObject;
class TrackBuilder;

class AutopilotPace : public Component {
public:
    float cornerGrip = 8.5f;  // lateral acceleration allowed in bends, m/s²
    float braking = 6;     // deceleration planned for, m/s²
    // Seconds at walking pace, after the release and before the first checkpoint, after which the
    // vehicle is put on that checkpoint (the driver's own reset needs one passed).
    float stuckPatience = 5;

    void onFrame() override;

private:
    TrackBuilder* course(const OpponentController& driver);
    void recoverIfStuck(OpponentController& driver, float speed);
    Ref<TrackBuilder> track;
    int hint = -1;
    float stuckTime = 0;
};

// Gives the vehicle the autopilot (once): the driver on `waypoints` with a drawn caution, so
// seeded races do not all end in the same place, and its pace. On the circuits it feels the
// brake zones as its opponents do; against the lone opponent, a navigation agent that feels none,
// it rides as a player would and leaves them (`brakeZones` false).
void addAutopilot(Engine& engine, SceneObject& vehicle, const Ref<SceneObject>& waypoints, bool brakeZones = true);

}  // namespace ks
