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

void applyWeather(SceneLighting& lighting, float fogScale, float wetness) {
    // A bad number from content must not blank the picture: a scale that is not a positive
    // number keeps the fog as it is.
    if (std::isfinite(fogScale) && fogScale > 0) {
        constexpr float kNearestFog = 4;  // metres
        lighting.fog.y = std::max(kNearestFog, lighting.fog.y * fogScale);
        lighting.fog.z = std::max(lighting.fog.y + kNearestFog, lighting.fog.z * fogScale);
        lighting.fog.w /= fogScale;
        // Thick fog hides the far hills and greys the sky into it.
        const float thick = std::clamp(1.0f - fogScale, 0.0f, 1.0f);
        lighting.skyHorizon = glm::mix(lighting.skyHorizon, lighting.fogColor, thick);
        lighting.skyTop = glm::mix(lighting.skyTop, lighting.fogColor, 0.9f * thick);
        lighting.skyGround = glm::mix(lighting.skyGround, lighting.fogColor, thick);
        lighting.hillFar = glm::mix(lighting.hillFar, lighting.fogColor, thick);
        lighting.hillNear = glm::mix(lighting.hillNear, lighting.fogColor, 0.8f * thick);
        lighting.cloudCover = glm::mix(lighting.cloudCover, 1.0f, 0.6f * thick);
    }
    const float wet = std::isfinite(wetness) ? std::clamp(wetness, 0.0f, 1.0f) : 0.0f;
    if (wet <= 0) return;
    const auto toward = [wet](const Vec3& colour, const Vec3& grey, float share) {
        return glm::mix(colour, grey, wet * share);
    };
    const auto luminance = [](const Vec3& c) { return glm::dot(c, Vec3(0.299f, 0.587f, 0.114f)); };
    const auto overcast = [&](const Vec3& c, float share) {
        return toward(c, Vec3(luminance(c)) * 0.8f, share);
    };
    lighting.lightColor *= 1.0f - 0.55f * wet;
    lighting.skyAmbient = overcast(lighting.skyAmbient, 0.6f) * (1.0f - 0.2f * wet);
    lighting.groundAmbient *= 1.0f - 0.3f * wet;
    lighting.fogColor = overcast(lighting.fogColor, 0.8f);
    lighting.skyTop = overcast(lighting.skyTop, 0.85f);
    lighting.skyHorizon = overcast(lighting.skyHorizon, 0.85f);
    lighting.skyGround = overcast(lighting.skyGround, 0.7f);
    lighting.cloudCover = glm::mix(lighting.cloudCover, 0.97f, wet);
    lighting.cloudColor = overcast(lighting.cloudColor, 0.9f) * (1.0f - 0.35f * wet);
    lighting.sunDisc *= 1.0f - 0.9f * wet;
    lighting.hillFar = overcast(lighting.hillFar, 0.6f);
    lighting.shadowStrength *= 1.0f - 0.6f * wet;
    lighting.stars *= 1.0f - wet;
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
    if (settings) applyWeather(out, settings->fogScale, settings->wetness);
    return out;
}

}  // namespace ks
