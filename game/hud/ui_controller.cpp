#include "game/hud/ui_controller.h"

#include <atomic>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/platform/ads/ad_service.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/panel_array.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/ads/ads_manager_wrapper.h"
#include "game/foundation/audio_manager_my.h"
#include "game/foundation/settings_keys.h"
#include "game/hud/canvas_on_off.h"
#include "game/hud/hud_rules.h"
#include "game/hud/hud_text.h"
#include "game/hud/ui_manager.h"
#include "game/race/setup/spawn_helpers.h"
#include "game/race/track_manager.h"

namespace ks {

Ref<UIController> UIController::instance;

KS_REGISTER_COMPONENT(UIController) {
    type.field("panels", &UIController::panels)
        .field("gameplay_panels", &UIController::gameplay_panels)
        .field("checkpoint_text", &UIController::checkpoint_text)
        .field("adsCall321Panel", &UIController::adsCall321Panel)
        .field("tapToContinuePanel", &UIController::tapToContinuePanel)
        .field("miniMapNew", &UIController::miniMapNew)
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
        .field("textMeshProMissions1", &UIController::textMeshProMissions1)
        .field("textMeshProMissions2", &UIController::textMeshProMissions2)
        .field("textMeshProMissions3", &UIController::textMeshProMissions3)
        .field("textMeshProMissions4", &UIController::textMeshProMissions4)
        .field("textMeshProMissions5", &UIController::textMeshProMissions5)
        .field("textMeshProMissions6", &UIController::textMeshProMissions6)
        .field("textMeshProMissions7", &UIController::textMeshProMissions7)
        .field("textMeshProMissions8", &UIController::textMeshProMissions8)
        .field("textMeshProMissions9", &UIController::textMeshProMissions9)
        .field("textMeshProMissions10", &UIController::textMeshProMissions10)
        .field("textMeshProMissions11", &UIController::textMeshProMissions11)
        .field("textMeshProMissions12", &UIController::textMeshProMissions12)
        .field("hasTimerCurrent", &UIController::hasTimerCurrent)
        .field("timerStart", &UIController::timerStart)
        .field("timeRemaining", &UIController::timeRemaining)
        .field("levelComplete", &UIController::levelComplete)
        .field("levelCompleteStuntMode", &UIController::levelCompleteStuntMode)
        .field("double_reward_btn", &UIController::double_reward_btn)
        .field("double_reward_StuntMode_buton", &UIController::double_reward_StuntMode_buton)
        .field("double_reward_btn_multiPlayer", &UIController::double_reward_btn_multiPlayer)
        .field("StuntModeRewardText", &UIController::StuntModeRewardText)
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

// The picture at `index`, or nothing when the list is shorter (a scene without faces).
const AssetRef* pictureAt(const std::vector<AssetRef>& pictures, int index) {
    if (index < 0 || index >= static_cast<int>(pictures.size()) || pictures[index].empty()) return nullptr;
    return &pictures[index];
}

void setFace(const Ref<UiImage>& image, const std::vector<AssetRef>& pictures, int index) {
    if (!image) return;
    if (const AssetRef* picture = pictureAt(pictures, index)) image->setSprite(*picture);
}

void setPressedFace(const Ref<Button>& button, const std::vector<AssetRef>& pictures, int index) {
    if (!button) return;
    if (const AssetRef* picture = pictureAt(pictures, index)) button->pressedSprite = *picture;
}

void enableAnimator(const Ref<SceneObject>& target, bool enabled) {
    if (!target) return;
    if (Animator* animator = target->getComponent<Animator>()) animator->setEnabled(enabled);
}

}  // namespace

struct UIController::AdMailbox {
    std::atomic<bool> loaded{false};
    std::atomic<bool> loadFailed{false};
    std::atomic<bool> failedToShow{false};
};

// --- lifecycle

void UIController::onCreate() {
    if (!instance) instance = this;
    show(tapToContinuePanel, false);
}

void UIController::onDestroy() {
    if (instance.get() == this) instance.reset();
    if (adMailbox)
        if (AdService* network = engine().findService<AdService>()) network->removeListener(adListener);
}

void UIController::onStart() {
    SettingsStore& store = engine().store();
    if (!trackManagerRef) trackManagerRef = object().getComponent<TrackManager>();
    attack_counter = 0;
    activatingStick(0);
    activatingPanels(0);

    musicSetting();
    soundSetting();
    controlSetting();

    engine().time().setTimeScale(1);
    enableAnimator(RacingMode_Cash_ANIM, false);
    enableAnimator(StuntMode_Cash_ANIM, false);

    store.setInt(keys::Retry, 0);

    UIManager* references = object().getComponent<UIManager>();
    if (references) {
        show(references->freeMode_PanelUI, store.getInt(keys::FreeMode) == 1);
        show(references->missionObjectiveBox, false);
        show(references->fadeInOut, false);
    }
    hideMissionObjects();
    listenToRewardedVideos();
}

void UIController::onFrame() {
    takeRewardedVideoEvents();
    const float frameTime = static_cast<float>(engine().time().deltaTime());
    timer += frameTime;
    if (engine().store().getInt(keys::FreeMode) == 1) faceMissionLabels();
    runMissionCountdown(frameTime);
}

// --- panels

void UIController::activatingPanels(int k) {
    showExclusive(panels, k, "UIController");
}

void UIController::GamePlayPanels() {
    for (auto& widget : gameplay_panels) show(widget, false);
}

void UIController::ClosePanel(SceneObject* panel) {
    if (!panel) return;
    panel->setActive(false);
    activatingPanels(0);
    if (panel->name() == "RewardVideo") engine().time().setTimeScale(1);
}

// --- stored choices

void UIController::musicSetting() {
    const int music = engine().store().getInt(keys::music);
    setFace(music_image, music_on_off, music);
    setPressedFace(music_btn, music_on_off_pressed, music);
    setHudText(music_state_text.get(), music == 0 ? "ON" : "OFF");
    if (AudioManagerMy* audio = AudioManagerMy::audioInstance.get()) audio->muteAllMusics(music != 0);
}

void UIController::soundSetting() {
    const int sound = engine().store().getInt(keys::sound);
    setFace(sound_image, sound_on_off, sound);
    setPressedFace(sound_btn, sound_on_off_pressed, sound);
    setHudText(sound_state_text.get(), sound == 0 ? "ON" : "OFF");
    if (AudioManagerMy* audio = AudioManagerMy::audioInstance.get()) audio->muteAllSounds(sound != 0);
}

void UIController::controlSetting() {
    const SettingsStore& store = engine().store();
    const std::string kind = store.getString(keys::vehicleSelection);
    const bool tilt = store.getInt(keys::controls) == 1;
    if (kind != vehicle_kind::Atv && kind != vehicle_kind::Bike) return;

    show(butnImageSelected, !tilt);
    show(tiltImageSelected, tilt);
    setFace(button_image, tilt ? controllers : controllers_pressed, 0);
    setFace(tilt_image, tilt ? controllers_pressed : controllers, 1);

    UIManager* references = object().getComponent<UIManager>();
    if (!references) return;
    const bool bike = kind == vehicle_kind::Bike;
    show(references->buttons_control, bike && !tilt);
    show(references->quadBike_ControlCanvas, !bike && !tilt);
    show(references->tilt_control, bike && tilt);
    show(references->tiltSimpleBikeControls, bike && tilt);
    show(references->tiltQuadBikeControls, false);
    if (bike && store.getInt(keys::FreeMode) == 1)
        if (SceneObject* bikeTilt = references->tiltSimpleBikeControls.get(); bikeTilt && bikeTilt->childCount() > 0)
            bikeTilt->child(0).setActive(false);
}

// --- counters and clocks

void UIController::CheckPointsUpdate(int index, int count) {
    if (index < 0 || index >= static_cast<int>(checkpoint_text.size())) return;
    setHudText(checkpoint_text[index].get(), std::to_string(count));
}

void UIController::DisplayTime(float seconds) {
    UIManager* references = object().getComponent<UIManager>();
    if (!references) return;
    const int mission = engine().store().getInt(keys::Missions);
    if (mission < 0 || mission >= static_cast<int>(references->missionUI.size())) return;
    SceneObject* hud = references->missionUI[mission].get();
    if (!hud) return;
    if (Text* clock = hud->getComponentInChildren<Text>(true)) clock->setText(missionClockText(seconds));
}

void UIController::runMissionCountdown(float frameTime) {
    if (!hasTimerCurrent || !timerStart || timeRemaining <= 0) return;
    timeRemaining -= frameTime;
    if (timeRemaining > 0) {
        DisplayTime(timeRemaining);
        return;
    }
    if (UIManager* references = object().getComponent<UIManager>()) {
        show(references->failPanel, true);
        setHudText(references->txtToShowCollectedItem.get(), "Time Up");
    }
    show(adsCall321Panel, false);
    timerStart = false;
    timeRemaining = 0;
}

void UIController::faceMissionLabels() {
    Camera* camera = Camera::main(engine());
    if (!camera) return;
    const Vec3 eye = camera->object().transform().position();
    for (const Ref<SceneObject>* label :
         {&textMeshProMissions1, &textMeshProMissions2, &textMeshProMissions3, &textMeshProMissions4,
          &textMeshProMissions5, &textMeshProMissions6, &textMeshProMissions7, &textMeshProMissions8,
          &textMeshProMissions9, &textMeshProMissions10, &textMeshProMissions11, &textMeshProMissions12}) {
        SceneObject* target = label->get();
        if (!target) continue;
        const Vec3 towards = eye - target->transform().position();
        if (glm::length(towards) > 1e-4f) target->transform().setRotation(lookRotation(towards));
    }
}

void UIController::hideMissionObjects() {
    if (UIManager* references = object().getComponent<UIManager>())
        for (auto& missionHud : references->missionUI) show(missionHud, false);
}

void UIController::SkipIntroButton() {
    if (CanvasOn_OFF* intro = CanvasOn_OFF::instance.get()) intro->On_Convas();
}

// --- ad wrapper callbacks

void UIController::listenToRewardedVideos() {
    // Without the ad wrapper the game runs without ads, and the HUD has nothing to listen to.
    AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get();
    if (adMailbox || !ads) return;
    adMailbox = std::make_shared<AdMailbox>();
    is_available = ads->IsRewardedVideoAvailable();
    adListener = adService(engine()).addListener([box = adMailbox](const AdEvent& event) {
        if (event.format != AdFormat::Rewarded) return;
        if (event.kind == AdEventKind::Loaded) box->loaded = true;
        if (event.kind == AdEventKind::LoadFailed) box->loadFailed = true;
        if (event.kind == AdEventKind::DisplayFailed) box->failedToShow = true;
    });
}

void UIController::takeRewardedVideoEvents() {
    if (!adMailbox) return;
    if (adMailbox->loaded.exchange(false)) onRewardedVideoLoad();
    if (adMailbox->loadFailed.exchange(false)) onRewardedVideoFail();
    if (adMailbox->failedToShow.exchange(false)) onRewardedVideoFailToShow();
}

void UIController::onRewardedVideoLoad() { is_available = true; }

void UIController::onRewardedVideoFail() { is_available = false; }

void UIController::onRewardedVideoFailToShow() { activatingPanels(6); }

void UIController::onRewardedVideoComplete() {
    attack_counter = 0;
    activatingStick(0);
    activatingPanels(0);
    engine().time().setTimeScale(1);
}

}  // namespace ks
