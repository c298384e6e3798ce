#pragma once
// OffWorldReturn: nobody rides on through empty sky. A racer past the edge of the ground its
// track is built on, far below it, or with no wheel on anything for longer than `fallSeconds`
// is put back on the road, upright, facing along it and standing still: the player at the last
// reset point it passed (its start slot before the first), an opponent by its own reset to its
// last checkpoint. It watches only while the race runs: before the release everyone is held, and
// the finish switches the track off under the winner on purpose.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/race/racer_wheels.h"

namespace ks {

class SceneObject;
class TrackBuilder;

// The extent of a track's ground, world coordinates.
struct GroundBounds {
    Vec3 low{0};
    Vec3 high{0};
    bool valid = false;
};

class OffWorldReturn : public Component {
public:
    // Airborne longer than this, seconds, is a fall (no circuit has a jump that long).
    float fallSeconds = 3;
    // Metres inside the ground's edge that already count as off the world.
    float edgeMargin = 2;
    // Metres under the lowest ground that count as fallen through it.
    float depthBelow = 15;
    // Racers put back so far.
    int returns = 0;

    // The ground of a built track.
    static GroundBounds groundOf(const TrackBuilder& track);
    // True when a point is off the world the bounds describe.
    static bool offWorld(const Vec3& position, const GroundBounds& bounds, float edgeMargin, float depthBelow);
    // Puts a racer back now (what the watch does once it decides); false when there is nowhere to.
    bool returnRacer(SceneObject& racer);

    void onFrame() override;

private:
    struct Watched {
        Ref<SceneObject> racer;
        float airborne = 0;
        Vec3 startPosition{0};
        Quat startRotation{1, 0, 0, 0};
    };
    Watched& watch(SceneObject& racer);
    std::vector<Watched> watched;
    RacerWheels racerWheels;
    Ref<TrackBuilder> boundsOf;
    GroundBounds bounds;
};

}  // namespace ks
