/*
 * Runs the start of a race as a timed routine. onStart holds the player and, outside stunt and
 * multiplayer, the opponents too, then starts startSequence, which steps the countdown and lets
 * the racers go at step 3. CacncelCAlling can restart that routine with a shorter wait. The mode
 * flags and the racer references are read once, in onStart, so PlayersSpawnManager must have its
 * player and opponents set by then.
 */
#include "game/race/race_manager.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/game_mode.h"
#include "game/foundation/settings_keys.h"
#include "game/race/players_spawn_manager.h"
#include "game/race/race_vehicle.h"

namespace ks {

Ref<RaceManager> RaceManager::Instance;

KS_REGISTER_COMPONENT(RaceManager) {
    type.field("start_timer", &RaceManager::start_timer)
        .field("ready_start", &RaceManager::ready_start)
        .field("DelayTimer", &RaceManager::DelayTimer)
        .field("gamePlayBtnsAtv", &RaceManager::gamePlayBtnsAtv)
        .op("CacncelCAlling", &RaceManager::CacncelCAlling)
        .op("activateCounting", &RaceManager::activateCounting);
}

void RaceManager::onCreate() {
    // Instances of earlier scenes read as empty, so a new scene always takes over.
    if (!Instance) Instance = this;
}

void RaceManager::onDestroy() {
    // Only the current holder clears the reference, as the onStart of a later manager may already
    // have taken it over.
    if (Instance.get() == this) Instance.reset();
}

void RaceManager::onEnable() {
    // Hidden until releasePlayer shows them, which it does only for the Atv selection.
    if (gamePlayBtnsAtv) gamePlayBtnsAtv->setActive(false);
}

void RaceManager::onStart() {
    Instance = this;
    start_timer = false;
    const SceneMode scene = sceneMode(engine());
    stunt = scene.is(GameMode::Stunt);
    multiplayer = scene.is(GameMode::Multiplayer);
    PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get();
    if (!stunt && !multiplayer && spawn) {
        opponents = spawn->opponents;
        setOpponentControl(false);
    }
    if (spawn) player = spawn->player;
    // Every player vehicle is held: the quad bike by its hidden control canvas, and, since its
    // stand-in controller has no canvas-held input, by its control switch as well.
    if (player)
        if (RaceVehicle* vehicle = findRaceVehicle(*player)) vehicle->setActiveControl(false);
    sequenceStarted = true;
    startRoutine(startSequence());
    // Swaps the routine started just above, with its full DelayTimer wait, for one that waits 1 s.
    if (multiplayer) CacncelCAlling();
}

void RaceManager::CacncelCAlling() {
    stopAllRoutines();
    DelayTimer = 1;
    // An intro that ends before this component started leaves the first run of the sequence,
    // at the start step, to wait the short delay; starting one here as well would count twice.
    if (sequenceStarted && object().activeInHierarchy()) startRoutine(startSequence());
}

void RaceManager::activateCounting(int step) {
    // The step is an index into the children; a step past the last child hides them all.
    if (ready_start)
        for (size_t i = 0; i < ready_start->childCount(); ++i)
            ready_start->child(i).setActive(static_cast<int>(i) == step);
    if (step <= 2)
        if (PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get())
            if (spawn->Gameplay_UI_FullCanvas) spawn->Gameplay_UI_FullCanvas->setActive(true);
}

Routine RaceManager::startSequence() {
    // Stunt skips the DelayTimer wait and releases no opponents: three steps of 2 s put the
    // release 6 s after the start.
    if (stunt) {
        for (int step = 0; step < 3; ++step) {
            activateCounting(step);
            co_await seconds(2.0);
        }
        activateCounting(3);
        releasePlayer();
        co_await seconds(0.5);
        activateCounting(4);
        co_return;
    }
    // With the default of 25 the release comes after 25 + 3 * 1.5 = 29.5 s; restarted by
    // CacncelCAlling it comes after 1 + 4.5 = 5.5 s.
    co_await seconds(DelayTimer);
    for (int step = 0; step < 3; ++step) {
        activateCounting(step);
        co_await seconds(1.5);
    }
    activateCounting(3);
    releaseOpponents();
    releasePlayer();
    co_await seconds(0.5);
    activateCounting(4);
}

void RaceManager::setOpponentControl(bool active) {
    if (!opponents) return;
    for (size_t k = 0; k < opponents->childCount(); ++k)
        if (RaceVehicle* vehicle = findRaceVehicle(opponents->child(k))) vehicle->setActiveControl(active);
}

void RaceManager::releaseOpponents() {
    PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get();
    // onStart leaves the opponents unset in multiplayer, so the spawn manager is called here in
    // place of the control switch.
    if (multiplayer) {
        if (spawn) spawn->AI_MultiPLayerSpeedSetting();
        return;
    }
    setOpponentControl(true);
}

void RaceManager::releasePlayer() {
    const std::string kind = engine().store().getString(keys::vehicleSelection);
    if (kind == vehicle_kind::Atv && gamePlayBtnsAtv) gamePlayBtnsAtv->setActive(true);
    if ((kind == vehicle_kind::Atv || kind == vehicle_kind::Bike) && player)
        if (RaceVehicle* vehicle = findRaceVehicle(*player)) vehicle->setActiveControl(true);
    if (PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get()) spawn->BikeEnineMusic_ON();
    // Set in the same call that hands over control, so the countdown is not part of the race time.
    start_timer = true;
    hasReleased = true;
}

}  // namespace ks
