#include "game/modes/tutorial/tutorial_rules.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/game_mode.h"
#include "game/foundation/settings_keys.h"

namespace ks {

bool tutorialApplies(Engine& engine) {
    const SceneMode mode = sceneMode(engine);
    if (!mode.is(GameMode::Classic) || mode.knockout) return false;
    const SettingsStore& store = engine.store();
    // Without a vehicle kind no vehicle is built, and there is no race to teach.
    const std::string kind = store.getString(keys::vehicleSelection);
    if (kind != vehicle_kind::Bike && kind != vehicle_kind::Atv) return false;
    return store.getInt(keys::SelectedLevel) == 0 && store.getInt(keys::TutorialDone) == 0;
}

void markTutorialDone(Engine& engine) {
    engine.store().setInt(keys::TutorialDone, 1);
    engine.store().save();
}

}  // namespace ks
