#pragma once
// DirectionalLight: the sun. Light travels along its object's forward (+Z) direction.
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace ks {

class DirectionalLight : public Component {
public:
    Color color{1.f, 0.96f, 0.88f, 1};
    float intensity = 1;

    // The direction the light travels in world space (unit length).
    Vec3 direction() const;
    // Colour times intensity.
    Vec3 radiance() const { return Vec3(color.r, color.g, color.b) * intensity; }

    void onEnable() override;
    void onDisable() override;
};

}  // namespace ks
