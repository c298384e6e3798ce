#pragma once
// VehicleEngineSound: the engine loop of a vehicle follows its motor. On a motorcycle the pitch
// rises with the revolutions; on a quad bike (no gearbox of its own) and on other racing vehicles
// with the speed against its top speed. The volume rises with the throttle.
#include <vector>

#include "engine/core/component.h"

namespace ks {

class AudioSource;

class VehicleEngineSound : public Component {
public:
    void onStart() override;
    void onFrame() override;

    float minPitch = 0.7f;   // at idle
    float maxPitch = 2.0f;   // at the top of the rev range (or at top speed)
    float idleVolume = 0.35f;
    float fullVolume = 0.85f;
    // The engine players; empty = every AudioSource on the controller's engine-sound objects,
    // else on this object.
    std::vector<Ref<AudioSource>> sources;

    // The pitch for a share 0..1 of the rev range (or of the top speed).
    float pitchFor(float share) const;
    // The volume for a throttle -1..1.
    float volumeFor(float throttle) const;

private:
    void findSources();
    bool searched = false;
};

}  // namespace ks
