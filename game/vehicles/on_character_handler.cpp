/*
 * Hides the listed rider models, then shows one, picked by the index stored for the chosen roster
 * or by numTest while testing. This happens at creation and again on each call of showChosenRider.
 * The stored index ends up in `num` and the shown model in `bikeRider`.
 */
#include "game/vehicles/on_character_handler.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/settings_keys.h"
#include "game/vehicles/quad_bike_rig.h"

namespace ks {

KS_REGISTER_COMPONENT(OnCharacterHandler) {
    type.field("characters", &OnCharacterHandler::characters)
        .field("bikeRider", &OnCharacterHandler::bikeRider)
        .field("num", &OnCharacterHandler::num)
        .field("testCharacter", &OnCharacterHandler::testCharacter)
        .field("numTest", &OnCharacterHandler::numTest)
        .op("showChosenRider", &OnCharacterHandler::showChosenRider);
}

void OnCharacterHandler::onCreate() { showChosenRider(); }

// Returns the model it switched on, or nullptr when the list or the chosen slot is empty. `key`
// serves only to name the index's source in the warning.
SceneObject* OnCharacterHandler::showRider(int index, const char* key) {
    if (characters.empty()) {
        Log::warning("OnCharacterHandler: '" + object().name() + "' carries no rider models");
        return nullptr;
    }
    // With 4 models, both -1 and 4 fall back to rider 0; `num` still holds the stored index
    // afterwards.
    if (index < 0 || static_cast<size_t>(index) >= characters.size()) {
        Log::warning("OnCharacterHandler: " + std::string(key) + " = " + std::to_string(index) + " is outside the " +
                     std::to_string(characters.size()) + " riders of '" + object().name() + "'; showing rider 0");
        index = 0;
    }
    SceneObject* rider = characters[static_cast<size_t>(index)].get();
    if (rider) rider->setActive(true);
    return rider;
}

void OnCharacterHandler::showChosenRider() {
    // Hiding comes first so that a repeated call can't leave the previous rider showing beside the
    // new one.
    for (const Ref<SceneObject>& character : characters)
        if (SceneObject* model = character.get()) model->setActive(false);
    SettingsStore& store = engine().store();
    const bool simple = store.getInt(keys::SimpleCharacter) == 1, super = store.getInt(keys::SuperCharacter) == 1;
    // A race started without the rider screens sets neither roster; a bike without its rider is no answer.
    if (simple || !super) {
        num = store.getInt(keys::currentSimpleCharacter);
        bikeRider = testCharacter ? showRider(numTest, "numTest") : showRider(num, "\"currentSimpleCharacter\"");
    }
    if (super) {
        // `num` takes the stored index even while testing, when numTest picks the model instead.
        num = store.getInt(keys::currentSuperCharacter);
        bikeRider = testCharacter ? showRider(numTest, "numTest") : showRider(num, "\"currentSuperCharacter\"");
        // The rig is handed its rider only in this branch, after bikeRider has been set.
        if (QuadBikeRig* rig = getComponent<QuadBikeRig>()) rig->riderPlayer = bikeRider;
    }
}

}  // namespace ks
