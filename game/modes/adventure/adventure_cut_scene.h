#pragma once
// The adventure mode's opening cut scene (Adveture_cutSceneManager) and the loader at the end
// of a cut-scene timeline (cutsceneEnd). The skip button appears only after a countdown: one
// second after the start and then every 1.2 s the counter falls by one, and the step after it
// reaches zero reveals the button (Enter, Space or a pad button then skip too).
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class Text;

class Adveture_cutSceneManager : public Component {
public:
    Ref<SceneObject> TimerBg, SkipButton_AM;
    Ref<Text> TimerText;
    int CountDowntimer_AM = 20;

    // Leaves for the adventure course.
    void Skip();
    // One step of the countdown.
    void countDown();

    void onStart() override;
    void onFrame() override;

private:
    bool leaving = false;
};

class cutsceneEnd : public Component {
public:
    std::string SCeneName;
    void onStart() override;
};

}  // namespace ks
