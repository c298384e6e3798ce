/*
 * Registers a scene's ambient, fog and sky settings with RenderService while the component is
 * enabled, and computes fog from them. The service uses the last entry in its list, so enabling
 * order decides which settings count, and Apply moves this one to the end.
 */
#include "engine/render/render_settings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/render/render_service.h"

namespace ks {

KS_REGISTER_COMPONENT(RenderSettings) {
    type.field("ambientColor", &RenderSettings::ambientColor)
        .field("groundAmbientColor", &RenderSettings::groundAmbientColor)
        .field("fogMode", &RenderSettings::fogMode)
        .field("fogColor", &RenderSettings::fogColor)
        .field("fogStart", &RenderSettings::fogStart)
        .field("fogEnd", &RenderSettings::fogEnd)
        .field("fogDensity", &RenderSettings::fogDensity)
        .field("skyTopColor", &RenderSettings::skyTopColor)
        .field("skyHorizonColor", &RenderSettings::skyHorizonColor)
        .field("skyGroundColor", &RenderSettings::skyGroundColor)
        .field("lightRig", &RenderSettings::lightRig)
        .field("fogScale", &RenderSettings::fogScale)
        .field("wetness", &RenderSettings::wetness)
        .op("Apply", &RenderSettings::Apply);
}

// Uses only this component's own fog fields; lightRig and fogScale play no part. With the default
// linear fog, 360 metres gives (600 - 360) / 480 = 0.5.
float RenderSettings::fogFactor(float distance) const {
    switch (fogMode) {
        case FogMode::None: return 1;
        case FogMode::Linear: {
            const float span = fogEnd - fogStart;
            // A zero or negative span would break the division below, so the fog becomes a hard
            // edge at fogStart.
            if (span <= 0) return distance < fogStart ? 1.f : 0.f;
            return std::clamp((fogEnd - distance) / span, 0.f, 1.f);
        }
        case FogMode::Exponential: return std::clamp(std::exp(-fogDensity * distance), 0.f, 1.f);
        case FogMode::ExponentialSquared: {
            const float d = fogDensity * distance;
            return std::clamp(std::exp(-d * d), 0.f, 1.f);
        }
    }
    return 1;
}

void RenderSettings::Apply() {
    if (!isActiveAndEnabled()) return;
    auto& service = engine().service<RenderService>();
    // The service ignores an add for an entry it already holds, so without this removal the
    // settings would keep their old place.
    service.remove(this);
    service.add(this);
}

void RenderSettings::onEnable() { engine().service<RenderService>().add(this); }
void RenderSettings::onDisable() { engine().service<RenderService>().remove(this); }

}  // namespace ks
