#pragma once
// RaceEffects: the particle effects that follow the racers' vehicles: dust behind the wheels
// on dirt or grass, tyre smoke under hard braking, the nitro flame at the exhaust and sparks
// when a rider goes down. A quad bike raises dust from each of its four wheels, from the ones
// that touch the ground, and smokes its rear tyres. One per racing scene; it finds the vehicles
// as they are spawned and gives each its emitters as child objects, driven from its own state.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace ks {

class CarController;
class MotorcycleController;
class ParticleSystem;
class WheelCollider;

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
    struct QuadWheel {
        Ref<WheelCollider> wheel;
        Ref<ParticleSystem> dust, smoke;  // smoke on the rear wheels only
    };
    struct Quad {
        Ref<CarController> car;
        std::vector<QuadWheel> wheels;
        Ref<ParticleSystem> flame;
        bool looseGround = false;
        int framesUntilProbe = 0;
    };
    void findNewBikes();
    void equip(MotorcycleController& bike);
    void equip(CarController& car);
    void driveQuad(Quad& quad);
    bool onLooseGround(const Vec3& position) const;

    std::vector<Racer> racers;
    std::vector<Quad> quads;
    int framesUntilSearch = 0;
    bool dirtTrack = false;
};

}  // namespace ks
