/*
 * Runs a timed intro by switching scene objects on and off. Enabling hides the racers and keeps
 * references to them, and the start launches a routine that waits and then calls endIntro. The
 * same method is a registered op, so the intro can also be ended early. The kept references are
 * the shared state: they tell endIntro what to show again.
 */
#include "game/race/triggers/scene_object_disabler.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/game_mode.h"
#include "game/foundation/settings_keys.h"

namespace ks {

KS_REGISTER_COMPONENT(SceneObjectDisabler) {
    type.field("waitTime", &SceneObjectDisabler::waitTime)
        .field("enableTheseObject", &SceneObjectDisabler::enableTheseObject)
        .field("player", &SceneObjectDisabler::player)
        .field("atvQuadBikes", &SceneObjectDisabler::atvQuadBikes)
        .field("simpleBikes", &SceneObjectDisabler::simpleBikes)
        .field("atvQuadBikeCamera", &SceneObjectDisabler::atvQuadBikeCamera)
        .field("canvasATV", &SceneObjectDisabler::canvasATV)
        .op("endIntro", &SceneObjectDisabler::endIntro);
}

namespace {

void showAll(const std::vector<Ref<SceneObject>>& objects, bool show) {
    for (const auto& o : objects)
        if (o) o->setActive(show);
}

}  // namespace

void SceneObjectDisabler::onEnable() {
    if (atvQuadBikeCamera) atvQuadBikeCamera->setActive(false);
    // This overwrites whatever the scene assigned to player, since endIntro must show exactly the
    // object hidden here.
    if (canvasATV) canvasATV->setActive(false);
    // Only what this intro hid itself is shown again at its end.
    player = engine().findWithTag("Player");
    if (player) player->setActive(false);
    const GameMode mode = sceneMode(engine()).mode;
    // Cleared first, so that in stunt and multiplayer modes, where opponents stay visible, no
    // reference from an earlier enable is left for endIntro.
    hiddenOpponents = nullptr;
    if (mode != GameMode::Stunt && mode != GameMode::Multiplayer) {
        hiddenOpponents = engine().findWithTag("Enemy");
        if (hiddenOpponents) hiddenOpponents->setActive(false);
    }
    const std::string kind = engine().store().getString(keys::vehicleSelection);
    // A stored kind that matches neither leaves both display lists as the scene set them.
    if (kind == vehicle_kind::Atv) {
        showAll(atvQuadBikes, true);
        showAll(simpleBikes, false);
    } else if (kind == vehicle_kind::Bike) {
        showAll(atvQuadBikes, false);
        showAll(simpleBikes, true);
    }
}

void SceneObjectDisabler::onStart() { startRoutine(waitThenEnd()); }

Routine SceneObjectDisabler::waitThenEnd() {
    co_await seconds(waitTime);
    endIntro();
}

void SceneObjectDisabler::endIntro() {
    if (player) player->setActive(true);
    if (hiddenOpponents) hiddenOpponents->setActive(true);
    // Dropping the references keeps a second call from showing these racers again.
    player = nullptr;
    hiddenOpponents = nullptr;
    showAll(enableTheseObject, true);
    // Last: hiding its own object ends this routine.
    object().setActive(false);
}

}  // namespace ks
