#include "game/foundation/count_down_timer.h"

#include "engine/core/engine.h"
#include "engine/core/format.h"
#include "engine/core/registry.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager_wrapper.h"
#include "game/foundation/audio_manager_my.h"
#include "game/foundation/cut_scene_skip.h"
#include "game/foundation/scene_flow.h"
#include "game/foundation/scene_names.h"

namespace ks {

void CountDownTimer::onStart() {
    if (auto* ads = AdsManagerWrapper::Instance.get()) ads->HideRectBanner();
}

void CountDownTimer::onFrame() {
    timeLeft -= static_cast<float>(engine().time().deltaTime());
    Text* text = startText.get();
    if (timeLeft < 0) {
        if (!isTimerCompleted) {
            isTimerCompleted = true;
            if (Button* skip = SkipButton.get()) {
                skip->object().setActive(true);
                skip->setInteractable(true);
            }
            if (text) text->fontSize = kCompletedFontSize;
        }
        if (text) text->text = "Skip";
        if (!leaving && cutSceneSkipPressed(engine().service<InputService>())) NextScene();
        return;
    }
    if (text) text->text = "Skip In : " + formatNumber(timeLeft, "0");
}

void CountDownTimer::NextScene() {
    // A click on the button is also a skip input: one hand-off is enough.
    if (leaving) return;
    leaving = true;
    if (auto* audio = AudioManagerMy::audioInstance.get()) audio->playSound("click");
    if (Button* skip = SkipButton.get()) skip->object().setActive(false);
    handOffThroughLoadingScreen(engine(), scenes::Gameplay);
}

KS_REGISTER_COMPONENT(CountDownTimer) {
    type.field("timeLeft", &CountDownTimer::timeLeft)
        .field("startText", &CountDownTimer::startText)
        .field("SkipButton", &CountDownTimer::SkipButton)
        .field("LoadingSceen", &CountDownTimer::LoadingSceen)
        .field("nextSceneName", &CountDownTimer::nextSceneName)
        .field("isTimerCompleted", &CountDownTimer::isTimerCompleted)
        .op("NextScene", &CountDownTimer::NextScene);
}

}  // namespace ks
