#include "engine/render/light_rig.h"

#include <array>
#include <string>

#include "engine/core/log.h"

namespace ks {

namespace {

LightRig day() { return LightRig{.name = "day"}; }

LightRig dusk() {
    LightRig rig;
    rig.name = "dusk";
    // Low over the horizon: long shadows, and the disc in view over the far hills. (A scene's
    // own sun keeps its bearing and takes only this height.)
    rig.sunEuler = {11, -62, 0};
    rig.sunColor = {1, 0.68f, 0.42f, 1};
    rig.sunIntensity = 0.8f;
    rig.skyAmbient = {0.36f, 0.36f, 0.5f, 1};
    rig.groundAmbient = {0.28f, 0.22f, 0.2f, 1};
    rig.fogColor = {0.93f, 0.72f, 0.6f, 1};
    rig.fogStart = 120;
    rig.fogEnd = 800;
    rig.skyTop = {0.25f, 0.32f, 0.58f, 1};
    rig.skyHorizon = {0.98f, 0.7f, 0.5f, 1};
    rig.skyGround = {0.55f, 0.45f, 0.45f, 1};
    // A low sun looks larger, and redder for the air it shines through.
    rig.sunDisc = {1, 0.8f, 0.5f, 1};
    rig.sunDiscSize = 0.9984f;
    rig.cloudColor = {1, 0.78f, 0.68f, 1};
    rig.cloudCover = 0.5f;
    rig.hillNear = {0.3f, 0.3f, 0.38f, 1};
    rig.hillFar = {0.62f, 0.5f, 0.56f, 1};
    rig.shadowStrength = 0.55f;
    return rig;
}

LightRig night() {
    // Moonlight: cool, dim and from high up, bright enough that the road and the racers read;
    // the floodlit look comes from a stronger ambient than a real night has.
    LightRig rig;
    rig.name = "night";
    rig.sunEuler = {58, 40, 0};
    rig.sunColor = {0.62f, 0.72f, 1, 1};
    rig.sunIntensity = 0.55f;
    rig.skyAmbient = {0.3f, 0.36f, 0.52f, 1};
    rig.groundAmbient = {0.16f, 0.16f, 0.2f, 1};
    rig.fogColor = {0.08f, 0.11f, 0.2f, 1};
    rig.fogStart = 80;
    rig.fogEnd = 600;
    rig.skyTop = {0.02f, 0.035f, 0.1f, 1};
    rig.skyHorizon = {0.1f, 0.14f, 0.26f, 1};
    rig.skyGround = {0.06f, 0.08f, 0.14f, 1};
    rig.sunDisc = {0.92f, 0.95f, 1, 1};
    rig.sunDiscSize = 0.99965f;
    rig.cloudColor = {0.25f, 0.29f, 0.4f, 1};
    rig.cloudCover = 0.3f;
    rig.hillNear = {0.05f, 0.07f, 0.11f, 1};
    rig.hillFar = {0.08f, 0.11f, 0.19f, 1};
    rig.shadowStrength = 0.5f;
    rig.stars = 1;
    return rig;
}

const std::array<LightRig, 3>& rigs() {
    static const std::array<LightRig, 3> table{day(), dusk(), night()};
    return table;
}

}  // namespace

int lightRigCount() { return static_cast<int>(rigs().size()); }

const LightRig& lightRig(int index) {
    if (index < 0 || index >= lightRigCount()) {
        Log::warning("light rig " + std::to_string(index) + " does not exist; using \"day\"");
        return rigs()[0];
    }
    return rigs()[static_cast<size_t>(index)];
}

int lightRigIndex(std::string_view name) {
    for (int i = 0; i < lightRigCount(); ++i)
        if (rigs()[static_cast<size_t>(i)].name == name) return i;
    return -1;
}

}  // namespace ks
