#pragma once
// RaceVolumeRegistry: the enabled track volumes of the running scene, for the racers' sensors.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace ks {

class RaceVolume;

class RaceVolumeRegistry : public EngineService {
public:
    explicit RaceVolumeRegistry(Engine& engine) : owner(engine) {}
    // Adds a volume (once).
    void add(RaceVolume& volume);
    // Removes a volume.
    void remove(RaceVolume& volume);
    // The volumes whose bounds reach the ground under the segment from `from` to `to`, in the
    // order they were registered. A circuit has a few hundred volumes (its brake zones are chains
    // of short boxes) and every racer asks every step, so they are kept in a grid on the ground.
    void near(const Vec3& from, const Vec3& to, std::vector<RaceVolume*>& out);

private:
    struct Placed {
        Vec3 centre{0};
        float radius = 0;
        uint64_t version = 0;
    };
    void rebuild();
    Engine& owner;
    std::vector<Ref<RaceVolume>> list;
    std::vector<Placed> placed;
    std::unordered_map<int64_t, std::vector<uint32_t>> cells;
    std::vector<uint32_t> stamps, scratch;
    uint32_t stamp = 0;
    uint64_t checkedStep = ~0ull;
    bool stale = true;
};

}  // namespace ks
