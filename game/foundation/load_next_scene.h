#pragma once
// LoadNextScene: the loading scene's hand-off. At start it silences every music cue and, 4 s
// later, opens the scene named in "NextSceneName" in the background; the loading picture stays
// up until that scene replaces it.
#include <memory>
#include <string>

#include "engine/core/component.h"

namespace ks {

class AsyncSceneLoad;
class Slider;

class LoadNextScene : public Component {
public:
    void onStart() override;
    void onFrame() override;
    // Reads "NextSceneName" and starts loading that scene in the background.
    void OnClickBtn();

    std::string sceneName;
    // The load in flight (for the loading bar), or nullptr.
    std::shared_ptr<AsyncSceneLoad> load;
    // Optional bar: its first half fills during the wait, the second half follows the load.
    Ref<Slider> bar;

    static constexpr double kHandOffDelay = 4.0;

private:
    double startedAt = 0;
};

}  // namespace ks
