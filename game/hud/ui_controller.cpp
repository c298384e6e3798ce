/*
 * Acts as the HUD's central component: scene data and buttons reach it through registered names,
 * and it passes most of the work on to pauseAndToggles, resultPanels and missionClock, handing
 * itself over so that they work on its fields. onStart puts the HUD into its opening state and
 * begins listening for rewarded videos. The ad listener only raises flags in a shared mailbox, and
 * onFrame collects them before it moves the clocks. Slot 0 of the panels is normal play, and the
 * reset to it recurs at start, on closing a panel and after a rewarded video.
 */
#include "game/hud/ui_controller.h"

#include <atomic>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/platform/ads/ad_service.h"
#include "engine/ui/button.h"
#include "engine/ui/panel_array.h"
#include "engine/ui/ui_image.h"
#include "game/foundation/game_mode.h"
#include "game/ads/ads_manager_wrapper.h"
#include "game/foundation/settings_keys.h"
#include "game/foundation/show.h"
#include "game/hud/canvas_on_off.h"
#include "game/hud/hud_rules.h"
#include "game/hud/hud_text.h"
#include "game/hud/ui_manager.h"
#include "game/race/combat/stick_hit.h"
#include "game/race/track_manager.h"

namespace ks {

Ref<UIController> UIController::instance;

// Binds the names used from outside to the members. The strings need not match the members:
// textMeshProMissions1 to 12 fill missionLabel1 to 12. Changing a string cuts off whatever refers
// to it, such as the delayed hideRewardNotice call in ResultPanels::rewardDialogue.
KS_REGISTER_COMPONENT(UIController) {
    type.field("panels", &UIController::panels)
        .field("gameplay_panels", &UIController::gameplay_panels)
        .field("checkpoint_text", &UIController::checkpoint_text)
        .field("adsCall321Panel", &UIController::adsCall321Panel)
        .field("tapToContinuePanel", &UIController::tapToContinuePanel)
        .field("miniMapNew", &UIController::miniMapNew)
        .field("Dirt_Effect", &UIController::Dirt_Effect)
        .field("directionalImage", &UIController::directionalImage)
        .field("leftTurn", &UIController::leftTurn)
        .field("rightTurn", &UIController::rightTurn)
        .field("BumpyRoad", &UIController::BumpyRoad)
        .field("trackManagerRef", &UIController::trackManagerRef)
        .field("music_on_off", &UIController::music_on_off)
        .field("music_on_off_pressed", &UIController::music_on_off_pressed)
        .field("sound_on_off", &UIController::sound_on_off)
        .field("sound_on_off_pressed", &UIController::sound_on_off_pressed)
        .field("controllers", &UIController::controllers)
        .field("controllers_pressed", &UIController::controllers_pressed)
        .field("music_image", &UIController::music_image)
        .field("sound_image", &UIController::sound_image)
        .field("button_image", &UIController::button_image)
        .field("tilt_image", &UIController::tilt_image)
        .field("music_btn", &UIController::music_btn)
        .field("sound_btn", &UIController::sound_btn)
        .field("butnImageSelected", &UIController::butnImageSelected)
        .field("tiltImageSelected", &UIController::tiltImageSelected)
        .field("music_state_text", &UIController::music_state_text)
        .field("sound_state_text", &UIController::sound_state_text)
        .field("rateUsUrl", &UIController::rateUsUrl)
        .field("newGameUrl", &UIController::newGameUrl)
        .field("stick", &UIController::stick)
        .field("stick_image", &UIController::stick_image)
        .field("timer", &UIController::timer)
        .field("attack_counter", &UIController::attack_counter)
        .field("textMeshProMissions1", &UIController::missionLabel1)
        .field("textMeshProMissions2", &UIController::missionLabel2)
        .field("textMeshProMissions3", &UIController::missionLabel3)
        .field("textMeshProMissions4", &UIController::missionLabel4)
        .field("textMeshProMissions5", &UIController::missionLabel5)
        .field("textMeshProMissions6", &UIController::missionLabel6)
        .field("textMeshProMissions7", &UIController::missionLabel7)
        .field("textMeshProMissions8", &UIController::missionLabel8)
        .field("textMeshProMissions9", &UIController::missionLabel9)
        .field("textMeshProMissions10", &UIController::missionLabel10)
        .field("textMeshProMissions11", &UIController::missionLabel11)
        .field("textMeshProMissions12", &UIController::missionLabel12)
        .field("hasTimerCurrent", &UIController::hasTimerCurrent)
        .field("timerStart", &UIController::timerStart)
        .field("timeRemaining", &UIController::timeRemaining)
        .field("levelComplete", &UIController::levelComplete)
        .field("levelCompleteStuntMode", &UIController::levelCompleteStuntMode)
        .field("double_reward_btn", &UIController::double_reward_btn)
        .field("double_reward_StuntMode_buton", &UIController::double_reward_StuntMode_buton)
        .field("double_reward_btn_multiPlayer", &UIController::double_reward_btn_multiPlayer)
        .field("StuntModeRewardText", &UIController::StuntModeRewardText)
        .field("stuntLevelNumberComplete", &UIController::stuntLevelNumberComplete)
        .field("RacingMode_Cash_ANIM", &UIController::RacingMode_Cash_ANIM)
        .field("StuntMode_Cash_ANIM", &UIController::StuntMode_Cash_ANIM)
        .field("reward_objective", &UIController::reward_objective)
        .field("reward_text", &UIController::reward_text)
        .field("RevivePanel", &UIController::RevivePanel)
        .field("missionFailed", &UIController::missionFailed)
        .field("RemaningLivesText", &UIController::RemaningLivesText)
        .field("LifeDeductionText", &UIController::LifeDeductionText)
        .field("double_reward_value", &UIController::double_reward_value)
        .field("doublereward", &UIController::doublereward)
        .op("activatingPanels", &UIController::activatingPanels)
        .op("GamePlayPanels", &UIController::GamePlayPanels)
        .op("ClosePanel", &UIController::ClosePanel)
        .op("btnEvents", &UIController::btnEvents)
        .op("musicSetting", &UIController::musicSetting)
        .op("soundSetting", &UIController::soundSetting)
        .op("controlSetting", &UIController::controlSetting)
        .op("DisplayTime", &UIController::DisplayTime)
        .op("SkipIntroButton", &UIController::SkipIntroButton)
        .op("activatingStick", &UIController::activatingStick)
        .op("stickEvent", &UIController::stickEvent)
        .op("StickEventThrow", &UIController::StickEventThrow)
        .op("resetStick", &UIController::resetStick)
        .op("OnLevelComplete", &UIController::OnLevelComplete)
        .op("showDoubleRewardedVideo", &UIController::showDoubleRewardedVideo)
        .op("GiveReward", &UIController::GiveReward)
        .op("MultiPlayer_showDoubleRewardedVideo", &UIController::MultiPlayer_showDoubleRewardedVideo)
        .op("MultiPLayer_reward", &UIController::MultiPLayer_reward)
        .op("RewardDialogue", &UIController::RewardDialogue)
        .op("hideRewardNotice", &UIController::hideRewardNotice)
        .op("RestartBtnFun", &UIController::RestartBtnFun)
        .op("NextBtnFun", &UIController::NextBtnFun)
        .op("NextRace_button", &UIController::NextRace_button)
        .op("gotoModeSelection", &UIController::gotoModeSelection)
        .op("noWatchAd", &UIController::noWatchAd)
        .op("restartBtnOfCurrentMission", &UIController::restartBtnOfCurrentMission)
        .op("yesWatchAdToRevive", &UIController::yesWatchAdToRevive)
        .op("onRewardedVideoLoad", &UIController::onRewardedVideoLoad)
        .op("onRewardedVideoFail", &UIController::onRewardedVideoFail)
        .op("onRewardedVideoFailToShow", &UIController::onRewardedVideoFailToShow)
        .op("onRewardedVideoComplete", &UIController::onRewardedVideoComplete);
}

namespace {

// Accepts an unset reference and an object without an Animator, so a scene may leave out either
// cash animation.
void enableAnimator(const Ref<SceneObject>& target, bool enabled) {
    if (!target) return;
    if (Animator* animator = target->getComponent<Animator>()) animator->setEnabled(enabled);
}

}  // namespace

// Carries ad events from the network's callback to the frame loop. The flags are atomic, so the
// callback may come from another thread. Each holds just one bit, so several events of one kind
// between two frames count as one.
struct UIController::AdMailbox {
    std::atomic<bool> loaded{false};
    std::atomic<bool> loadFailed{false};
    std::atomic<bool> failedToShow{false};
};

// --- lifecycle

void UIController::onCreate() {
    // The first controller keeps the slot; a second one created meanwhile does not replace it.
    if (!instance) instance = this;
    show(tapToContinuePanel, false);
}

void UIController::onDestroy() {
    // Only the controller that holds the slot may empty it, or destroying a second one would take
    // away the instance others still use.
    if (instance.get() == this) instance.reset();
    // The mailbox exists only if a listener was added, so it also tells whether adListener means
    // anything. findService is used here because the ad service may be absent by the time the HUD
    // is destroyed.
    if (adMailbox)
        if (AdService* network = engine().findService<AdService>()) network->removeListener(adListener);
}

void UIController::onStart() {
    SettingsStore& store = engine().store();
    // A reference set in the scene wins; the HUD's own object is searched only as a fallback.
    if (!trackManagerRef) trackManagerRef = object().getComponent<TrackManager>();
    attack_counter = 0;
    activatingStick(0);
    activatingPanels(0);
    if (sceneMode(engine()).is(GameMode::Super)) reportSticks(engine());

    // The stored choices are applied once at the start, so the buttons, the muting and the driving
    // canvas agree with the store before the player touches anything.
    musicSetting();
    soundSetting();
    controlSetting();

    // The scene may have been loaded while time stood still, so normal speed is set here whatever
    // came before.
    engine().time().setTimeScale(1);
    // Held still until ResultPanels::payDoubledReward switches on the one that fits the mode.
    enableAnimator(RacingMode_Cash_ANIM, false);
    enableAnimator(StuntMode_Cash_ANIM, false);

    store.setInt(keys::Retry, 0);

    UIManager* references = object().getComponent<UIManager>();
    if (references) {
        show(references->freeMode_PanelUI, sceneMode(engine()).is(GameMode::FreeRide));
        show(references->missionObjectiveBox, false);
        show(references->fadeInOut, false);
    }
    missionClock.hideMissionPanels(*this);
    // Comes after activatingPanels(0), so a failure picked up in a later frame can open slot 6
    // without being covered again by this setup.
    listenToRewardedVideos();
}

void UIController::onFrame() {
    // Ad results are taken first, so the rest of the frame already works with the new availability
    // and panels.
    takeRewardedVideoEvents();
    const float frameTime = static_cast<float>(engine().time().deltaTime());
    // Adds up frame time from the start of the HUD; nothing in this class sets it back.
    timer += frameTime;
    readStickControls();
    if (sceneMode(engine()).is(GameMode::FreeRide)) missionClock.faceLabels(*this);
    missionClock.run(*this, frameTime);
}

// --- panels

void UIController::activatingPanels(int k) {
    showExclusive(panels, k, "UIController");
}

void UIController::GamePlayPanels() {
    for (auto& widget : gameplay_panels) show(widget, false);
}

void UIController::ClosePanel(SceneObject* panel) {
    // A button wired without a panel does nothing at all, not even return to slot 0.
    if (!panel) return;
    panel->setActive(false);
    activatingPanels(0);
    // The object's name decides here: only the panel called RewardVideo sets time going again, so
    // renaming it in the scene would leave time as it was. Other panels keep the current time
    // scale.
    if (panel->name() == "RewardVideo") engine().time().setTimeScale(1);
}

// --- stored choices

void UIController::musicSetting() { pauseAndToggles.applyMusic(*this); }

void UIController::soundSetting() { pauseAndToggles.applySound(*this); }

void UIController::controlSetting() { pauseAndToggles.applyControls(*this); }

// --- counters and clocks

void UIController::CheckPointsUpdate(int index, int count) {
    // Counts for a label the scene does not have are dropped.
    if (index < 0 || index >= static_cast<int>(checkpoint_text.size())) return;
    setHudText(checkpoint_text[index].get(), std::to_string(count));
}

void UIController::DisplayTime(float seconds) { missionClock.display(*this, seconds); }

void UIController::SkipIntroButton() {
    if (CanvasOn_OFF* intro = CanvasOn_OFF::instance.get()) intro->On_Convas();
}

// --- result panels

void UIController::OnLevelComplete() { resultPanels.levelComplete(*this); }

// Passes the payment as a member pointer, to be run when the video completes. The request code is
// thus shared with the one-opponent race, which differs only in the payment it hands over.
void UIController::showDoubleRewardedVideo() { resultPanels.requestDoubleReward(*this, &UIController::GiveReward); }

void UIController::MultiPlayer_showDoubleRewardedVideo() {
    resultPanels.requestDoubleReward(*this, &UIController::MultiPLayer_reward);
}

// Runs when the video completes and can also be called by its registered name; payDoubledReward
// checks for an open request, so a call without one pays no coins.
void UIController::GiveReward() { resultPanels.payDoubledReward(*this); }

void UIController::MultiPLayer_reward() { resultPanels.payDoubledMultiplayerReward(*this); }

void UIController::RewardDialogue(int index) { resultPanels.rewardDialogue(*this, index); }

void UIController::hideRewardNotice() { resultPanels.hideRewardNotice(*this); }

void UIController::RestartBtnFun() { resultPanels.restartStuntLevel(*this); }

void UIController::NextBtnFun() { resultPanels.nextStuntLevel(*this); }

void UIController::NextRace_button() { resultPanels.nextRace(*this); }

void UIController::gotoModeSelection() { resultPanels.gotoModeSelection(*this); }

void UIController::noWatchAd() { resultPanels.declineRevive(*this); }

void UIController::restartBtnOfCurrentMission() { resultPanels.restartCurrentMission(*this); }

// --- ad wrapper callbacks

void UIController::listenToRewardedVideos() {
    // Without the ad wrapper the game runs without ads, and the HUD has nothing to listen to.
    AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get();
    // An existing mailbox means the listener is already in place, so a second call cannot add
    // another.
    if (adMailbox || !ads) return;
    adMailbox = std::make_shared<AdMailbox>();
    // Asks for the state at this moment, since a video loaded earlier sends no new event to this
    // listener. From here on the load events keep the value up to date.
    is_available = ads->IsRewardedVideoAvailable();
    // The listener holds a share of the mailbox and no pointer to the HUD, so the flags stay valid
    // for as long as the listener does.
    adListener = adService(engine()).addListener([box = adMailbox](const AdEvent& event) {
        // The service reports other ad formats as well, and a failed one of those must not mark
        // rewarded videos as missing.
        if (event.format != AdFormat::Rewarded) return;
        if (event.kind == AdEventKind::Loaded) box->loaded = true;
        if (event.kind == AdEventKind::LoadFailed) box->loadFailed = true;
        if (event.kind == AdEventKind::DisplayFailed) box->failedToShow = true;
    });
}

void UIController::takeRewardedVideoEvents() {
    if (!adMailbox) return;
    // exchange reads and clears in one step, so an event that arrives just after is kept for the
    // next frame; a separate read and write could wipe it out.
    if (adMailbox->loaded.exchange(false)) onRewardedVideoLoad();
    // Handled after the load flag, so if both were raised since the last frame, is_available ends
    // up false.
    if (adMailbox->loadFailed.exchange(false)) onRewardedVideoFail();
    if (adMailbox->failedToShow.exchange(false)) onRewardedVideoFailToShow();
}

void UIController::onRewardedVideoLoad() { is_available = true; }

void UIController::onRewardedVideoFail() { is_available = false; }

// No payment is run here; the player only sees slot 6.
void UIController::onRewardedVideoFailToShow() { activatingPanels(6); }

// Goes back to play with the stick put away and time running. Both payment methods in ResultPanels
// also end up here when no doubling is open.
void UIController::onRewardedVideoComplete() {
    attack_counter = 0;
    activatingStick(0);
    activatingPanels(0);
    engine().time().setTimeScale(1);
}

}  // namespace ks
