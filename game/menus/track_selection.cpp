/*
 * Lets the player pick a track, then stores the choice and loads the race in the same press.
 * TrackSelect is the central path: it animates the buttons, records the track and hands over to
 * btnEvents, which saves and loads. ClaimReward joins that path with a rewarded track. The leaving
 * flag blocks further navigation once a load has begun, and a latch shared through the
 * PluginsInitialization service limits each video to one reward.
 */
#include "game/menus/track_selection.h"

#include "engine/anim/clip_player.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/store/settings_store.h"
#include "engine/ui/text.h"
#include "game/ads/ads_manager_wrapper.h"
#include "game/ads/plugins_initialization.h"
#include "game/foundation/progressbar_scene_loader.h"
#include "game/foundation/scene_names.h"
#include "game/foundation/settings_keys.h"
#include "game/foundation/show.h"
#include "game/menus/common/menu_ads.h"
#include "game/menus/common/menu_route.h"
#include "game/menus/common/screen_sources.h"

namespace ks {

namespace {

// An index outside the list or an empty reference is ignored, so callers need not check either.
void playOn(const std::vector<Ref<ClipPlayer>>& buttons, int index, const char* clip) {
    if (index < 0 || index >= int(buttons.size())) return;
    if (ClipPlayer* player = buttons[size_t(index)].get()) player->Play(clip);
}

}  // namespace

void TrackSelection::onStart() {
    show(trackRvPanel, false);
    muteByStoredChoices(engine(), music_source, sound_source);
    // Replaces the field's registered value, so choosing another track first plays the pop-down on
    // track 0.
    selected_track = 0;
}

void TrackSelection::TrackSelect(int index) {
    if (index < 0 || index >= int(track_btns.size())) {
        Log::warning("TrackSelection: no track " + std::to_string(index));
        return;
    }
    playOn(track_btns, index, "BtnPopUp");
    // Choosing the same track again replays only its pop-up.
    if (selected_track != -1 && selected_track != index) playOn(track_btns, selected_track, "BtnPopDown");
    // Must come before the "select" event, which stores selected_track.
    selected_track = index;
    btnEvents("select");
    HighlightBtn(index);
}

void TrackSelection::HighlightBtn(int index) {
    // An index that matches no marker hides them all.
    for (size_t marker = 0; marker < selected_img.size(); ++marker) show(selected_img[marker], int(marker) == index);
}

void TrackSelection::btnEvents(const std::string& name) {
    playOnSource(sound_source, button);
    // The click sound still plays after this point is reached, but a second press cannot start
    // another load.
    if (leaving) return;
    SettingsStore& store = engine().store();
    if (name == "return") {
        // Mode 2 always returns to the mode screen. In other modes, ModeUnlock 1 with
        // VehicleUpgrade 1 leads to the level grid, and ModeUnlock 0 leads to vehicle selection.
        const bool variants = store.getInt(keys::currentMode, 0) == 2 ||
                              (store.getInt(keys::VehicleUpgrade, 0) == 0 && store.getInt(keys::ModeUnlock, 0) == 1);
        const char* back = variants ? scenes::ModeSelection
                           : store.getInt(keys::ModeUnlock, 0) != 0 ? scenes::LevelSelection
                                                                     : scenes::VehicleSelection;
        leaving = loadOrShowComing(engine(), back, "THE LEVEL GRID");
    } else if (name == "select") {
        store.setInt(keys::selectedTrack, selected_track);
        store.save();
        // The scene's own progress-bar loader is preferred. In the fallback, a false result leaves
        // the screen open to another press.
        if (auto* loader = engine().findComponent<progressbarsceneloader>()) {
            leaving = true;
            loader->beginload(scenes::GamePlay);
        } else {
            leaving = loadOrShowComing(engine(), scenes::GamePlay, "THE RACE");
        }
    }
}

void TrackSelection::LockTrackRVPanel(bool open) {
    // The text is built only on opening, from temp_track as it is then: 1 is shown as track 2, and
    // 2 as track 3.
    if (open)
        if (Text* text = trackRvPanelText.get())
            text->setText("WATCH A SHORT VIDEO AD TO UNLOCK TRACK - " +
                          std::to_string(temp_track == 1 ? 2 : temp_track == 2 ? 3 : 0));
    show(trackRvPanel, open);
}

void TrackSelection::showRewardedVideo() {
    if (!adPluginInitialised()) {
        showNotice(engine(), kNoVideoNotice);
        return;
    }
    if (!rewardedVideoReady()) showNotice(engine(), kNoVideoNotice);
    AdsManagerWrapper::Instance->ShowRewardedVideo(*this, [this] { GiveReward(); });
    // Re-arms the latch for this video, since GiveReward returns at once while it is set.
    engine().service<PluginsInitialization>().isRewarded = false;
}

void TrackSelection::GiveReward() {
    auto& latch = engine().service<PluginsInitialization>().isRewarded;
    if (latch) return;
    latch = true;
    show(trackRvPanel, false);
}

void TrackSelection::ClaimReward() {
    show(reward_panel, false);
    // Goes through the normal choice, so the index is range-checked and claiming also starts the
    // race.
    TrackSelect(current_reward);
}

KS_REGISTER_COMPONENT(TrackSelection) {
    type.field("trackRvPanel", &TrackSelection::trackRvPanel)
        .field("trackRvPanelText", &TrackSelection::trackRvPanelText)
        .field("reward_panel", &TrackSelection::reward_panel)
        .field("selected_track", &TrackSelection::selected_track)
        .field("temp_track", &TrackSelection::temp_track)
        .field("sound_source", &TrackSelection::sound_source)
        .field("music_source", &TrackSelection::music_source)
        .field("button", &TrackSelection::button)
        .field("selected_img", &TrackSelection::selected_img)
        .field("track_btns", &TrackSelection::track_btns)
        .field("current_reward", &TrackSelection::current_reward)
        .op("TrackSelect", &TrackSelection::TrackSelect)
        .op("btnEvents", &TrackSelection::btnEvents)
        .op("LockTrackRVPanel", &TrackSelection::LockTrackRVPanel)
        .op("showRewardedVideo", &TrackSelection::showRewardedVideo)
        .op("GiveReward", &TrackSelection::GiveReward)
        .op("ClaimReward", &TrackSelection::ClaimReward)
        .op("HighlightBtn", &TrackSelection::HighlightBtn);
}

}  // namespace ks
