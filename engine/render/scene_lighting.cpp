#include "engine/render/scene_lighting.h"

#include <algorithm>
#include <cmath>

#include "engine/core/store/settings_store.h"
#include "engine/render/directional_light.h"
#include "engine/render/render_settings.h"

namespace ks {

namespace {

Vec3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

// A light travelling the compass way of `bearing`, as steeply down as `height` does; a bearing
// straight down has no compass way and gives `height` itself.
Vec3 bearingAtHeight(const Vec3& bearing, const Vec3& height) {
    const Vec3 flat(bearing.x, 0, bearing.z);
    if (glm::length(flat) < 1e-4f) return height;
    const float down = std::clamp(-height.y, -1.0f, 1.0f);
    return glm::normalize(glm::normalize(flat) * std::sqrt(1 - down * down) + Vec3(0, -down, 0));
}

}  // namespace

SceneLighting rigLighting(const LightRig& rig) {
    SceneLighting out;
    out.lightDirection = glm::normalize(quatFromEuler(rig.sunEuler) * kForward);
    out.lightColor = rgb(rig.sunColor) * rig.sunIntensity;
    out.skyAmbient = rgb(rig.skyAmbient);
    out.groundAmbient = rgb(rig.groundAmbient);
    out.fog = Vec4(static_cast<float>(FogMode::Linear), rig.fogStart, rig.fogEnd, 0.004f);
    out.fogColor = rgb(rig.fogColor);
    out.skyTop = rgb(rig.skyTop);
    out.skyHorizon = rgb(rig.skyHorizon);
    out.skyGround = rgb(rig.skyGround);
    out.sunDisc = rgb(rig.sunDisc);
    out.sunDiscSize = rig.sunDiscSize;
    out.cloudColor = rgb(rig.cloudColor);
    out.cloudCover = rig.cloudCover;
    out.hillNear = rgb(rig.hillNear);
    out.hillFar = rgb(rig.hillFar);
    out.shadowStrength = rig.shadowStrength;
    out.stars = rig.stars;
    return out;
}

SceneLighting resolveLighting(const RenderSettings* settings, const DirectionalLight* light, const SettingsStore* store) {
    int rigIndex = 0;
    bool rigChosen = false;
    if (settings) {
        rigIndex = settings->lightRig;
        rigChosen = rigIndex >= 0;
    } else if (store && store->hasKey(kLightRigKey)) {
        rigIndex = store->getInt(kLightRigKey, 0);
        rigChosen = true;
    }
    // A rig the settings do not choose still lends its clouds and hills to the custom colours.
    SceneLighting out = rigLighting(lightRig(rigIndex < 0 ? 0 : rigIndex));
    if (settings && rigIndex < 0) {
        out.skyAmbient = rgb(settings->ambientColor);
        out.groundAmbient = rgb(settings->groundAmbientColor);
        out.fog = Vec4(static_cast<float>(static_cast<int>(settings->fogMode)), settings->fogStart, settings->fogEnd,
                       settings->fogDensity);
        out.fogColor = rgb(settings->fogColor);
        out.skyTop = rgb(settings->skyTopColor);
        out.skyHorizon = rgb(settings->skyHorizonColor);
        out.skyGround = rgb(settings->skyGroundColor);
    }
    if (light) {
        // The scene's sun keeps its compass bearing (levels aim it to suit their layout); a
        // chosen rig recolours it and sets its height, so a dusk sky never has a noon sun.
        out.lightDirection = rigChosen ? bearingAtHeight(light->direction(), out.lightDirection) : light->direction();
        if (!rigChosen) out.lightColor = light->radiance();
    }
    return out;
}

}  // namespace ks
