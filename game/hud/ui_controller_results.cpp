// UIController's result panels: the unlock on leaving a won level, doubling a reward through a
// rewarded video, the first-time reward notices, the result buttons and the revive panel.
#include "engine/audio/audio_service.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "game/ads/ads_manager_wrapper.h"
#include "game/ads/plugins_initialization.h"
#include "game/foundation/audio_manager_my.h"
#include "game/foundation/music_cues.h"
#include "game/foundation/scene_names.h"
#include "game/foundation/settings_keys.h"
#include "game/hud/hud_rules.h"
#include "game/hud/hud_text.h"
#include "game/hud/ui_controller.h"
#include "game/hud/ui_manager.h"
#include "game/race/setup/spawn_helpers.h"

namespace ks {

namespace {

// Doubling adds this amount once and shows twice the amount: 400 more coins, with 800 on the
// panel. The first 400 is not added here.
constexpr int kMultiplayerWinReward = 400;
constexpr double kRewardNoticeSeconds = 4.0;

// Starts a cash animation by enabling its animator. A missing object or one without an animator is
// skipped, so a payment still goes through in a scene that lacks the animation.
void enableAnimatorOn(SceneObject* target) {
    if (!target) return;
    if (Animator* animator = target->getComponent<Animator>()) animator->setEnabled(true);
}

void resumeAudio(Engine& engine) { engine.service<AudioService>().setPaused(false); }

void playSound(const char* name) {
    if (AudioManagerMy* audio = AudioManagerMy::audioInstance.get()) audio->playSound(name);
}

// Adds to the stored balance and saves at once, so a paid reward doesn't wait for some later save:
// 1000 coins plus 400 are stored as 1400.
void addCoins(SettingsStore& store, int amount) {
    store.setInt(keys::GameRewardS, store.getInt(keys::GameRewardS) + amount);
    store.save();
}

}  // namespace

// --- the unlock

void UIController::OnLevelComplete() {
    // The panel's visibility is what tells a won level from other ways out, so buttons can call
    // this without checking the result themselves.
    if (!levelComplete || !levelComplete->activeInHierarchy()) return;
    resumeAudio(engine());
    // Once per result: a second leaving press in the same frame must not unlock a second level.
    if (unlockApplied) return;
    // Set before the unlock is applied, so a repeated call returns at the check above.
    unlockApplied = true;
    applyLevelUnlock(engine().store());
}

// --- doubling by video

void UIController::requestDoubleReward(void (UIController::*payment)()) {
    // Shared by the race, stunt and multiplayer requests; only the payment method differs. The
    // flags are set before the video is asked for because the payment looks at double_reward to
    // decide whether it may pay.
    engine().service<PluginsInitialization>().isRewarded = false;
    double_reward = true;
    AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get();
    if (!ads || !ads->IsRewardedVideoAvailable()) {
        // Asking anyway starts a load for the next press; this press pays nothing.
        if (ads) ads->ShowRewardedVideo(*this, [] {});
        activatingPanels(6);
        return;
    }
    // The payment runs as the video's completion action, not here, so no coins move when the
    // button is pressed.
    ads->ShowRewardedVideo(*this, [this, payment] { (this->*payment)(); });
}

void UIController::showDoubleRewardedVideo() { requestDoubleReward(&UIController::GiveReward); }

void UIController::MultiPlayer_showDoubleRewardedVideo() { requestDoubleReward(&UIController::MultiPLayer_reward); }

// Pays only when a double request is open; otherwise the finished video is treated as an ordinary
// rewarded one. The amount added equals the reward already credited, while the text shows the
// total: a doublereward of 300 adds 300 coins and displays 600.
void UIController::GiveReward() {
    if (double_reward) {
        resumeAudio(engine());
        playSound("BuySound");
        SettingsStore& store = engine().store();
        // The stored mode flag picks the amount, the animation and the text together, so all three
        // belong to the same result panel.
        if (store.getInt(keys::StuntMode) == 1) {
            addCoins(store, doublereward);
            enableAnimatorOn(StuntMode_Cash_ANIM.get());
            setHudText(StuntModeRewardText.get(), std::to_string(2 * doublereward));
        } else {
            addCoins(store, double_reward_value);
            enableAnimatorOn(RacingMode_Cash_ANIM.get());
            if (UIManager* references = object().getComponent<UIManager>())
                setHudText(references->cash_text.get(), std::to_string(2 * double_reward_value));
        }
        // Both buttons go, whichever mode paid, so the same reward can't be requested again from
        // the panel.
        show(double_reward_btn, false);
        show(double_reward_StuntMode_buton, false);
    } else {
        onRewardedVideoComplete();
    }
    engine().service<PluginsInitialization>().isRewarded = true;
    // Closing the request last means a second completion takes the other branch and adds no more
    // coins.
    double_reward = false;
}

void UIController::MultiPLayer_reward() {
    // The same guard as GiveReward: only a double request that is still open pays.
    if (double_reward) {
        resumeAudio(engine());
        playSound("BuySound");
        addCoins(engine().store(), kMultiplayerWinReward);
        if (UIManager* references = object().getComponent<UIManager>()) {
            SceneObject* figure = references->MultiPlayer_cash_text.get();
            setHudText(figure, std::to_string(2 * kMultiplayerWinReward));
            // Here the animator sits on the parent of the text, not on a separate object as in the
            // race and stunt panels.
            if (figure) enableAnimatorOn(figure->parent());
        }
        show(double_reward_btn_multiPlayer, false);
    } else {
        onRewardedVideoComplete();
    }
    engine().service<PluginsInitialization>().isRewarded = true;
    double_reward = false;
}

// --- first-time reward notices

void UIController::RewardDialogue(int index) {
    // The order matches the notice index and the entries of reward_objective, so the two lists
    // have to change together.
    static constexpr const char* flags[] = {keys::TrackUnlock, keys::ModeUnlock, keys::VehicleUpgrade};
    if (index < 0 || index > 2) {
        Log::warning("UIController.RewardDialogue: no reward notice " + std::to_string(index));
        return;
    }
    SettingsStore& store = engine().store();
    if (store.getInt(flags[index]) == 1) return;
    store.setInt(flags[index], 1);
    // A missing text entry gives an empty notice rather than a read past the end; the flag has
    // been set by then either way.
    const std::string notice = index < static_cast<int>(reward_objective.size()) ? reward_objective[index] : "";
    setHudText(reward_text.get(), notice);
    if (reward_text && reward_text->parent()) reward_text->parent()->setActive(true);
    // The hiding step is scheduled by its name as text, so renaming the method means changing this
    // string too.
    callLater("hideRewardNotice", kRewardNoticeSeconds);
}

void UIController::hideRewardNotice() {
    if (reward_text && reward_text->parent()) reward_text->parent()->setActive(false);
}

// --- result buttons

void UIController::RestartBtnFun() {
    resumeAudio(engine());
    engine().time().setTimeScale(1);
    engine().store().setInt(keys::StuntMode, 1);
    engine().scenes().loadScene(scenes::Gameplay);
}

void UIController::NextBtnFun() {
    resumeAudio(engine());
    engine().time().setTimeScale(1);
    SettingsStore& store = engine().store();
    // Moves on by exactly one, so level 4 becomes 5, and is stored before the scene is requested.
    store.setInt(keys::SelectedLevel, store.getInt(keys::SelectedLevel) + 1);
    store.setInt(keys::StuntMode, 1);
    engine().scenes().loadScene(scenes::Gameplay);
}

void UIController::NextRace_button() {
    resumeAudio(engine());
    engine().time().setTimeScale(1);
    SettingsStore& store = engine().store();
    store.setInt(keys::Next_Race, 1);
    // The four other mode flags are cleared before MultiplayerMode is set, so that of these five
    // only multiplayer stays on for the next race.
    for (const char* flag : {keys::StuntMode, keys::FreeMode, keys::AdvetureMode, keys::SuperMode})
        store.setInt(flag, 0);
    store.setInt(keys::MultiplayerMode, 1);
    engine().scenes().loadScene(scenes::VehicleSelection);
}

void UIController::gotoModeSelection() {
    resumeAudio(engine());
    engine().time().setTimeScale(1);
    engine().scenes().loadScene(scenes::GameModeSelection);
    if (AudioManagerMy* audio = AudioManagerMy::audioInstance.get()) {
        // Each race and cutscene cue is stopped by name before the menu music starts, otherwise it
        // could play on underneath. A new mode's cue has to be added to this list.
        for (const char* cue : {cues::AdventureModeCutSceneSound, cues::StoryModeCutSceneSound, cues::AdventureModeMusic,
                                cues::SuperModeGP, cues::StuntModeGP, cues::RacingMode, cues::FreeModeMusic})
            audio->stopMusic(cue);
        audio->playMusic(cues::musicBG);
    }
}

// --- revive and mission-failed panels

void UIController::noWatchAd() {
    // Declining the revive ends the mission, so both countdown flags are cleared before the panels
    // are swapped; timeRemaining keeps its value.
    timerStart = false;
    hasTimerCurrent = false;
    show(adsCall321Panel, true);
    show(RevivePanel, false);
    show(missionFailed, true);
}

void UIController::restartBtnOfCurrentMission() {
    show(missionFailed, false);
    engine().time().setTimeScale(1);
}

}  // namespace ks
