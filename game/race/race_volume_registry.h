#pragma once
// RaceVolumeRegistry: the enabled track volumes of the running scene, for the racers' sensors.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/ref.h"

namespace ks {

class RaceVolume;

class RaceVolumeRegistry : public EngineService {
public:
    explicit RaceVolumeRegistry(Engine&) {}
    // Adds a volume (once).
    void add(RaceVolume& volume);
    // Removes a volume.
    void remove(RaceVolume& volume);
    // Every registered volume; an entry may have died since (check it).
    const std::vector<Ref<RaceVolume>>& volumes();

private:
    std::vector<Ref<RaceVolume>> list;
    int callsSinceTidy = 0;
};

}  // namespace ks
