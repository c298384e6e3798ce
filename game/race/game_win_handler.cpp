/*
 * Swaps the race view for a victory scene when the shared gameWin flag in RaceState is raised.
 * onStart draws the random figure and super celebration, resets the flag and sets the win
 * colliders; onFrame then watches the flag and hands over to OnLevelWin. What is shown there
 * depends on the game mode, and the drawn figure is finally dressed like the rider on the player's
 * vehicle. LapManager raises the flag for a won race.
 */
#include "game/race/game_win_handler.h"

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/audio_manager_my.h"
#include "game/foundation/game_mode.h"
#include "game/foundation/settings_keys.h"
#include "game/foundation/show.h"
#include "game/race/players_spawn_manager.h"
#include "game/race/race_state.h"
#include "game/vehicles/on_character_handler.h"
#include "game/vehicles/rider_figure.h"

namespace ks {

KS_REGISTER_COMPONENT(GameWinHandler) {
    type.field("mainCamera", &GameWinHandler::mainCamera)
        .field("victoryCelebration", &GameWinHandler::victoryCelebration)
        .field("SuperMode_VictoryCelebration", &GameWinHandler::SuperMode_VictoryCelebration)
        .field("winParticles", &GameWinHandler::winParticles)
        .field("canvas", &GameWinHandler::canvas)
        .field("canvasMinMap", &GameWinHandler::canvasMinMap)
        .field("debugWin", &GameWinHandler::debugWin)
        .field("player", &GameWinHandler::player)
        .field("winColliderObject", &GameWinHandler::winColliderObject)
        .field("defaultWinCollider", &GameWinHandler::defaultWinCollider)
        .op("OnLevelWin", &GameWinHandler::OnLevelWin)
        .op("WinColliderEnabler", &GameWinHandler::WinColliderEnabler);
}

bool& GameWinHandler::gameWin(Engine& engine) { return engine.service<RaceState>().gameWin; }

void GameWinHandler::onStart() {
    Random& r = engine().random();
    // Drawn once here and used only when the celebration runs; OnLevelWin checks the index against
    // the list again, so an empty list shows nothing.
    RandomNumberForCelebration = r.range(0, static_cast<int>(SuperMode_VictoryCelebration.size()));
    show(defaultWinCollider, true);
    // Overwrites any request left in the shared state; with debugWin set, the celebration starts
    // on a following frame without a race being won.
    gameWin(engine()) = debugWin;
    random = r.range(0, 3);
    if (random < static_cast<int>(player.size())) show(player[random], true);
    WinColliderEnabler();
}

void GameWinHandler::WinColliderEnabler() {
    SettingsStore& store = engine().store();
    if (store.getInt(keys::selectedTrack) != 0 || winColliderObject.size() < 3) return;
    const int level = store.getInt(keys::SelectedLevel);
    // Levels up to 1 and 7 to 8 use collider 0, levels 2, 3, 5 and 6 use collider 1, and the rest,
    // such as 4 or 9, keep collider 2.
    int on = 2;
    if (level <= 1 || level == 7 || level == 8) on = 0;
    else if (level <= 3 || level == 5 || level == 6) on = 1;
    for (int k = 0; k < 3; ++k) show(winColliderObject[k], k == on);
    if (level >= 9) show(defaultWinCollider, true);
}

void GameWinHandler::onFrame() {
    bool& flag = gameWin(engine());
    if (!flag) return;
    // Cleared before the celebration runs, so one request gives one celebration instead of one per
    // frame.
    flag = false;
    OnLevelWin();
}

void GameWinHandler::OnLevelWin() {
    AudioManagerMy* audio = AudioManagerMy::audioInstance.get();
    // Comes before the cheer, which would otherwise be silenced with the other cues.
    if (audio) audio->stopAllCues();
    auto cheer = [&] {
        if (audio) audio->playSound("Celebration");
    };
    show(mainCamera, false);
    show(canvas, false);
    show(canvasMinMap, false);
    const GameMode mode = sceneMode(engine()).mode;
    Ref<SceneObject> environment;
    if (PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get()) environment = spawn->MainEnvironment;
    auto superCelebration = [&] {
        show(environment, true);
        cheer();
        if (RandomNumberForCelebration >= 0 &&
            RandomNumberForCelebration < static_cast<int>(SuperMode_VictoryCelebration.size()))
            show(SuperMode_VictoryCelebration[RandomNumberForCelebration], true);
    };
    if (mode == GameMode::Super) {
        superCelebration();
    } else if (mode == GameMode::Multiplayer) {
        // A multiplayer race celebrates like super mode for character value 1; otherwise it shows
        // the plain celebration without the cheer.
        if (engine().store().getInt(keys::MultiPlayerChar) == 1) superCelebration();
        else show(environment, true), show(victoryCelebration, true);
    } else {
        cheer();
        show(environment, true);
        show(victoryCelebration, true);
    }
    for (auto& particles : winParticles) show(particles, true);
    if (random >= 0 && random < static_cast<int>(player.size()))
        if (SceneObject* figure = player[static_cast<size_t>(random)].get()) dressAsPlayersRider(*figure);
}

void GameWinHandler::dressAsPlayersRider(SceneObject& figure) {
    // Follows spawn manager, vehicle, character handler and rider in turn; a gap at any step
    // leaves rider null.
    const PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get();
    const SceneObject* vehicle = spawn ? spawn->player.get() : nullptr;
    const OnCharacterHandler* riders = vehicle ? vehicle->getComponent<OnCharacterHandler>() : nullptr;
    const SceneObject* rider = riders ? riders->bikeRider.get() : nullptr;
    if (!rider) return;  // no chosen rider (a vehicle without a roster): the figure keeps its colours
    // The figure on the top step is the rider who won: the same suit, helmet and build.
    RiderFigure* shown = figure.getComponent<RiderFigure>();
    const RiderFigure* worn = rider->getComponent<RiderFigure>();
    if (shown && worn) shown->dressLike(*worn);
}

}  // namespace ks
