/*
 * Shows the stored vehicle kind and game mode and routes the player onward from them. The title,
 * the target scene and the variants button are all worked out from the settings store at the
 * moment of use, with the adventure choice tested before the game mode. The three buttons share
 * the leaving flag, which takes the result of the load helper, so the buttons stay live when that
 * helper returns false.
 */
#include "game/menus/vehicle_selection_stand_in.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/store/settings_store.h"
#include "engine/ui/text.h"
#include "game/foundation/game_mode.h"
#include "game/foundation/scene_names.h"
#include "game/foundation/settings_keys.h"
#include "game/foundation/show.h"
#include "game/menus/common/menu_audio.h"
#include "game/menus/common/menu_route.h"

namespace ks {

namespace {

const char* modeTitle(const SettingsStore& store) {
    // Adventure is a choice of its own beside the game mode, so it is tested first; otherwise the
    // title of whatever mode is still stored would show.
    if (adventureChosen(store)) return "ADVENTURE";
    switch (decodeGameMode(store)) {
    case GameMode::Stunt: return "STUNTS";
    case GameMode::Classic: return "CLASSIC RACING";
    case GameMode::Super: return "SUPER HEROES RACING";
    case GameMode::Multiplayer: return "ONE-ON-ONE RACE";
    case GameMode::FreeRide: return "FREE RIDE";
    }
    return "";
}

}  // namespace

void VehicleSelectionStandIn::onStart() {
    engine().time().setTimeScale(1);
    const SettingsStore& store = engine().store();
    // Every stored value other than the quad kind reads as the motorcycle.
    const bool atv = store.getString(keys::vehicleSelection) == vehicle_kind::Atv;
    if (Text* text = kindText.get()) text->setText(atv ? "QUAD BIKE" : "MOTORCYCLE");
    if (Text* text = modeText.get()) text->setText(modeTitle(store));
    // A stored classic mode is not enough: with adventure chosen the button stays hidden.
    show(variantsButton, !adventureChosen(store) && decodeGameMode(store) == GameMode::Classic);
    playMenuMusic();
}

std::string VehicleSelectionStandIn::rideTarget() const {
    const SettingsStore& store = engine().store();
    // Keeps the same order as modeTitle, so the scene opened matches the title on show.
    if (adventureChosen(store)) return scenes::LevelSelectionAdventure;
    switch (decodeGameMode(store)) {
    case GameMode::Stunt: return scenes::LevelSelectionStunt;
    case GameMode::Classic:
    case GameMode::Super: return scenes::LevelSelection;
    case GameMode::Multiplayer:
    case GameMode::FreeRide: return scenes::Gameplay;
    }
    return "";
}

void VehicleSelectionStandIn::ride() {
    if (leaving) return;
    playClick();
    // The target also shapes the panel's wording: for stunts, a name starting with LevelSelection
    // gives "STUNTS LEVELS", another name plain "STUNTS".
    const std::string target = rideTarget();
    const SettingsStore& store = engine().store();
    // The garage's next screen is the mode's level grid, which may still be to come.
    const std::string feature = target.rfind("LevelSelection", 0) == 0 ? std::string(modeTitle(store)) + " LEVELS"
                                                                        : std::string(modeTitle(store));
    // Returns with leaving still false, so the player can go back or press again after the panel.
    if (target.empty()) {
        showComing(engine(), feature);
        return;
    }
    // The race against one opponent starts through the loading scene, as the garage's roulette does.
    const GameMode mode = decodeGameMode(store);
    // The adventure test is repeated because the decoded mode may be a leftover beside an
    // adventure choice, which must take the plain load.
    if (!adventureChosen(store) && (mode == GameMode::Multiplayer || mode == GameMode::FreeRide))
        leaving = handOffOrShowComing(engine(), target, feature);
    else
        leaving = loadOrShowComing(engine(), target, feature);
}

void VehicleSelectionStandIn::variants() {
    if (leaving) return;
    playClick();
    leaving = loadOrShowComing(engine(), scenes::ModeSelection, "RACE VARIANTS");
}

void VehicleSelectionStandIn::back() {
    if (leaving) return;
    playClick();
    leaving = loadOrShowComing(engine(), scenes::GameModeSelection, "MODES");
}

KS_REGISTER_COMPONENT(VehicleSelectionStandIn) {
    type.field("kindText", &VehicleSelectionStandIn::kindText)
        .field("modeText", &VehicleSelectionStandIn::modeText)
        .field("variantsButton", &VehicleSelectionStandIn::variantsButton)
        .op("ride", &VehicleSelectionStandIn::ride)
        .op("variants", &VehicleSelectionStandIn::variants)
        .op("back", &VehicleSelectionStandIn::back);
}

}  // namespace ks
