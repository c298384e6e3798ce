#pragma once
// RenderSettings: a scene's ambient light, fog and sky gradient. The first enabled one counts;
// without any, the defaults below apply.
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace ks {

enum class FogMode { None, Linear, Exponential, ExponentialSquared };

class RenderSettings : public Component {
public:
    Color ambientColor{0.55f, 0.6f, 0.7f, 1};   // light from the sky on every surface
    Color groundAmbientColor{0.35f, 0.32f, 0.28f, 1};  // light bounced up from the ground
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.78f, 0.86f, 0.93f, 1};
    float fogStart = 120;    // metres (linear fog)
    float fogEnd = 600;      // metres (linear fog)
    float fogDensity = 0.004f;  // per metre (exponential fog)
    Color skyTopColor{0.29f, 0.55f, 0.88f, 1};
    Color skyHorizonColor{0.78f, 0.86f, 0.93f, 1};
    Color skyGroundColor{0.7f, 0.78f, 0.82f, 1};  // below the horizon, close to the fog so far ground fades out
    // The light rig (0 day, 1 dusk, 2 night) that sets the sun, ambient, fog and sky instead of
    // the colours above; -1 keeps them.
    int lightRig = -1;
    // Weather laid over the rig or the colours: fog distances are multiplied by `fogScale` (below
    // 1 thickens it), and `wetness` (0 dry .. 1 downpour) dims the sun, greys the sky and softens
    // the shadows as an overcast, rain-soaked day looks.
    float fogScale = 1;
    float wetness = 0;

    // Makes these the scene's settings (when enabled), as if they were the latest enabled; a
    // sky chosen per level is applied this way.
    void Apply();
    // How much of a surface's colour survives fog at a distance: 1 near, towards 0 far away.
    float fogFactor(float distance) const;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace ks

KS_ENUM(ks::FogMode, {ks::FogMode::None, "None"}, {ks::FogMode::Linear, "Linear"},
        {ks::FogMode::Exponential, "Exponential"}, {ks::FogMode::ExponentialSquared, "ExponentialSquared"});
