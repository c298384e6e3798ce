#pragma once
// ModeManager: in the race, the controls of the classic-racing variants appear 7 s after the
// start, once: variant 0 shows the plain stick, the others show their own controls.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class ModeManager : public Component {
public:
    void onCreate() override;
    void onStart() override;
    // Shows the variant's controls (once per race).
    void enableStick();

    int mode = 0;
    Ref<SceneObject> mode_controls;
    bool check = false;

    static constexpr double kDelay = 7;
};

}  // namespace ks
