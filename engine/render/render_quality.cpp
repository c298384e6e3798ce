/*
 * Converts a quality level between the integer in the settings store, the enum, its name and the
 * rendering limits it stands for. High is the fallback wherever a stored value is missing or out
 * of range.
 */
#include "engine/render/render_quality.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/store/settings_store.h"

namespace ks {

QualityProfile qualityProfile(RenderQuality quality) {
    switch (quality) {
        case RenderQuality::Low: return {.shadowMapSize = 0, .shadowRange = 0, .particleFraction = 0.35f, .sceneryDetail = 0};
        case RenderQuality::Medium:
            return {.shadowMapSize = 1024, .shadowRange = 45, .particleFraction = 0.65f, .sceneryDetail = 1};
        case RenderQuality::High: break;
    }
    return {.shadowMapSize = 2048, .shadowRange = 70, .particleFraction = 1, .sceneryDetail = 2};
}

RenderQuality storedQuality(const SettingsStore& store) {
    if (!store.hasKey(kGraphicsQualityKey)) return RenderQuality::High;
    // The fallback of -1 lies outside 0 to 2, so it would end in the warning below and not pass
    // for a real level.
    const int32_t value = store.getInt(kGraphicsQualityKey, -1);
    if (value < 0 || value > 2) {
        Log::warning("settings: graphicsQuality " + std::to_string(value) + " is not 0, 1 or 2; drawing on high");
        return RenderQuality::High;
    }
    return static_cast<RenderQuality>(value);
}

std::string_view qualityName(RenderQuality quality) {
    switch (quality) {
        case RenderQuality::Low: return "low";
        case RenderQuality::Medium: return "medium";
        case RenderQuality::High: break;
    }
    return "high";
}

bool parseQuality(std::string_view name, RenderQuality& quality) {
    // Comparing with qualityName keeps the spellings in one place. The match is exact, so "Low"
    // fails, and a failed match leaves the caller's quality untouched.
    for (RenderQuality q : {RenderQuality::Low, RenderQuality::Medium, RenderQuality::High})
        if (qualityName(q) == name) {
            quality = q;
            return true;
        }
    return false;
}

}  // namespace ks
