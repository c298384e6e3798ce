#pragma once
// RaceEffects: the particle effects that follow the racers' motorcycles: dust behind the wheels
// on dirt or grass, tyre smoke under hard braking, the nitro flame at the exhaust and sparks
// when a rider goes down. One per racing scene; it finds the motorcycles as they are spawned
// and gives each its emitters as child objects, driven from the bike's own state.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace ks {

class MotorcycleController;
class ParticleSystem;

class RaceEffects : public Component {
public:
    float dustSpeed = 15;   // km/h above which wheels on loose ground raise dust
    float smokeSpeed = 30;  // km/h above which braking smokes the tyres

    void onFrame() override;

private:
    struct Racer {
        Ref<MotorcycleController> bike;
        Ref<ParticleSystem> dust, smoke, flame, sparks;
        bool wasCrashed = false;
        // What the bike rode on when last probed; dust is no worse for starting a few frames
        // late, and a ray a frame for every racer is a real share of a headless race.
        bool looseGround = false;
        int framesUntilProbe = 0;
    };
    void findNewBikes();
    void equip(MotorcycleController& bike);
    bool onLooseGround(const MotorcycleController& bike) const;

    std::vector<Racer> racers;
    int framesUntilSearch = 0;
    bool dirtTrack = false;
};

}  // namespace ks
