/*
 * Offers a rewarded video on the level grid and turns a granted one into one more unlocked level.
 * The two show methods meet in request, which either asks the ad service for a video or puts up
 * the notice, and GiveReward travels with the request as its action. GiveReward saves the raised
 * counter and reloads the grid, whose buttons draw themselves from that counter.
 */
#include "game/menus/levels/level_rewarded_video.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_manager.h"
#include "engine/core/store/settings_store.h"
#include "engine/input/input.h"
#include "game/ads/ads_manager_wrapper.h"
#include "game/foundation/audio_manager_my.h"
#include "game/foundation/game_mode.h"
#include "game/foundation/scene_names.h"
#include "game/foundation/settings_keys.h"
#include "game/foundation/show.h"
#include "game/menus/levels/level_click.h"
#include "game/menus/levels/level_rules.h"
#include "game/menus/levels/level_selection.h"

namespace ks {

Ref<LevelRewardedVideo> LevelRewardedVideo::instance;

KS_REGISTER_COMPONENT(LevelRewardedVideo) {
    type.field("video_not_available", &LevelRewardedVideo::video_not_available)
        .field("levelRvPanel", &LevelRewardedVideo::levelRvPanel)
        .field("is_available", &LevelRewardedVideo::is_available)
        .op("LockLevelRVPanel", &LevelRewardedVideo::LockLevelRVPanel)
        .op("showRewardedVideo", &LevelRewardedVideo::showRewardedVideo)
        .op("showVideo", &LevelRewardedVideo::showVideo)
        .op("GiveReward", &LevelRewardedVideo::GiveReward)
        .op("btnEvent", &LevelRewardedVideo::btnEvent)
        .op("onRewardedVideoLoad", &LevelRewardedVideo::onRewardedVideoLoad)
        .op("onRewardedVideoFail", &LevelRewardedVideo::onRewardedVideoFail)
        .op("onRewardedVideoFailToShow", &LevelRewardedVideo::onRewardedVideoFailToShow);
}

void LevelRewardedVideo::onCreate() { instance = this; }

void LevelRewardedVideo::onDestroy() {
    // Leaves instance alone if a newer object has already taken it.
    if (instance.get() == this) instance.reset();
}

void LevelRewardedVideo::onStart() { show(levelRvPanel, false); }

void LevelRewardedVideo::onFrame() {
    // Builds without developer cheats stop here; in the others the v key grants the reward without
    // a video.
    if (!LevelSelection::developerCheatsAllowed()) return;
    const InputService* input = engine().findService<InputService>();
    if (input && input->getKeyDown("v")) GiveReward();
}

void LevelRewardedVideo::LockLevelRVPanel(bool open) { show(levelRvPanel, open); }

void LevelRewardedVideo::request() {
    AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get();
    if (!ads || !ads->IsRewardedVideoAvailable()) {
        // A player without a video to watch is told so rather than left pressing a silent button.
        show(video_not_available, true);
        return;
    }
    // The reward sits in the action passed along, so asking for a video does not by itself advance
    // the counter.
    ads->ShowRewardedVideo(*this, [this] { GiveReward(); });
}

void LevelRewardedVideo::showRewardedVideo() {
    playLevelClick();
    request();
}

void LevelRewardedVideo::showVideo() { request(); }

void LevelRewardedVideo::onRewardedVideoFailToShow() { show(video_not_available, true); }

void LevelRewardedVideo::btnEvent() { show(video_not_available, false); }

void LevelRewardedVideo::GiveReward() {
    SettingsStore& store = engine().store();
    const LevelCareer career = decodeLevelCareer(store);
    if (career == LevelCareer::None) return;
    const std::string kind = store.getString(keys::vehicleSelection);
    // The counter of the kind on screen: a quad-bike grid unlocks the quad bike's level.
    const char* key = careerCounterKey(career, kind);
    const int counter = careerCounter(store, career, kind);
    // Index of the level a video opens: a classic counter of 5 has level 4 current and opens 5,
    // while a stunt counter of 5 has level 5 current and opens 6. At classic 30 or stunt 29 the
    // index reaches 30, past the last level, and nothing is written.
    const int unlocked = career == LevelCareer::Stunt ? counter + 1 : counter;
    if (unlocked >= careerLevelCount(career)) {
        Log::info("LevelRewardedVideo: every level of this career is already open");
        return;
    }
    store.setInt(key, counter + 1);
    // Saved before the reload, because the new grid reads the counter from the store.
    store.save();
    // Classic and super share one grid scene.
    const char* grid = career == LevelCareer::Stunt       ? scenes::LevelSelectionStunt
                       : career == LevelCareer::Adventure ? scenes::LevelSelectionAdventure
                                                          : scenes::LevelSelection;
    engine().scenes().loadScene(grid);
}

}  // namespace ks
