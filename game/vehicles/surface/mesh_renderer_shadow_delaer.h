#pragma once
// MeshRendererShadowDelaer: scenery that casts shadows only while the race sets up. 3 s after
// creation every mesh renderer under its object stops casting shadows.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace ks {

class MeshRenderer;

class MeshRendererShadowDelaer : public Component {
public:
    std::vector<Ref<MeshRenderer>> meshRenderers;

    // Stops every mesh renderer under the object casting shadows (the timed end).
    void StopShadows();

    void onCreate() override;

    static constexpr double kDelay = 3.0;
};

}  // namespace ks
