/*
 * Lets the player choose a racing variant, stores it and moves on to the level grid, or goes back
 * to the garage. One variant stays locked until the Knockout key is 1, which GiveReward sets after
 * a rewarded video. The selection lives in selected_mode, is written to the store on the way out,
 * and is mirrored by HighlightBtn. The isRewarded latch, shared through a service, limits each
 * video request to one reward.
 */
#include "game/menus/mode_selection.h"

#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/panel_array.h"
#include "game/ads/ads_manager_wrapper.h"
#include "game/ads/plugins_initialization.h"
#include "game/foundation/scene_names.h"
#include "game/foundation/settings_keys.h"
#include "game/foundation/show.h"
#include "game/menus/common/menu_ads.h"
#include "game/menus/common/menu_route.h"
#include "game/menus/common/screen_sources.h"

namespace ks {

int ModeSelection::modeNumber = 0;

void ModeSelection::onStart() {
    saveEnergyRefillTime();
    activatingPanels(0);
    muteByStoredChoices(engine(), music_source, sound_source);
    // Restores normal speed in case the previous scene left time slowed or stopped.
    engine().time().setTimeScale(1);
    if (engine().store().getInt(keys::Knockout, 0) == 1) show(rewardImage, false);
    // The selection must be set before HighlightBtn, which reads it to decide which button is
    // blocked.
    selected_mode = 0;
    HighlightBtn();
}

void ModeSelection::onEnable() { show(modeRvPanel, false); }

void ModeSelection::btnEvents(const std::string& name) {
    playOnSource(sound_source, button);
    const bool choose = name == "0" || name == "1" || name == "2";
    // The digit's character becomes its number: '1' - '0' is 1. Variant "2" is taken only once its
    // unlock is stored.
    if (name == "0" || name == "1") selected_mode = name[0] - '0';
    else if (name == "2" && engine().store().getInt(keys::Knockout, 0) == 1) selected_mode = kKnockout;
    if (choose || name == "select") {
        SettingsStore& store = engine().store();
        store.setInt(keys::currentMode, selected_mode);
        // Saved before the scene change, so the level grid and the race find the chosen variant in
        // the store.
        store.save();
        // Once leaving is true, further presses start no second load; "return" shares the same
        // flag, so the two exits cannot both run.
        if (!leaving) leaving = loadOrShowComing(engine(), scenes::LevelSelection, "THE LEVEL GRID");
    } else if (name == "ok" || name == "cross") {
        activatingPanels(0);
    } else if (name == "return") {
        if (!leaving) leaving = loadOrShowComing(engine(), scenes::VehicleSelection, "THE GARAGE");
    }
    HighlightBtn();
}

void ModeSelection::showRewardedVideo() {
    if (!adPluginInitialised()) {
        showNotice(engine(), kNoVideoNotice);
        return;
    }
    AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get();
    // Without a ready video the wrapper drops the request (and starts a load): say so.
    if (!ads->IsRewardedVideoAvailable()) showNotice(engine(), kNoVideoNotice);
    ads->ShowRewardedVideo(*this, [this] { GiveReward(); });
    // Clearing the latch arms GiveReward for this request, since it does nothing while the latch
    // is true.
    engine().service<PluginsInitialization>().isRewarded = false;
}

void ModeSelection::GiveReward() {
    // Taken by reference, so setting latch below changes the service's own flag and a repeated
    // callback returns here.
    auto& latch = engine().service<PluginsInitialization>().isRewarded;
    if (latch) return;
    modeNumber = 1;
    engine().store().setInt(keys::Knockout, 1);
    engine().store().save();
    show(rewardImage, false);
    latch = true;
    show(modeRvPanel, false);
}

void ModeSelection::LockModeRVPanel(bool open) { show(modeRvPanel, open); }

void ModeSelection::activatingPanels(int k) { showExclusive(panels, k, "ModeSelection"); }

void ModeSelection::HighlightBtn() {
    // The chosen variant's button is the one that cannot be pressed: with selected_mode 1 of
    // three, buttons 0 and 2 stay active. Empty entries are skipped but still count as positions.
    for (size_t index = 0; index < mode_buttons.size(); ++index)
        if (Button* variant = mode_buttons[index].get()) variant->setInteractable(int(index) != selected_mode);
}

void ModeSelection::saveEnergyRefillTime() {
    SettingsStore& store = engine().store();
    // Only an empty entry is filled, so the first stored time stays the starting point on later
    // visits.
    if (store.getString(keys::sysString).empty()) store.setString(keys::sysString, toBinaryText(engine().clock().utcNow()));
}

double ModeSelection::calculateTimeDifference() const {
    const auto start = parseBinaryText(engine().store().getString(keys::sysString));
    // Text that cannot be parsed as a time counts as no time passed.
    if (!start) return 0;
    // Ticks are turned into seconds: a gap of 90 * TicksPerSecond gives 90.0. A clock set back
    // before the stored time gives a negative result.
    return double(engine().clock().utcNow().ticks() - start->ticks()) / double(DateTime::TicksPerSecond);
}

KS_REGISTER_COMPONENT(ModeSelection) {
    type.field("panels", &ModeSelection::panels)
        .field("mode_buttons", &ModeSelection::mode_buttons)
        .field("selected_mode", &ModeSelection::selected_mode)
        .field("sound_source", &ModeSelection::sound_source)
        .field("music_source", &ModeSelection::music_source)
        .field("button", &ModeSelection::button)
        .field("rewardImage", &ModeSelection::rewardImage)
        .field("modeRvPanel", &ModeSelection::modeRvPanel)
        .op("btnEvents", &ModeSelection::btnEvents)
        .op("showRewardedVideo", &ModeSelection::showRewardedVideo)
        .op("GiveReward", &ModeSelection::GiveReward)
        .op("LockModeRVPanel", &ModeSelection::LockModeRVPanel)
        .op("activatingPanels", &ModeSelection::activatingPanels)
        .op("HighlightBtn", &ModeSelection::HighlightBtn);
}

}  // namespace ks
