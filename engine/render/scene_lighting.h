#pragma once
// SceneLighting: everything the shaders need to light, fog and sky one frame, worked out once
// from the scene's RenderSettings, its DirectionalLight and the light rig in effect.
//
// Which rig: the scene's settings name one ("lightRig" >= 0), or keep their own colours (-1);
// a scene without settings takes the rig in the store key "lightRig" (day when missing), so a
// level's dressing or a tester can switch a whole race to dusk or night.
#include "engine/core/math.h"
#include "engine/render/light_rig.h"

namespace ks {

class RenderService;
class RenderSettings;
class DirectionalLight;
class SettingsStore;

struct SceneLighting {
    Vec3 lightDirection{0.3f, -0.8f, 0.5f};  // where the light travels, unit length
    Vec3 lightColor{1, 1, 1};
    Vec3 skyAmbient{0.55f, 0.6f, 0.7f};
    Vec3 groundAmbient{0.35f, 0.32f, 0.28f};
    Vec4 fog{0, 0, 1, 0};  // mode, start, end, density
    Vec3 fogColor{0.78f, 0.86f, 0.93f};
    Vec3 skyTop{0.29f, 0.55f, 0.88f}, skyHorizon{0.78f, 0.86f, 0.93f}, skyGround{0.7f, 0.78f, 0.82f};
    Vec3 sunDisc{1, 1, 1};
    float sunDiscSize = 0.9994f;
    Vec3 cloudColor{1, 1, 1};
    float cloudCover = 0.4f;
    Vec3 hillNear{0.36f, 0.52f, 0.36f}, hillFar{0.56f, 0.67f, 0.74f};
    float shadowStrength = 0.6f;
    float stars = 0;
};

// The store key naming the rig for scenes whose settings do not choose.
inline constexpr const char* kLightRigKey = "lightRig";

// The lighting for a scene with these settings and light (either may be missing). `store`
// supplies the rig when the settings are missing; it may be null (day).
SceneLighting resolveLighting(const RenderSettings* settings, const DirectionalLight* light, const SettingsStore* store);
// The lighting of a rig alone, with no scene objects.
SceneLighting rigLighting(const LightRig& rig);
// Lays weather over a lighting: fog distances times `fogScale` (kept above a few metres),
// `wetness` clamped to 0..1 (see RenderSettings).
void applyWeather(SceneLighting& lighting, float fogScale, float wetness);

}  // namespace ks
