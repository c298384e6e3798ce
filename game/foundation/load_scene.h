#pragma once
// LoadScene: opens the second scene of the build list (build index 1) five seconds after asked,
// or at once when the player skips the wait.
#include "engine/core/component.h"

namespace ks {

class LoadScene : public Component {
public:
    // Loads build index 1 in 5 s.
    void LoadNextScene();
    void onFrame() override;

    static constexpr int kBuildIndex = 1;
    static constexpr double kDelay = 5.0;

private:
    Routine loadLater();
    bool waiting = false;
};

}  // namespace ks
