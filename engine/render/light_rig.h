#pragma once
// LightRig: the named day, dusk and night looks a level picks by index. One rig sets the sun,
// the ambient light, the fog, the sky gradient, the clouds and the far hills together, so a
// level never mixes a night sky with a noon sun.
#include <string>
#include <string_view>

#include "engine/core/math.h"

namespace ks {

struct LightRig {
    std::string name;
    Vec3 sunEuler{50, -30, 0};            // degrees; the light travels along the rotated +Z
    Color sunColor{1, 0.945f, 0.84f, 1};  // warm
    float sunIntensity = 0.72f;
    Color skyAmbient{0.4f, 0.46f, 0.56f, 1};  // cool
    Color groundAmbient{0.3f, 0.28f, 0.22f, 1};
    Color fogColor{0.81f, 0.89f, 0.95f, 1};
    float fogStart = 140, fogEnd = 900;   // metres
    Color skyTop{0.29f, 0.565f, 0.85f, 1};
    Color skyHorizon{0.81f, 0.89f, 0.95f, 1};
    Color skyGround{0.62f, 0.7f, 0.66f, 1};
    Color sunDisc{1, 0.97f, 0.88f, 1};    // the disc drawn in the sky (the moon at night)
    float sunDiscSize = 0.9994f;          // cosine of the disc's angular radius
    Color cloudColor{1, 1, 1, 1};
    float cloudCover = 0.55f;             // 0 clear .. 1 overcast
    Color hillNear{0.36f, 0.52f, 0.36f, 1};
    Color hillFar{0.56f, 0.67f, 0.74f, 1};
    float shadowStrength = 0.7f;         // how much of the sun a shadow takes away
    float stars = 0;                      // 0 none .. 1 a full night sky
};

// The built-in rigs, in index order: 0 "day", 1 "dusk", 2 "night".
int lightRigCount();
// The rig with the index; an index out of range logs a warning and gives the day rig (resolve
// it once per scene, not per frame).
const LightRig& lightRig(int index);
// The index of the rig with the name, or -1.
int lightRigIndex(std::string_view name);

}  // namespace ks
