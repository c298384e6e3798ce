/*
 * Wins the level on the first vehicle contact and, after the celebration, pays for it and fills
 * the result panel. The contact handler claims the win from the level's shared run, closes the
 * trick counter's ride and schedules showResult by name. showResult slows the vehicle, pays
 * through StuntLevelRun, and uses that one pay result for the panel texts and the run report. The
 * payment has to come before both, since they show its amounts.
 */
#include "game/modes/stunt/stunt_mode_complete_trigger.h"

#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/runner_context.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/foundation/audio_manager_my.h"
#include "game/foundation/settings_keys.h"
#include "game/foundation/show.h"
#include "game/hud/hud_text.h"
#include "game/hud/ui_controller.h"
#include "game/modes/stunt/stunt_mode_track_manager.h"
#include "game/modes/stunt/stunt_trick_counter.h"
#include "game/modes/stunt/stunt_vehicle.h"
#include "game/race/players_spawn_manager.h"
#include "game/race/race_hud.h"
#include "game/race/race_vehicle.h"

namespace ks {

KS_REGISTER_COMPONENT(StuntModeCompleteTrigger) {
    type.field("LevelNumber", &StuntModeCompleteTrigger::LevelNumber)
        .field("LevelReward", &StuntModeCompleteTrigger::LevelReward)
        .field("currentStuntLevel", &StuntModeCompleteTrigger::currentStuntLevel)
        .field("reward_stuntMode", &StuntModeCompleteTrigger::reward_stuntMode)
        .op("showResult", &StuntModeCompleteTrigger::showResult);
}

namespace {

void stopMusic() {
    if (AudioManagerMy* audio = AudioManagerMy::audioInstance.get()) audio->stopAllCues();
}

std::string oneDecimal(float value) {
    const int tenths = static_cast<int>(std::lround(value * 10.0f));
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

}  // namespace

void StuntModeCompleteTrigger::onStart() {
    // The default 500 is therefore paid as 501.
    ++LevelReward;
    currentStuntLevel = engine().store().getInt(keys::StuntLevel) + 1;
}

void StuntModeCompleteTrigger::onTriggerEnter(Collider& other) {
    if (!StuntVehicle::fromContact(other.object())) return;
    StuntModeTrackManager* manager = StuntModeTrackManager::of(engine());
    // The win is claimed last, after the vehicle and manager checks, because reachFinish marks the
    // level as won and answers true only once. A stray object must not use that up.
    if (!manager || !manager->levelRun().reachFinish()) return;
    // Latched: the trigger is off, so neither another collider nor a second pass pays again.
    if (Collider* own = getComponent<Collider>()) own->setEnabled(false);
    stopMusic();
    if (PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get()) show(spawn->MainEnvironment, true);
    if (UIController* hud = raceHudController(engine())) hud->GamePlayPanels();
    // The ride is closed at the finish line rather than in showResult, which reads the totals 7 s
    // later.
    if (StuntTrickCounter* counter = StuntTrickCounter::instance.get()) counter->finishRide();
    callLater("showResult", kCelebrationSeconds);
}

void StuntModeCompleteTrigger::showResult() {
    Engine& engine = this->engine();
    stopMusic();
    PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get();
    if (SceneObject* player = spawn ? spawn->player.get() : nullptr) {
        if (RaceVehicle* vehicle = findRaceVehicle(*player)) vehicle->stopForResult();
        // Keeps a quarter of the speed in the same direction: 20 becomes 5.
        if (RigidBody* body = player->getComponentInChildren<RigidBody>(true)) body->setVelocity(body->velocity() * 0.25f);
    }
    UIController* hud = raceHudController(engine);
    if (hud) {
        hud->activatingPanels(-1);
        hud->GamePlayPanels();
    }
    SettingsStore& store = engine.store();
    const bool quad = store.getString(keys::vehicleSelection) == vehicle_kind::Atv;
    // The two vehicle kinds have separate career counters, so a level beaten on the bike can still
    // pay its bonus on the quad bike. The kind comes from the stored selection, not from the
    // collider that touched the finish.
    const StuntFinishPay pay = StuntLevelRun::payFinish(store, quad ? keys::ATVStuntLevel : keys::StuntLevel,
                                                        LevelNumber, LevelReward, engine.random());
    reward_stuntMode = pay.reward;
    const StuntTrickCounter* counter = StuntTrickCounter::instance.get();
    if (hud) {
        // Only the random part goes here; the first-completion bonus is left out of the amount
        // that may be doubled.
        hud->doublereward = pay.reward;
        setHudText(hud->StuntModeRewardText.get(), std::to_string(pay.reward));
        // Levels count from 0 in the code and from 1 on the panel, so level 0 reads "1".
        setHudText(hud->stuntLevelNumberComplete.get(), std::to_string(LevelNumber + 1));
        if (SceneObject* panel = hud->levelCompleteStuntMode.get()) {
            if (SceneObject* flips = panel->findChild("Flips"))
                setHudText(flips, std::to_string(counter ? counter->totalFlips() : 0));
            if (SceneObject* air = panel->findChild("AirTime"))
                setHudText(air, oneDecimal(counter ? counter->totalAirSeconds() : 0.0f) + " s");
            // A replay writes an empty text, which also clears a bonus line left from an earlier
            // result.
            if (SceneObject* bonus = panel->findChild("Bonus"))
                setHudText(bonus, pay.advanced ? "FIRST CLEAR BONUS +" + std::to_string(pay.bonus) + "   NEXT LEVEL OPEN"
                                               : std::string());
            // The next level is offered only when there is one.
            const StuntModeTrackManager* manager = StuntModeTrackManager::of(engine);
            // With 10 levels, finishing level 8 shows the button (9 < 10) and finishing level 9
            // hides it.
            if (SceneObject* next = panel->findChild("Next"))
                next->setActive(manager && LevelNumber + 1 < manager->levelCount());
        }
        show(hud->levelCompleteStuntMode, true);
    }
    if (StuntModeTrackManager* manager = StuntModeTrackManager::of(engine)) manager->offLevels();
    if (spawn) {
        // Undoes the showing of the environment at the finish contact.
        show(spawn->MainEnvironment, false);
        // The gauges and drive buttons have nothing left to drive.
        show(spawn->Gameplay_UI_FullCanvas, false);
    }

    auto& context = engine.service<RunnerContext>();
    context.report("outcome", "won");
    context.report("level", LevelNumber);
    context.report("raceTime", counter ? counter->rideSeconds() : 0.0f);
    context.report("flips", counter ? counter->totalFlips() : 0);
    context.report("airTime", counter ? counter->totalAirSeconds() : 0.0f);
    context.report("reward", pay.reward);
    context.report("bonus", pay.bonus);
    // Read back after the payment, so it includes both parts: 1000 coins, a reward of 3000 and a
    // bonus of 501 report 4501.
    context.report("coinsAfter", store.getInt(keys::GameRewardS));
    // Ends only an unattended run: autopilot on, no display, and no script with more to do.
    // Otherwise the result panel stays up.
    if (context.autopilot && engine.headless() && !context.scriptContinues) engine.requestQuit();
}

}  // namespace ks
