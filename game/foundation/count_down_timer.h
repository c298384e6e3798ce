#pragma once
// CountDownTimer: the skip countdown of a cut scene before a race. "Skip In : 3", 2, 1, 0, then
// "Skip" with the skip button, which goes to the race through the loading scene. Once offered,
// the skip inputs of the other cut scenes (Enter, Space, a click...) press it too.
#include <string>

#include "engine/core/component.h"

namespace ks {

class Button;
class Text;

class CountDownTimer : public Component {
public:
    // Hides the ad wrapper's rectangle banner.
    void onStart() override;
    void onFrame() override;
    // The skip button: click sound, hide the button, go to "Gameplay" through the loading scene.
    void NextScene();

    float timeLeft = 3;
    Ref<Text> startText;
    Ref<Button> SkipButton;
    Ref<SceneObject> LoadingSceen;
    std::string nextSceneName;
    bool isTimerCompleted = false;

    static constexpr int kCompletedFontSize = 40;

private:
    bool leaving = false;
};

}  // namespace ks
