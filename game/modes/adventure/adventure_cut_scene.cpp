/*
 * Plays the waiting part of the adventure cut scene and moves on to the next scene. The manager
 * counts down on a repeating call while onFrame writes the counter to the screen, and both read
 * the same field. Once the button is revealed, a press on it or a skip input ends in Skip, which
 * loads the course once. The separate end component needs no input: it loads its named scene as
 * soon as it starts.
 */
#include "game/modes/adventure/adventure_cut_scene.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/input/input.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager_wrapper.h"
#include "game/foundation/audio_manager_my.h"
#include "game/foundation/cut_scene_skip.h"
#include "game/foundation/music_cues.h"
#include "game/foundation/scene_names.h"
#include "game/foundation/settings_keys.h"

namespace ks {

KS_REGISTER_COMPONENT(Adveture_cutSceneManager) {
    type.field("TimerBg", &Adveture_cutSceneManager::TimerBg)
        .field("SkipButton_AM", &Adveture_cutSceneManager::SkipButton_AM)
        .field("TimerText", &Adveture_cutSceneManager::TimerText)
        .field("CountDowntimer_AM", &Adveture_cutSceneManager::CountDowntimer_AM)
        .op("Skip", &Adveture_cutSceneManager::Skip);
}

KS_REGISTER_COMPONENT(cutsceneEnd) { type.field("SCeneName", &cutsceneEnd::SCeneName); }

void Adveture_cutSceneManager::onStart() {
    if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get()) ads->HideRectBanner();
    engine().store().setInt(keys::First_Time_AdventureMode, 1);
    engine().store().save();
    if (TimerBg) TimerBg->setActive(true);
    if (SkipButton_AM) SkipButton_AM->setActive(false);
    if (AudioManagerMy* audio = AudioManagerMy::audioInstance.get()) audio->switchCue(cues::AdventureModeCutSceneSound);
    // With the default of 20, the step at 1 s leaves 19, the 20th step at 23.8 s leaves 0, and the
    // 21st at 25 s reveals the button.
    callRepeating(&Adveture_cutSceneManager::countDown, 1, 1.2);
}

void Adveture_cutSceneManager::countDown() {
    if (CountDowntimer_AM > 0) {
        --CountDowntimer_AM;
        return;
    }
    if (TimerBg) TimerBg->setActive(false);
    if (SkipButton_AM) SkipButton_AM->setActive(true);
    // The repeat has no end of its own; without this it would go on revealing the button every 1.2
    // s.
    cancelCall(&Adveture_cutSceneManager::countDown);
}

void Adveture_cutSceneManager::onFrame() {
    if (CountDowntimer_AM > 0) {
        if (TimerText) TimerText->setText("Skip in " + std::to_string(CountDowntimer_AM));
        return;
    }
    // The counter is at zero one step before the button appears, so the button's own state decides
    // whether skip inputs count.
    if (SkipButton_AM && SkipButton_AM->activeInHierarchy() && cutSceneSkipPressed(engine().service<InputService>()))
        Skip();
}

void Adveture_cutSceneManager::Skip() {
    // The button and a skip input can both arrive; the first one wins and the click sounds once.
    if (leaving) return;
    leaving = true;
    if (AudioManagerMy* audio = AudioManagerMy::audioInstance.get()) {
        audio->playSound("click");
        audio->switchCue(cues::musicBG);
    }
    engine().scenes().loadScene(scenes::AventureMode_H);
}

void cutsceneEnd::onStart() {
    if (AudioManagerMy* audio = AudioManagerMy::audioInstance.get()) audio->switchCue(cues::musicBG);
    // An empty name is not tried at all. In either failure the current scene stays, already
    // switched to the menu music.
    if (SCeneName.empty() || !engine().scenes().loadScene(SCeneName))
        Log::warning("cutsceneEnd: scene '" + SCeneName + "' cannot be loaded");
}

}  // namespace ks
