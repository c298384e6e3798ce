#pragma once
// TextureRayCast: the off-track probe under a motorcycle. Every `probeInterval` seconds it looks
// straight down; on the road ("Street") the texture coordinate under the bike tells whether it is
// riding the edge band beyond `pCoordlimits`, and a "mud" patch always counts as off the track.
// The bike's controller lives in the engine and cannot see this probe, so the probe carries the
// controller's off-track rule as well: entering cuts the bike's speed once and holds its power and
// speed limit down, leaving gives back what was remembered.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace ks {

class MotorcycleController;
struct RaycastHit;

class TextureRayCast : public Component {
public:
    Vec2 pCoord{0, 0};        // the texture coordinate last seen under the bike on the road
    Vec2 pCoordlimits{0.9f, 0};  // beyond these the road's edge band begins
    float probeInterval = 0.1f;  // seconds
    float rayrange = 3;          // metres down from just above the bike's origin
    int layer = -1;              // layer mask of what the probe sees (-1: everything)
    Ref<MotorcycleController> bikescript;  // empty: the controller on this object
    bool outoftrack = false;

    // What the off-track rule holds the bike to while it is off the track: engine power in the
    // race's strength units, speed limits in km/h. They are caps: off the track never makes a bike
    // faster than it was. The race's templates set values that suit their bikes.
    float offTrackPower = 300, offTrackSpeedLimit = 250;
    float freeRideOffTrackPower = 270, freeRideOffTrackSpeedLimit = 270;

    // Casts the probe once now and updates `pCoord` and `outoftrack`.
    void Probe();
    // Whether a hit means off the track: "Street" by its coordinate (never in free ride, where the
    // flag is left as it was), "mud" always; anything else means on the track. Returns the new flag.
    static bool offTrackAfter(const RaycastHit& hit, Vec2 limits, bool freeRide, bool current);
    // True while the rule holds the bike's power and speed limit down.
    bool holdingBikeBack() const { return offTrackFlag; }

    void onCreate() override;
    void onFrame() override;

private:
    void applyOffTrackRule();

    bool offTrackFlag = false;
    float rememberedPower = 0, rememberedSpeedLimit = 0;
};

}  // namespace ks
