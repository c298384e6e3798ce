/*
 * Runs the level grid screen: it opens the buttons the player has earned, then takes a press
 * through to a started level. onStart readies the counters, disables the buttons and lets
 * openButtons enable the earned ones. A press goes through levelPressed, which may open the video
 * offer instead, then selectedLevel and startLevel; the "select" event enters startLevel directly,
 * normally with the stored choice. startLevel picks the scene, refuses before writing anything
 * when the level cannot start, and otherwise stores the choice and hands over to the loading
 * screen.
 */
#include "game/menus/levels/level_selection.h"

#include <algorithm>

#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_service.h"
#include "game/ads/ads_manager_wrapper.h"
#include "game/foundation/audio_manager_my.h"
#include "game/foundation/game_mode.h"
#include "game/foundation/music_cues.h"
#include "game/foundation/scene_flow.h"
#include "game/foundation/scene_names.h"
#include "game/foundation/settings_keys.h"
#include "game/menus/common/menu_route.h"
#include "game/menus/levels/animation_script.h"
#include "game/menus/levels/level_click.h"
#include "game/menus/levels/level_lock_unlock.h"
#include "game/menus/levels/level_rewarded_video.h"
#include "game/menus/levels/level_rules.h"

namespace ks {

// Shared by the whole class rather than held by one grid, so onStart sets it back to 0.
int LevelSelection::selected_level = 0;

KS_REGISTER_COMPONENT(LevelSelection) {
    type.field("testLevels", &LevelSelection::testLevels)
        .field("levels", &LevelSelection::levels)
        .field("rewards", &LevelSelection::rewards)
        .field("backGroundImages", &LevelSelection::backGroundImages)
        .field("StuntModeBg", &LevelSelection::StuntModeBg)
        .field("level", &LevelSelection::level)
        .field("myNewLoading", &LevelSelection::myNewLoading)
        .op("selectedLevel", &LevelSelection::selectedLevel)
        .op("levelPressed", &LevelSelection::levelPressed)
        .op("btnEvent", &LevelSelection::btnEvent)
        .op("playClickFunc", &LevelSelection::playClickFunc);
}

namespace {

// Gives null for an empty slot or an object without a Button, so callers can skip gaps in levels.
Button* buttonOf(const Ref<SceneObject>& level) { return level ? level->getComponent<Button>() : nullptr; }

}  // namespace

// Fixed when the program is built: a build with NDEBUG ignores testLevels and also the reward key
// in LevelRewardedVideo.
bool LevelSelection::developerCheatsAllowed() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

void LevelSelection::playClickFunc() { playLevelClick(); }

void LevelSelection::onStart() {
    if (AudioManagerMy* audio = AudioManagerMy::audioInstance.get())
        audio->switchCue(cues::musicBG);
    SettingsStore& store = engine().store();
    const std::string kind = store.getString(keys::vehicleSelection);
    // The buttons would create the counters a moment later; creating them here first means the
    // grid opens exactly the buttons that draw themselves open, never a locked one.
    ensureCareerCounters(store, kind);
    // Everything is closed first, so a button that openButtons does not reach stays closed.
    for (const auto& button : levels)
        if (Button* pressable = buttonOf(button)) pressable->setInteractable(false);
    if (testLevels && !developerCheatsAllowed())
        Log::info("LevelSelection: testLevels is a developer switch and is ignored in this build");
    openButtons();
    const LevelCareer career = decodeLevelCareer(store);
    // Only the classic career fills level; in the others it keeps its earlier value.
    if (career == LevelCareer::Classic) level = careerCounter(store, career, kind);
    selected_level = 0;
}

void LevelSelection::openButtons() {
    SettingsStore& store = engine().store();
    const LevelCareer career = decodeLevelCareer(store);
    const bool openAll = testLevels && developerCheatsAllowed();
    if (career == LevelCareer::None) {
        Log::warning("LevelSelection: the stored mode flags name no career; no level is opened");
        return;
    }
    const int counter = careerCounter(store, career, store.getString(keys::vehicleSelection));
    const int opened = openAll ? careerLevelCount(career) : openLevelCount(career, counter);
    // Bounded by both counts: a grid with fewer buttons than the career has levels stops at its
    // last one, and empty slots are skipped.
    for (int index = 0; index < opened && index < static_cast<int>(levels.size()); ++index)
        if (Button* pressable = buttonOf(levels[static_cast<size_t>(index)])) pressable->setInteractable(true);
    if (openAll)
        for (const auto& button : levels)
            if (button && button->childCount() > 3) button->child(3).setActive(false);
    // NextAnim notes the strip's home position by itself, so this works even if the strip has not
    // started yet. A classic counter of 25 gives two jumps, which take a three-page strip from
    // page 0 to page 2.
    if (AnimationScript* strip = AnimationScript::Instance.get())
        for (int jump = startPageJumps(career, counter); jump > 0; --jump) strip->NextAnim();
}

void LevelSelection::handOff(const char* scene) { handOffThroughLoadingScreen(engine(), scene); }

void LevelSelection::levelPressed(int index) {
    // The index is checked before levels is read, since the && stops at the first failed test; a
    // button without LevelLockUnlock counts as unmarked.
    const bool videoMarked = index >= 0 && index < static_cast<int>(levels.size()) && levels[index] &&
                             levels[index]->getComponent<LevelLockUnlock>() &&
                             levels[index]->getComponent<LevelLockUnlock>()->look() == LevelLook::VideoUnlock;
    if (videoMarked && !(testLevels && developerCheatsAllowed())) {
        playLevelClick();
        if (LevelRewardedVideo* video = LevelRewardedVideo::instance.get()) return video->LockLevelRVPanel(true);
    }
    selectedLevel(index);
}

void LevelSelection::selectedLevel(int index) {
    playLevelClick();
    startLevel(index);
}

// Makes no click itself, since selectedLevel and btnEvent have already played it. The index counts
// from 0, so classic accepts 0 to 29 and adventure 0 to 19.
void LevelSelection::startLevel(int index) {
    SettingsStore& store = engine().store();
    const LevelCareer career = decodeLevelCareer(store, true);
    if (career == LevelCareer::None) {
        Log::warning("LevelSelection: the stored mode flags name no career; the level is not started");
        return;
    }
    if (index < 0 || index >= careerLevelCount(career)) {
        Log::warning("LevelSelection: there is no level " + std::to_string(index) + " in this career");
        return;
    }
    const bool atv = store.getString(keys::vehicleSelection) == vehicle_kind::Atv;
    // Decided before anything is written: a level that cannot start yet leaves no trace, so the
    // first-time flags still lead through the intro once the scene exists.
    const char* next = scenes::Gameplay;
    bool firstAdventure = false;
    switch (career) {
        case LevelCareer::Classic:
            // The key's presence is what counts, not its value: without it the cutscene plays, and
            // the key is written further down, so the next start goes straight to Gameplay.
            next = store.hasKey(keys::FirstRunClassicMode) ? scenes::Gameplay : scenes::ClassicModeCutScene;
            break;
        case LevelCareer::Super: break;
        case LevelCareer::Stunt:
            // Stunt levels are played in a scene of their own.
            next = scenes::StuntMode;
            break;
        case LevelCareer::Adventure:
            firstAdventure = store.getInt(keys::First_Time_AdventureMode) == 0;
            // The vehicle kind matters only for the first adventure start, where bike and ATV have
            // separate cutscenes.
            next = !firstAdventure ? scenes::AventureMode_H
                   : atv           ? scenes::AdeventureModeCutSceneATV
                                   : scenes::AdeventureModeCutScene;
            break;
        case LevelCareer::None: return;
    }
    if (!sceneInGame(engine(), next)) {
        Log::info(std::string("LevelSelection: scene '") + next + "' is not in the game yet");
        showComing(engine(), career == LevelCareer::Adventure ? "ADVENTURE LEVEL " + std::to_string(index + 1)
                                                               : std::string(next));
        return;
    }

    selected_level = index;
    // The index fits the career but may still exceed this grid's buttons, so it is checked again
    // before use.
    if (index < static_cast<int>(levels.size()))
        if (Button* pressed = buttonOf(levels[static_cast<size_t>(index)]))
            engine().service<UiService>().navigator().setFocus(pressed);
    store.deleteKey(keys::SelectedLevel);
    store.setInt(keys::SelectedLevel, index);
    store.save();
    // Clears the other mode flags and sets AdvetureMode as asked: 0 for classic, 1 for adventure.
    // Super and stunt do not call it, so their flags stay as stored. The career was decoded before
    // these writes, so it does not change under them.
    const auto writeFlags = [&](int adventure) {
        store.setInt(keys::StuntMode, 0);
        store.setInt(keys::FreeMode, 0);
        store.setInt(keys::AdvetureMode, adventure);
        store.setInt(keys::SuperMode, 0);
        store.setInt(keys::MultiplayerMode, 0);
    };
    if (career == LevelCareer::Classic) {
        // Written only after next was chosen, so this first start still gets the cutscene.
        if (!store.hasKey(keys::FirstRunClassicMode)) store.setInt(keys::FirstRunClassicMode, 1);
        writeFlags(0);
    } else if (career == LevelCareer::Adventure) {
        if (firstAdventure) store.setInt(keys::First_Time_AdventureMode, 1);
        writeFlags(1);
    }
    // Saved before the hand-off, so the flags do not depend on a later save.
    store.save();
    handOff(next);
}

void LevelSelection::btnEvent(const std::string& name) {
    playLevelClick();
    SettingsStore& store = engine().store();
    if (name == "select") {
        store.setInt(keys::currentLevel, selected_level);
        if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get()) ads->ShowInterstitial();
        // Plays the level the grid pre-selected (or the one last pressed), not whatever scene
        // name an earlier screen left behind.
        const int chosen = std::max(0, store.getInt(keys::SelectedLevel));
        const LevelCareer career = decodeLevelCareer(store, true);
        // A stored choice outside the open levels falls back to level 0: with a classic counter of
        // 5, six levels are open, so 12 starts level 0 while 3 is kept.
        if (career != LevelCareer::None &&
            chosen < openLevelCount(career, careerCounter(store, career, store.getString(keys::vehicleSelection))))
            startLevel(chosen);
        else
            startLevel(0);
        return;
    }
    if (name == "exit") {
        // Leaves with or without the ad service: a player without ads is never held on the grid.
        const LevelCareer career = decodeLevelCareer(store);
        const char* back = career == LevelCareer::Super ? scenes::SuperVehicleSelection
                           : career == LevelCareer::None ? scenes::GameModeSelection
                                                         : scenes::VehicleSelection;
        // Tries the career's own previous screen first, then the mode selection and the main menu,
        // and stops at the first one the game has.
        for (const char* scene : {back, scenes::GameModeSelection, scenes::MainMenu})
            if (sceneInGame(engine(), scene)) {
                engine().scenes().loadScene(scene);
                return;
            }
        Log::warning("LevelSelection: no menu scene to go back to");
        return;
    }
}

}  // namespace ks
