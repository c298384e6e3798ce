/*
 * Carries out what the result panels offer: the level unlock, the doubled reward, the first-time
 * notices, the ways on to another scene and the end of a revive offer. A doubled reward takes two
 * steps: requestDoubleReward opens a request by setting double_reward on the HUD, and the payment
 * run when the video completes pays only if that flag is still set, then clears it. Coins, unlocks
 * and mode flags go through the settings store, where the next scene can read them. The only state
 * held here is unlockApplied; the rest lives on the HUD.
 */
#include "game/hud/result_panels.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio_service.h"
#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/game_mode.h"
#include "game/ads/ads_manager_wrapper.h"
#include "game/ads/plugins_initialization.h"
#include "game/foundation/audio_manager_my.h"
#include "game/foundation/music_cues.h"
#include "game/foundation/scene_names.h"
#include "game/foundation/settings_keys.h"
#include "game/foundation/show.h"
#include "game/hud/hud_rules.h"
#include "game/hud/hud_text.h"
#include "game/hud/ui_controller.h"
#include "game/hud/ui_manager.h"

namespace ks {

namespace {

// Credited once for each doubled win, while the label shows twice as much, 800.
constexpr int kMultiplayerWinReward = 400;
constexpr double kRewardNoticeSeconds = 4.0;

// UIController::onStart switches the race and stunt cash animators off, so this call is what sets
// them going.
void enableAnimatorOn(SceneObject* target) {
    if (!target) return;
    if (Animator* animator = target->getComponent<Animator>()) animator->setEnabled(true);
}

void resumeAudio(Engine& engine) { engine.service<AudioService>().setPaused(false); }

void playSound(const char* name) {
    if (AudioManagerMy* audio = AudioManagerMy::audioInstance.get()) audio->playSound(name);
}

// Reads the balance, adds and writes it back, then saves at once so that a payment does not wait
// for some later save.
void addCoins(SettingsStore& store, int amount) {
    store.setInt(keys::GameRewardS, store.getInt(keys::GameRewardS) + amount);
    store.save();
}

}  // namespace

// --- the unlock

void ResultPanels::levelComplete(UIController& hud) {
    // The panel must really be on screen, parents included; otherwise neither the audio nor the
    // unlock is touched.
    if (!hud.levelComplete || !hud.levelComplete->activeInHierarchy()) return;
    resumeAudio(hud.engine());
    // The audio comes back on every press, the unlock only on the first. Nothing resets the flag,
    // so one ResultPanels object unlocks at most once.
    if (unlockApplied) return;
    unlockApplied = true;
    applyLevelUnlock(hud.engine().store(), sceneMode(hud.engine()).mode);
}

// --- doubling by video

void ResultPanels::requestDoubleReward(UIController& hud, void (UIController::*payment)()) {
    hud.engine().service<PluginsInitialization>().isRewarded = false;
    // Has to be set before the video is asked for, because the payment looks at it to tell a
    // doubling from any other rewarded video.
    hud.double_reward = true;
    AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get();
    if (!ads || !ads->IsRewardedVideoAvailable()) {
        // Asking anyway starts a load for the next press; this press pays nothing.
        if (ads) ads->ShowRewardedVideo(hud, [] {});
        // The same slot that onRewardedVideoFailToShow opens, so a video that is not ready and one
        // that fails to start look alike to the player.
        hud.activatingPanels(6);
        return;
    }
    ads->ShowRewardedVideo(hud, [&hud, payment] { (hud.*payment)(); });
}

void ResultPanels::payDoubledReward(UIController& hud) {
    if (hud.double_reward) {
        resumeAudio(hud.engine());
        playSound("BuySound");
        SettingsStore& store = hud.engine().store();
        if (sceneMode(hud.engine()).is(GameMode::Stunt)) {
            // Only one share is added although the label shows two: with doublereward at 300 the
            // balance grows by 300 and the label reads 600. The label is right as a total only if
            // the first share was credited before.
            addCoins(store, hud.doublereward);
            enableAnimatorOn(hud.StuntMode_Cash_ANIM.get());
            setHudText(hud.StuntModeRewardText.get(), std::to_string(2 * hud.doublereward));
        } else {
            addCoins(store, hud.double_reward_value);
            enableAnimatorOn(hud.RacingMode_Cash_ANIM.get());
            if (UIManager* references = hud.object().getComponent<UIManager>())
                setHudText(references->cash_text.get(), std::to_string(2 * hud.double_reward_value));
        }
        show(hud.double_reward_btn, false);
        show(hud.double_reward_StuntMode_buton, false);
    } else {
        // With no doubling open, the video was watched for something else, so the HUD just goes
        // back to play.
        hud.onRewardedVideoComplete();
    }
    hud.engine().service<PluginsInitialization>().isRewarded = true;
    // Closes the request, so a repeated completion takes the other branch and pays nothing.
    hud.double_reward = false;
}

void ResultPanels::payDoubledMultiplayerReward(UIController& hud) {
    // The same guard as the race reward: only a double request that is still open pays.
    if (hud.double_reward) {
        resumeAudio(hud.engine());
        playSound("BuySound");
        addCoins(hud.engine().store(), kMultiplayerWinReward);
        if (UIManager* references = hud.object().getComponent<UIManager>()) {
            SceneObject* figure = references->MultiPlayer_cash_text.get();
            setHudText(figure, std::to_string(2 * kMultiplayerWinReward));
            // The animator sits on the label's parent, unlike the race and stunt ones, which have
            // HUD fields of their own.
            if (figure) enableAnimatorOn(figure->parent());
        }
        show(hud.double_reward_btn_multiPlayer, false);
    } else {
        hud.onRewardedVideoComplete();
    }
    hud.engine().service<PluginsInitialization>().isRewarded = true;
    hud.double_reward = false;
}

// --- first-time reward notices

void ResultPanels::rewardDialogue(UIController& hud, int index) {
    // The order is part of the interface: index 0, 1 or 2 picks the flag here and the text at the
    // same place in reward_objective.
    static constexpr const char* flags[] = {keys::TrackUnlock, keys::ModeUnlock, keys::VehicleUpgrade};
    if (index < 0 || index > 2) {
        Log::warning("UIController.RewardDialogue: no reward notice " + std::to_string(index));
        return;
    }
    SettingsStore& store = hud.engine().store();
    if (store.getInt(flags[index]) == 1) return;
    // Set before the notice is shown, so a later call with the same index returns above and the
    // notice appears once per store.
    store.setInt(flags[index], 1);
    const std::string notice = index < static_cast<int>(hud.reward_objective.size()) ? hud.reward_objective[index] : "";
    setHudText(hud.reward_text.get(), notice);
    if (hud.reward_text && hud.reward_text->parent()) hud.reward_text->parent()->setActive(true);
    // The call is made by name, so the string must match the operation registered in
    // ui_controller.cpp.
    hud.callLater("hideRewardNotice", kRewardNoticeSeconds);
}

void ResultPanels::hideRewardNotice(UIController& hud) {
    if (hud.reward_text && hud.reward_text->parent()) hud.reward_text->parent()->setActive(false);
}

// --- result buttons

namespace {

// The stunt levels have a scene of their own; a build without it plays them in the racing scene.
const char* stuntScene(Engine& engine) {
    return engine.content().sceneByName(scenes::StuntMode) ? scenes::StuntMode : scenes::Gameplay;
}

}  // namespace

void ResultPanels::restartStuntLevel(UIController& hud) {
    Engine& engine = hud.engine();
    resumeAudio(engine);
    // Pausing sets the time scale to 0, so it is put back to 1 before the load and the new scene
    // does not begin frozen.
    engine.time().setTimeScale(1);
    engine.store().setInt(keys::StuntMode, 1);
    engine.scenes().loadScene(stuntScene(engine));
}

void ResultPanels::nextStuntLevel(UIController& hud) {
    Engine& engine = hud.engine();
    resumeAudio(engine);
    engine.time().setTimeScale(1);
    SettingsStore& store = engine.store();
    // Written before the load, so the scene finds the new number: a stored 4 becomes 5.
    store.setInt(keys::SelectedLevel, store.getInt(keys::SelectedLevel) + 1);
    store.setInt(keys::StuntMode, 1);
    engine.scenes().loadScene(stuntScene(engine));
}

void ResultPanels::nextRace(UIController& hud) {
    Engine& engine = hud.engine();
    resumeAudio(engine);
    engine.time().setTimeScale(1);
    SettingsStore& store = engine.store();
    store.setInt(keys::Next_Race, 1);
    // The other four mode flags are cleared before MultiplayerMode is set, which leaves it as the
    // only one of the five at 1.
    for (const char* flag : {keys::StuntMode, keys::FreeMode, keys::AdvetureMode, keys::SuperMode})
        store.setInt(flag, 0);
    store.setInt(keys::MultiplayerMode, 1);
    // Back to the garage of the roster raced, whose keys hold the vehicles bought for it.
    engine.scenes().loadScene(store.getInt(keys::MultiPlayerChar) == 1 ? scenes::SuperVehicleSelection
                                                                       : scenes::VehicleSelection);
}

void ResultPanels::gotoModeSelection(UIController& hud) {
    Engine& engine = hud.engine();
    resumeAudio(engine);
    engine.time().setTimeScale(1);
    engine.scenes().loadScene(scenes::GameModeSelection);
    if (AudioManagerMy* audio = AudioManagerMy::audioInstance.get()) {
        // Stopping the whole list saves finding out which cue the mode had started. It comes
        // before playMusic so that the menu music does not play over a leftover cue.
        for (const char* cue :
             {cues::AdventureModeCutSceneSound, cues::StoryModeCutSceneSound, cues::AdventureModeMusic,
              cues::SuperModeGP, cues::StuntModeGP, cues::RacingMode, cues::FreeModeMusic})
            audio->stopMusic(cue);
        audio->playMusic(cues::musicBG);
    }
}

// --- revive and mission-failed panels

void ResultPanels::declineRevive(UIController& hud) {
    hud.timerStart = false;
    hud.hasTimerCurrent = false;
    show(hud.adsCall321Panel, true);
    show(hud.RevivePanel, false);
    show(hud.missionFailed, true);
}

// Loads no scene and resets no progress; play goes on from where it stood.
void ResultPanels::restartCurrentMission(UIController& hud) {
    show(hud.missionFailed, false);
    hud.engine().time().setTimeScale(1);
}

}  // namespace ks
