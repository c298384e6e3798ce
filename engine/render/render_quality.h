#pragma once
// RenderQuality: the low / medium / high switch for what costs the software renderer most, the
// sun's shadow map, scenery density and particle counts. The level lives in the settings store
// ("graphicsQuality": 0 low, 1 medium, 2 high), so the frame-rate upkeep and the runner's
// --quality option both step it and every scene reads the same value.
#include <string_view>

namespace ks {

class SettingsStore;

enum class RenderQuality { Low = 0, Medium = 1, High = 2 };

// What one quality level turns on.
struct QualityProfile {
    int shadowMapSize = 0;        // texels across the sun's shadow map; 0: no shadow map
    float shadowRange = 0;        // metres of the view covered by shadows, ahead of the camera
    float particleFraction = 1;   // share of each effect's particles that are born
    int sceneryDetail = 2;        // renderers marked above this detail are not drawn
};

// The store key holding the level.
inline constexpr std::string_view kGraphicsQualityKey = "graphicsQuality";

// The settings of a level.
QualityProfile qualityProfile(RenderQuality quality);
// The level in the store: high when the key is missing, and high with a warning when it holds
// something that is not a level.
RenderQuality storedQuality(const SettingsStore& store);
// "low", "medium" or "high".
std::string_view qualityName(RenderQuality quality);
// The level named (as qualityName spells it); false when the name is none of them.
bool parseQuality(std::string_view name, RenderQuality& quality);

}  // namespace ks
