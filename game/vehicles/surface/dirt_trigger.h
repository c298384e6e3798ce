#pragma once
// DirtTrigger: a mud volume that throws up a spray when a motorcycle rides through it: `Effect`
// is shown and hidden again 2 s later (a later rider restarts the 2 s).
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace ks {

class SceneObject;

class DirtTrigger : public Component {
public:
    Ref<SceneObject> Effect;

    // Hides `Effect`.
    void OffEffect();

    void onTriggerEnter(Collider& other) override;

    static constexpr double kSprayTime = 2.0;
};

}  // namespace ks
