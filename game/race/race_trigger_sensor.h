#pragma once
// RaceTriggerSensor: sits on a racer's root and reports each track volume the racer's origin
// enters or leaves to the racer's RaceVolumeListener components, once per enter and once per
// exit, as trigger contacts would. The origin's path since the last step is tested, not only
// its position, so a thin volume is not skipped by a fast racer.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace ks {

class RaceVolume;
class SceneObject;

// Implemented by the race components that count track volumes.
class RaceVolumeListener {
public:
    virtual ~RaceVolumeListener() = default;
    // The racer entered the volume on `volume`.
    virtual void volumeEntered(SceneObject& volume) = 0;
    // The racer left the volume on `volume`.
    virtual void volumeExited(SceneObject& volume) {}
};

class RaceTriggerSensor : public Component {
public:
    // Tests every registered volume against the racer's position; run each physics step.
    void sense();
    // The volumes the racer is inside now.
    const std::vector<Ref<RaceVolume>>& inside() const { return current; }

    void onPhysicsStep() override { sense(); }
    void onDisable() override;

private:
    void notify(SceneObject& volume, bool entered);
    std::vector<Ref<RaceVolume>> current;
    // Scratch lists of each step, kept to spare their allocations.
    std::vector<RaceVolume*> candidates;
    std::vector<RaceVolume*> touched;
    Vec3 previous{0};
    bool hasPrevious = false;
};

}  // namespace ks
