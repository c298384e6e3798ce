/*
 * Turns menu presses into stored settings, panel switches and scene changes. Choosing a kind
 * writes vehicleSelection and swaps the kind step for that kind's modes. Choosing a mode goes
 * through applyMode, which writes the flags, saves, and then either loads a vehicle scene or, for
 * mode 6, opens the opponent panel, where chooseRoster checks the coins before handing off. The
 * settings store carries the choices out of this screen, so they are written before a scene change
 * is asked for. The roster buttons and the way back from the opponent panel read the kind from
 * there too.
 */
#include "game/menus/new_mode_selection.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_manager.h"
#include "engine/core/store/settings_store.h"
#include "engine/ui/text.h"
#include "game/foundation/scene_flow.h"
#include "game/foundation/scene_names.h"
#include "game/foundation/settings_keys.h"
#include "game/foundation/show.h"
#include "game/menus/common/menu_ads.h"
#include "game/menus/common/menu_audio.h"
#include "game/menus/common/menu_route.h"

namespace ks {

// The order counts: showKindStep resets the panels of both steps, a pending Next_Race then opens
// the opponent panel as well, and the roster buttons are fitted to the stored kind last, even
// while their panel is hidden.
void NewModeSelection::onStart() {
    engine().time().setTimeScale(1);
    show(NotEnoughCoins_Panel, false);
    SettingsStore& store = engine().store();
    if (Text* coins = CoinsText.get()) coins->setText(std::to_string(store.getInt(keys::GameRewardS, 0)));
    show(MultiPlayer_OpponentPanel, false);
    playMenuMusic();
    // Missing keys get a stored 0, while values from earlier visits are kept. SuperMode and
    // MultiplayerMode are not in this list; writeModeFlags sets them.
    for (const char* key : {keys::StuntMode, keys::ClassicMode, keys::FreeMode, keys::AdvetureMode, keys::FirstRunFreeMode})
        if (!store.hasKey(key)) store.setInt(key, 0);
    showKindStep();
    // Next_Race is a one-shot request: it is cleared as soon as it is honoured, or the opponent
    // panel would open again on the next visit.
    if (store.getInt(keys::Next_Race, 0) == 1) {
        show(MultiPlayer_OpponentPanel, true);
        store.setInt(keys::Next_Race, 0);
    }
    showRosterButtons();
}

// Sets the panels of both steps, so it works from either one. The opponent and coin panels are
// left to the callers.
void NewModeSelection::showKindStep() {
    show(playerVehicleTopBar, true);
    show(bikeAndAtvPanel, true);
    show(modeSelectionTopBar, false);
    show(bikeModesSelection, false);
    show(atvModesSelection, false);
}

void NewModeSelection::showRosterButtons() {
    const SettingsStore& store = engine().store();
    // With no stored kind, or one that is neither Atv nor Bike, the four buttons keep their
    // present state.
    if (!store.hasKey(keys::vehicleSelection)) return;
    const std::string kind = store.getString(keys::vehicleSelection);
    if (kind != vehicle_kind::Atv && kind != vehicle_kind::Bike) return;
    const bool atv = kind == vehicle_kind::Atv;
    show(simpleATVMultiplayer, atv);
    show(superATVMultiplayer, atv);
    show(simpleBikeMultiplayer, !atv);
    show(superBikeMultiplayer, !atv);
}

// Hides the quad bike's modes as well as the kind step, so it is right whichever step was showing.
// BAck_OpponentSelection calls it too, and so brings the click and the ad request with it.
void NewModeSelection::bikeSelection() {
    playClick();
    requestInterstitial();
    engine().store().setString(keys::vehicleSelection, vehicle_kind::Bike);
    show(playerVehicleTopBar, false);
    show(bikeAndAtvPanel, false);
    show(atvModesSelection, false);
    show(modeSelectionTopBar, true);
    show(bikeModesSelection, true);
}

// Mirror of bikeSelection: a panel added to one must be handled in the other, or it stays visible
// after a change of kind.
void NewModeSelection::atvSelection() {
    playClick();
    requestInterstitial();
    engine().store().setString(keys::vehicleSelection, vehicle_kind::Atv);
    show(playerVehicleTopBar, false);
    show(bikeAndAtvPanel, false);
    show(bikeModesSelection, false);
    show(modeSelectionTopBar, true);
    show(atvModesSelection, true);
}

void NewModeSelection::BackButtonModes() {
    playClick();
    showKindStep();
}

void NewModeSelection::BackButtonAtvAndBikes() {
    playClick();
    loadOrShowComing(engine(), backSceneName, backSceneName);
}

void NewModeSelection::ModeSelection(int mode) {
    playClick();
    startRoutine(applyModeNextFrame(mode));
}

// Until the next frame the store still holds the previous mode; applyMode then replaces the whole
// set in one go.
Routine NewModeSelection::applyModeNextFrame(int mode) {
    co_await nextFrame();
    applyMode(mode);
}

// Writes the five flags together, so none from an earlier choice stays set beside the new one. All
// zeros is the classic choice, mode 1. Saving is left to the caller.
void NewModeSelection::writeModeFlags(int stunt, int free, int adventure, int super, int multiplayer) {
    SettingsStore& store = engine().store();
    store.setInt(keys::StuntMode, stunt);
    store.setInt(keys::FreeMode, free);
    store.setInt(keys::AdvetureMode, adventure);
    store.setInt(keys::SuperMode, super);
    store.setInt(keys::MultiplayerMode, multiplayer);
}

void NewModeSelection::applyMode(int mode) {
    SettingsStore& store = engine().store();
    // Modes 1 to 4 use the simple roster and mode 5 the super one. Mode 6 leaves both keys alone,
    // because chooseRoster sets them once the player has picked.
    const bool simpleRoster = mode >= 1 && mode <= 4;
    if (simpleRoster) {
        store.setInt(keys::SimpleCharacter, 1);
        store.setInt(keys::SuperCharacter, 0);
    }
    switch (mode) {
    case 1: writeModeFlags(0, 0, 0, 0, 0); break;
    case 2: writeModeFlags(1, 0, 0, 0, 0); break;
    case 3: writeModeFlags(0, 1, 0, 0, 0); break;
    case 4:
        // The count ends at 3 whatever was stored: a 1 or a 5 is overwritten, and a 3 spares the
        // write.
        if (store.getInt(keys::AM_Lives, 0) != 3) store.setInt(keys::AM_Lives, 3);
        writeModeFlags(0, 0, 1, 0, 0);
        break;
    case 5:
        store.setInt(keys::SimpleCharacter, 0);
        store.setInt(keys::SuperCharacter, 1);
        writeModeFlags(0, 0, 0, 1, 0);
        break;
    case 6: writeModeFlags(0, 0, 0, 0, 1); break;
    // An unknown mode returns before the save with nothing written, since the roster block above
    // skips it too.
    default: Log::warning("NewModeSelection: no mode " + std::to_string(mode)); return;
    }
    store.save();
    // Multiplayer stays in this scene until a roster is picked. The buttons are fitted again
    // because the kind may have changed since onStart.
    if (mode == 6) {
        show(bikeModesSelection, false);
        show(atvModesSelection, false);
        show(MultiPlayer_OpponentPanel, true);
        showRosterButtons();
        return;
    }
    const char* next = mode == 5 ? scenes::SuperVehicleSelection : scenes::VehicleSelection;
    loadOrShowComing(engine(), next, "THE GARAGE");
    if (mode == 3) requestInterstitial();
}

// Both roster buttons end here, and the flag picks the stored keys and the vehicle scene.
void NewModeSelection::chooseRoster(bool super) {
    engine().time().setTimeScale(1);
    SettingsStore& store = engine().store();
    // The roster is recorded even when the coins fall short.
    store.setInt(keys::SimpleCharacter, super ? 0 : 1);
    store.setInt(keys::SuperCharacter, super ? 1 : 0);
    // The limit itself is not enough: 200 coins open the not-enough-coins panel, 201 go on.
    if (store.getInt(keys::GameRewardS, 0) <= kEntryCoins) {
        show(NotEnoughCoins_Panel, true);
        return;
    }
    // Unlike the two roster keys above, this one is written after the coin check, so a refused
    // entry leaves it unchanged.
    store.setInt(keys::MultiPlayerChar, super ? 1 : 0);
    handOffOrShowComing(engine(), super ? scenes::SuperVehicleSelection : scenes::VehicleSelection, "THE GARAGE");
}

void NewModeSelection::SimpleBikeSelection() { chooseRoster(false); }
void NewModeSelection::SuperBikeSelection() { chooseRoster(true); }

void NewModeSelection::CloseNotEnoughCoins() {
    playClick();
    show(NotEnoughCoins_Panel, false);
}

// applyMode hid both mode panels for mode 6, so closing the opponent panel has to bring one back.
// The stored kind's own selection method does that.
void NewModeSelection::BAck_OpponentSelection() {
    show(MultiPlayer_OpponentPanel, false);
    const SettingsStore& store = engine().store();
    if (!store.hasKey(keys::vehicleSelection)) return;
    const std::string kind = store.getString(keys::vehicleSelection);
    if (kind == vehicle_kind::Atv) atvSelection();
    else if (kind == vehicle_kind::Bike) bikeSelection();
    else showKindStep();  // an unknown kind would leave no step shown at all
}

void NewModeSelection::WatcClassicModeVideo() {
    playClick();
    handOffOrShowComing(engine(), watchClassicAgainSceneName, "THE CLASSIC STORY");
}

void NewModeSelection::WatcFreeModeVideo() { handOffOrShowComing(engine(), watchFreeAgainSceneName, "THE FREE RIDE STORY"); }

// Writes the same flags as mode 1 but bypasses applyMode: the roster keys keep their values, and
// the load is asked for at once instead of a frame later.
void NewModeSelection::openRacingAdventureMode() {
    writeModeFlags(0, 0, 0, 0, 0);
    engine().store().save();
    loadOrShowComing(engine(), scenes::VehicleSelection, "THE GARAGE");
}

// Same lives and flags as mode 4, again without touching the roster keys.
void NewModeSelection::openAdventureModeGamePlay() {
    SettingsStore& store = engine().store();
    if (store.getInt(keys::AM_Lives, 0) != 3) store.setInt(keys::AM_Lives, 3);
    writeModeFlags(0, 0, 1, 0, 0);
    store.save();
    loadOrShowComing(engine(), scenes::VehicleSelection, "THE GARAGE");
}

// The strings are the names the registry knows these members by, odd spellings included, so
// renaming a C++ member does not require changing its string.
KS_REGISTER_COMPONENT(NewModeSelection) {
    type.field("playerVehicleTopBar", &NewModeSelection::playerVehicleTopBar)
        .field("modeSelectionTopBar", &NewModeSelection::modeSelectionTopBar)
        .field("bikeAndAtvPanel", &NewModeSelection::bikeAndAtvPanel)
        .field("bikeModesSelection", &NewModeSelection::bikeModesSelection)
        .field("atvModesSelection", &NewModeSelection::atvModesSelection)
        .field("simpleBikeMultiplayer", &NewModeSelection::simpleBikeMultiplayer)
        .field("superBikeMultiplayer", &NewModeSelection::superBikeMultiplayer)
        .field("simpleATVMultiplayer", &NewModeSelection::simpleATVMultiplayer)
        .field("superATVMultiplayer", &NewModeSelection::superATVMultiplayer)
        .field("backSceneName", &NewModeSelection::backSceneName)
        .field("classicSelectorImage", &NewModeSelection::classicSelectorImage)
        .field("StuntSelectorImage", &NewModeSelection::StuntSelectorImage)
        .field("LoadingScreen", &NewModeSelection::LoadingScreen)
        .field("watchClassicAgainSceneName", &NewModeSelection::watchClassicAgainSceneName)
        .field("watchFreeAgainSceneName", &NewModeSelection::watchFreeAgainSceneName)
        .field("MultiPlayer_OpponentPanel", &NewModeSelection::MultiPlayer_OpponentPanel)
        .field("NotEnoughCoins_Panel", &NewModeSelection::NotEnoughCoins_Panel)
        .field("CoinsText", &NewModeSelection::CoinsText)
        .op("bikeSelection", &NewModeSelection::bikeSelection)
        .op("atvSelection", &NewModeSelection::atvSelection)
        .op("BackButtonAtvAndBikes", &NewModeSelection::BackButtonAtvAndBikes)
        .op("ModeSelection", &NewModeSelection::ModeSelection)
        .op("BackButtonModes", &NewModeSelection::BackButtonModes)
        .op("WatcClassicModeVideo", &NewModeSelection::WatcClassicModeVideo)
        .op("WatcFreeModeVideo", &NewModeSelection::WatcFreeModeVideo)
        .op("openRacingAdventureMode", &NewModeSelection::openRacingAdventureMode)
        .op("openAdventureModeGamePlay", &NewModeSelection::openAdventureModeGamePlay)
        .op("SimpleBikeSelection", &NewModeSelection::SimpleBikeSelection)
        .op("SuperBikeSelection", &NewModeSelection::SuperBikeSelection)
        .op("BAck_OpponentSelection", &NewModeSelection::BAck_OpponentSelection)
        .op("CloseNotEnoughCoins", &NewModeSelection::CloseNotEnoughCoins);
}

}  // namespace ks
