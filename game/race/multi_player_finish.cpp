/*
 * Decides the race against one opponent at the finish line. Each physics step looks at the
 * opponent before the player, so an opponent arriving in the same step as the player counts as
 * first. The player's crossing closes the line for good, stops both racers, shows the win/lose
 * panel and schedules either the lost or the won result. Until then `isFirst` tells whether the
 * opponent has arrived, and the choice of result rests on it.
 */
#include "game/race/multi_player_finish.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/runner_context.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/waypoint_path_follower.h"
#include "game/foundation/settings_keys.h"
#include "game/foundation/show.h"
#include "game/hud/hud_text.h"
#include "game/hud/ui_manager.h"
#include "game/race/direction_controller.h"
#include "game/race/game_win_handler.h"
#include "game/race/lap_manager.h"
#include "game/race/players_spawn_manager.h"
#include "game/race/race_hud.h"
#include "game/race/race_vehicle.h"
#include "game/race/race_volume.h"

namespace ks {

Ref<MultiPlayer_finish> MultiPlayer_finish::Instance;

// The delayed calls below name these operations by string, so renaming one means changing its
// callLater text too.
KS_REGISTER_COMPONENT(MultiPlayer_finish) {
    type.field("isFirst", &MultiPlayer_finish::isFirst)
        .op("showLevelFail", &MultiPlayer_finish::showLevelFail)
        .op("Active_Celebration", &MultiPlayer_finish::Active_Celebration)
        .op("activateCompletePanel", &MultiPlayer_finish::activateCompletePanel);
}

namespace {

// A win of the race against one opponent pays this many coins.
constexpr int kWinPrize = 400;
// Seconds between the deciding crossing and the result.
constexpr double kResultDelay = 7.0;

}  // namespace

void MultiPlayer_finish::onStart() { Instance = this; }

void MultiPlayer_finish::onDestroy() {
    // Cleared only if it still points here, since a later onStart of another instance may have
    // taken it over.
    if (Instance.get() == this) Instance.reset();
}

void MultiPlayer_finish::onPhysicsStep() {
    if (lineOff) return;
    PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get();
    if (!spawn || spawn->mode() != GameMode::Multiplayer) return;
    if (SceneObject* opponent = spawn->MultiPlayer_Opponent.get(); opponent && !isFirst) {
        if (opponentReachedTheLine(*opponent)) opponentArrived();
    }
    const RaceVolume* line = getComponent<RaceVolume>();
    SceneObject* player = spawn->player.get();
    if (!line || !player) return;
    // A crossing is the step from outside to inside. The flag is updated even when the course was
    // not ridden, so a player who starts on the line, or enters it too early, must leave and come
    // in again.
    const bool inside = line->contains(player->transform().position());
    if (inside && !playerInside && playerRodeTheCourse()) playerCrossed();
    playerInside = inside;
}

// An active agent is judged alone; the path follower is asked only when the agent is absent or
// switched off. Without a volume on this object, the end of the agent's path is enough.
bool MultiPlayer_finish::opponentReachedTheLine(const SceneObject& opponent) const {
    // The agent is sent to the line the long way round; it is there when its path runs out
    // inside the line (before its destination is set no path is known, which reads as infinity).
    if (const auto* agent = opponent.getComponentInChildren<NavMeshAgent>(true); agent && agent->isActiveAndEnabled()) {
        const RaceVolume* line = getComponent<RaceVolume>();
        return agent->hasPath() && !agent->pathPending() && agent->remainingDistance() <= kArrivalDistance &&
               (!line || line->contains(opponent.transform().position()));
    }
    // An opponent carried by its path follower rides the course once; the end of its path is the line.
    const auto* follower = opponent.getComponentInChildren<WaypointPathFollower>(true);
    return follower && follower->isActiveAndEnabled() && follower->finished();
}

bool MultiPlayer_finish::playerRodeTheCourse() const {
    PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get();
    const auto* direction = spawn && spawn->player ? spawn->player->getComponent<DirectionController>() : nullptr;
    if (!direction || direction->waypoints.empty()) return false;
    // The cast drops the fraction, so the threshold rounds down: a share of 0.5 would ask for 4 of
    // 9 waypoints. A course without waypoints was turned away above, as its threshold of 0 would
    // let every entry count.
    return direction->checkPointCounter >= static_cast<int>(kCourseShare * direction->waypoints.size());
}

// Both movers are set to zero because either may be carrying the opponent. The speeds are not
// saved, so nothing here can set it moving again. When the opponent wins this runs twice, on its
// arrival and at the player's crossing.
void MultiPlayer_finish::holdOpponent() {
    PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get();
    SceneObject* opponent = spawn ? spawn->MultiPlayer_Opponent.get() : nullptr;
    if (!opponent) return;
    if (auto* agent = opponent->getComponentInChildren<NavMeshAgent>(true)) agent->speed = 0;
    if (auto* follower = opponent->getComponentInChildren<WaypointPathFollower>(true)) follower->speed = 0;
    freezePhysicsVehicle(*opponent);
}

// Only records the arrival and holds the opponent; the line stays open, and the result waits until
// the player crosses.
void MultiPlayer_finish::opponentArrived() {
    if (isFirst) return;
    isFirst = true;
    Log::info("MultiPlayer_finish: the opponent reached the line first");
    holdOpponent();
}

void MultiPlayer_finish::playerCrossed() {
    if (lineOff) return;
    // Closing the line first makes this a one-time event: later physics steps return at once, so
    // the result is not scheduled again and the prize is not paid twice.
    lineOff = true;
    PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get();
    LapManager* laps = LapManager::Instance.get();
    if (laps) laps->soundOff();
    if (spawn && spawn->player)
        if (RaceVehicle* vehicle = findRaceVehicle(*spawn->player)) vehicle->stopForResult();
    const bool opponentFirst = isFirst;
    if (laps) laps->MultiPlayer_Win_lose_function();
    callLater(opponentFirst ? "showLevelFail" : "Active_Celebration", kResultDelay);
    // Must stay below the choice of result. From here on the flag no longer tells who won, and set
    // any earlier it would turn a win into a loss.
    isFirst = true;
    holdOpponent();
}

void MultiPlayer_finish::showLevelFail() {
    UIManager* ui = raceHudReferences(engine());
    if (ui) {
        // The win/lose panel has been up since the crossing and gives way to the fail panel here.
        show(ui->MultiPlayer_Win_loose, false);
        show(ui->LevelFail_MultiPlayer, true);
    }
    // The player crossed the line behind the opponent.
    if (LapManager* laps = LapManager::Instance.get()) laps->reportOneOpponentResult("lost", 2);
}

// First half of the won result: it pays at once and leaves the complete panel for later. The prize
// is added to the stored total, so 1000 becomes 1400, and each further run would add it again.
// Payment does not depend on the HUD being found.
void MultiPlayer_finish::Active_Celebration() {
    SettingsStore& store = engine().store();
    UIManager* ui = raceHudReferences(engine());
    if (ui) show(ui->MultiPlayer_Win_loose, false);
    GameWinHandler::gameWin(engine()) = true;
    if (ui) setHudText(ui->MultiPlayer_cash_text.get(), std::to_string(kWinPrize));
    store.setInt(keys::GameRewardS, store.getInt(keys::GameRewardS) + kWinPrize);
    // Handed over before the final step, so the lap manager holds the prize by the time the win is
    // reported.
    if (LapManager* laps = LapManager::Instance.get()) laps->reward = kWinPrize;
    // The same delay is used a second time, which puts the complete panel 7 + 7 = 14 seconds after
    // the crossing.
    callLater("activateCompletePanel", kResultDelay);
}

// Last step of a win. The report goes out even when there is no HUD to show the panel on.
void MultiPlayer_finish::activateCompletePanel() {
    if (UIManager* ui = raceHudReferences(engine())) show(ui->LevelComplete_MultiPlayer, true);
    if (LapManager* laps = LapManager::Instance.get()) laps->reportOneOpponentResult("won", 1);
}

}  // namespace ks
