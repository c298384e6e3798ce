/*
 * Counts the player's laps and carries the race through to its result. After the start, getPlayer
 * finds the vehicle and begins the lapInfo poll, which turns each finish_check raised by
 * DirectionController into a lap. When the count equals laps, polling ends and the result goes one
 * of three ways: a knockout win, a loss, or a win that waits for the celebration before
 * levelComplete pays and shows the panel. Results leave through the settings store, the HUD and
 * the run report. Separate groups handle sound, the stunt buttons and the one-opponent result.
 */
#include "game/race/lap_manager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/runner_context.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/audio_manager_my.h"
#include "game/foundation/game_mode.h"
#include "game/foundation/scene_names.h"
#include "game/foundation/settings_keys.h"
#include "game/foundation/show.h"
#include "game/hud/hud_text.h"
#include "game/hud/ui_controller.h"
#include "game/hud/ui_manager.h"
#include "game/race/centre_line_driver.h"
#include "game/race/direction_controller.h"
#include "game/race/level_manager.h"
#include "game/race/multi_player_finish.h"
#include "game/race/players_spawn_manager.h"
#include "game/race/position_manager.h"
#include "game/race/race_hud.h"
#include "game/race/race_manager.h"
#include "game/race/race_rules.h"
#include "game/race/race_state.h"
#include "game/race/race_vehicle.h"
#include "game/race/time_manager.h"

namespace ks {

Ref<LapManager> LapManager::Instance;

// callLater, callRepeating and cancelCall name these operations by string, so renaming one means
// changing the calls as well.
KS_REGISTER_COMPONENT(LapManager) {
    type.field("laps", &LapManager::laps)
        .field("lap_text", &LapManager::lap_text)
        .field("position_manager", &LapManager::position_manager)
        .op("lapSetting", &LapManager::lapSetting)
        .op("getPlayer", &LapManager::getPlayer)
        .op("lapInfo", &LapManager::lapInfo)
        .op("GameCompleteView", &LapManager::GameCompleteView)
        .op("levelComplete", &LapManager::levelComplete)
        .op("levelComplete1", &LapManager::levelComplete1)
        .op("levelFail", &LapManager::levelFail)
        .op("levelFailStuntMode", &LapManager::levelFailStuntMode)
        .op("MultiPlayer_Win_lose_function", &LapManager::MultiPlayer_Win_lose_function)
        .op("CoinAnim", &LapManager::CoinAnim)
        .op("coinsAnim", &LapManager::coinsAnim)
        .op("soundOff", &LapManager::soundOff)
        .op("soundOn", &LapManager::soundOn)
        .op("GotToStuntModeLevelSelection", &LapManager::GotToStuntModeLevelSelection)
        .op("ShowReviveVideo", &LapManager::ShowReviveVideo)
        .op("ReviveLater", &LapManager::ReviveLater)
        .field("stunt_fail_trigger", &LapManager::stunt_fail_trigger)
        .op("offCurrentTrack", &LapManager::offCurrentTrack);
}

void LapManager::onCreate() {
    // The first manager created takes the slot, but onStart claims it regardless, so the last one
    // started ends up as Instance.
    if (!Instance) Instance = this;
}

void LapManager::onDestroy() {
    if (Instance.get() == this) Instance.reset();
}

// A run whose clock runs out mid-race still says how far the player got, so a short --seconds
// is not mistaken for a race that never started.
void LapManager::reportUnfinished(RunnerContext& context) {
    // Does nothing when a result was already reported, or when there are no racer lists to take a
    // place from.
    if (context.reportEntries().contains("outcome") || !bike_position || !bike_position->hasRacerLists()) return;
    reportStanding(context, "unfinished", bike_position->posit);
}

void LapManager::reportStanding(RunnerContext& context, const char* outcome, int place) {
    context.report("outcome", outcome);
    context.report("place", place);
    context.report("laps", lap_counter);
    context.report("lapsToDrive", laps);
    context.report("raceClock", raceClock());
    context.report("racers", bike_position ? bike_position->total_count : 0);
}

bool LapManager::knockout() const { return sceneMode(engine()).knockout; }

void LapManager::onStart() {
    Instance = this;
    engine().service<RunnerContext>().atEnd([self = Ref<LapManager>(this)](RunnerContext& context) {
        if (self) self->reportUnfinished(context);
    });
    // Scenes without a ranked race stop here, so no lap poll starts and the HUD is not looked up;
    // the stunt and one-opponent functions look it up themselves.
    if (!sceneMode(engine()).rankedRace()) return;
    if (!level_manager) level_manager = getComponentInParent<LevelManager>();
    if (!player_spawn_manager) player_spawn_manager = getComponentInParent<PlayersSpawnManager>();
    if (!ui_manager) ui_manager = raceHudReferences(engine());
    if (!ui_controller) ui_controller = raceHudController(engine());
    if (!lap_text && ui_manager) lap_text = ui_manager->lap_text;
    lap_counter = 0;
    if (position_manager) bike_position = position_manager->getComponent<PositionManager>();
    if (!bike_position) bike_position = engine().findComponent<PositionManager>(true);
    lapSetting();
    callLater("getPlayer", 3.0);
    // The level menu leaves its selected level in "SelectedLevel".
    if (ui_manager) setHudText(ui_manager->initleveltxt.get(), std::to_string(engine().store().getInt(keys::SelectedLevel) + 1));
}

void LapManager::showLapText() {
    // The lap being ridden: once the last lap is done the counter stays on it ("1/1", never "2/1").
    const int riding = laps > 0 ? std::min(lap_counter + 1, laps) : lap_counter + 1;
    setHudText(lap_text.get(), std::to_string(riding) + "/" + std::to_string(laps));
}

void LapManager::lapSetting() {
    const int selected = engine().store().getInt(keys::SelectedLevel);
    if (selected <= 29 && level_manager)
        if (const Levels* record = level_manager->level(selected)) laps = record->laps;
    if (knockout()) laps = 1;
    showLapText();
}

void LapManager::getPlayer() {
    direction_controller = engine().findComponent<DirectionController>();
    player = direction_controller ? &direction_controller->object() : nullptr;
    enemy = engine().findWithTag("Enemy");
    if (!player) {
        Log::warning("LapManager: no player vehicle 3 s after the start; laps are not counted");
        return;
    }
    callRepeating("lapInfo", 2.0, 0.5);
    // Settles the lap total again from the level the spawn manager holds, which replaces the value
    // lapSetting took from the store.
    if (knockout()) laps = 1;
    else if (level_manager && player_spawn_manager)
        if (const Levels* record = level_manager->level(player_spawn_manager->level)) laps = record->laps;
}

void LapManager::lapInfo() {
    if (!direction_controller) return;
    if (direction_controller->finish_check) {
        // DirectionController already reset its lap counter at the crossing itself.
        lap_counter += 1;
        showLapText();
        // Consumes the crossing; left set, the next poll would add another lap.
        direction_controller->finish_check = false;
    }
    // An exact match is enough because a poll adds at most one lap. Cancelling the poll below
    // keeps the result from being handled again half a second later.
    if (lap_counter != laps) return;
    cancelCall("lapInfo");
    if (knockout()) {
        levelComplete1();
        return;
    }
    const int finishedBefore = engine().service<RaceState>().lap_counter_check;
    // Without a position manager the player is judged as first of two racers.
    const int livePlace = bike_position ? bike_position->posit : 1;
    const int racers = bike_position ? bike_position->total_count : 2;
    if (lapOutcome(finishedBefore, livePlace, racers) == RaceOutcome::Lost) {
        levelFail();
        return;
    }
    // GameWinHandler sees this flag in its onFrame, clears it and starts the celebration, while
    // GameCompleteView prepares the result.
    engine().service<RaceState>().gameWin = true;
    GameCompleteView();
}

// First half of a win: fixes the finish time and place at once, silences the race and brings the
// vehicle to rest, then leaves the payout and the panel to levelComplete.
void LapManager::GameCompleteView() {
    noteFinishTime();
    soundOff();
    if (player) {
        if (player->childCount() > 1) {
            SceneObject& left = player->child(1);
            left.setActive(true);
            left.setParent(nullptr);
        }
        for (Component* c : player->allComponents())
            if (dynamic_cast<CentreLineDriver*>(c)) c->setEnabled(false);
        if (RaceVehicle* vehicle = findRaceVehicle(*player)) vehicle->stopForResult();
    }
    if (ui_controller) {
        ui_controller->activatingPanels(-1);
        ui_controller->GamePlayPanels();
    }
    // lap_counter_check holds how many finished earlier: 0 gives place 1, 2 gives place 3.
    player_position = engine().service<RaceState>().lap_counter_check + 1;
    // The track goes after 1 s and the panel comes after 8 s, which leaves the celebration on
    // screen in between.
    callLater("offCurrentTrack", 1.0);
    callLater("levelComplete", 8.0);
}

void LapManager::offCurrentTrack() {
    // The stopped vehicle stays where it stood: a physics vehicle would fall out of the world
    // once the track under it is switched off.
    if (player)
        if (RaceVehicle* vehicle = findRaceVehicle(*player)) vehicle->freeze();
    if (player_spawn_manager) player_spawn_manager->offCurrentTrack();
}

void LapManager::noteFinishTime() {
    // Copies the clock's value, since the clock itself may run on after the crossing; without a
    // clock finishTime keeps its earlier value.
    if (const TimeManager* clock = engine().findComponent<TimeManager>(true)) finishTime = clock->game_timer;
}

std::string LapManager::raceClock() const {
    const TimeManager* clock = getComponentInParent<TimeManager>();
    if (!clock) clock = engine().findComponent<TimeManager>(true);
    if (!clock) return "00:00";
    return formatNumber(clock->minutes, "00") + ":" + formatNumber(clock->seconds, "00");
}

std::string LapManager::finishClock() const {
    // Drops the fraction and treats a negative or non-finite time as zero: 125.9 becomes 125,
    // shown as 02:05.
    const int whole = std::isfinite(finishTime) && finishTime > 0 ? static_cast<int>(std::trunc(finishTime)) : 0;
    return formatNumber(whole / 60, "00") + ":" + formatNumber(whole % 60, "00");
}

// Second half of a win, run after the celebration. It relies on player_position set by
// GameCompleteView, draws and credits the prize, saves the place, fills the panel and reports
// last, because the report reads the final balance and may end the run.
void LapManager::levelComplete() {
    SettingsStore& store = engine().store();
    if (AudioManagerMy* audio = AudioManagerMy::audioInstance.get()) {
        audio->stopAllCues();
        audio->playSound("LevelWin");
    }
    if (bike_position) bike_position->current_position = player_position;
    // Panel amount and credit part when the prize is 0: the panel keeps 1000 and the balance is
    // unchanged, whereas a prize above 0 is both shown and credited.
    reward = 1000;
    const int prize = drawPrize(engine().random(), player_position);
    if (prize > 0) {
        reward = prize;
        store.setInt(keys::GameRewardS, store.getInt(keys::GameRewardS) + prize);
    }
    // The double-reward button adds this once more, so it must be what was credited: nothing
    // for a place that earned nothing, even though the panel shows 1000.
    if (ui_controller) ui_controller->double_reward_value = prize;
    const int mode1Level = store.getInt(keys::mode1Level);
    if (mode1Level == 3 && store.getInt(keys::rated) == 0 && ui_controller) ui_controller->activatingPanels(3);
    const int selected = store.getInt(keys::SelectedLevel);
    // Only for mode 0 with mode1Level at most 2, and only when the level just ridden is the one
    // mode1Level holds, so replaying another level brings up no reward dialogue.
    if (store.getInt(keys::currentMode) == 0 && mode1Level == selected && mode1Level <= 2 && ui_controller)
        ui_controller->RewardDialogue(mode1Level);
    if (ui_manager) setHudText(ui_manager->cash_text.get(), std::to_string(reward));
    // Stores the latest place for this level, replacing an earlier one; the save below writes
    // prize and place together.
    store.setInt(keys::PosLevel(selected), player_position);
    store.save();
    if (ui_manager) {
        const std::string place = std::to_string(player_position);
        setHudText(ui_manager->p1txt.get(), "YOU GOT " + place + placeSuffix(player_position));
        setHudText(ui_manager->p2txt.get(), place);
        setHudText(ui_manager->p3txt.get(), place);
        setHudText(ui_manager->leveltxt.get(), std::to_string(selected + 1));
    }
    if (RaceManager* race = RaceManager::Instance.get()) race->start_timer = false;
    if (ui_manager) {
        show(ui_manager->LevelComplete, true);
        // The race's own time: the clock ran on through the celebration before this panel.
        setHudText(ui_manager->complete_level_text.get(), finishClock());
    }
    // GameCompleteView already did this, but sources may have started during the celebration;
    // those are added to the lists soundOn replays.
    soundOff();
    report("won");
}

// A knockout win comes straight from the lap poll, without the celebration or its delay: it pays a
// fixed 10000 and reports at once.
void LapManager::levelComplete1() {
    noteFinishTime();
    soundOff();
    SettingsStore& store = engine().store();
    store.setInt(keys::GameRewardS, store.getInt(keys::GameRewardS) + 10000);
    reward = 10000;
    if (ui_controller) ui_controller->double_reward_value = reward;
    player_position = engine().service<RaceState>().lap_counter_check + 1;
    if (RaceManager* race = RaceManager::Instance.get()) race->start_timer = false;
    if (ui_manager) show(ui_manager->LevelComplete1, true);
    report("knockoutComplete");
}

// A loss has no celebration phase, so everything happens in one call. The place still comes from
// the number of earlier finishers: with two ahead the player is third. Nothing is credited, and
// the normal fail panel shows the race time.
void LapManager::levelFail() {
    noteFinishTime();
    if (AudioManagerMy* audio = AudioManagerMy::audioInstance.get()) audio->stopAllCues();
    engine().time().setTimeScale(0);
    player_position = engine().service<RaceState>().lap_counter_check + 1;
    if (bike_position) bike_position->current_position = player_position;
    if (RaceManager* race = RaceManager::Instance.get()) race->start_timer = false;
    reward = 0;
    if (ui_controller) ui_controller->double_reward_value = 0;
    if (ui_manager) {
        if (knockout()) {
            show(ui_manager->LevelFail1, true);
        } else {
            show(ui_manager->LevelFail, true);
            setHudText(ui_manager->fail_level_text.get(), finishClock());
        }
        setHudText(ui_manager->fail_cash_text.get(), std::to_string(engine().store().getInt(keys::GameRewardS)));
    }
    soundOff();
    report("lost");
}

// The stunt counterpart of levelFail leaves reward, place and run report untouched.
void LapManager::levelFailStuntMode() {
    if (AudioManagerMy* audio = AudioManagerMy::audioInstance.get()) audio->stopAllCues();
    engine().time().setTimeScale(0);
    // A stunt scene never ran the race start that finds the HUD.
    if (!ui_manager) ui_manager = raceHudReferences(engine());
    if (ui_manager) show(ui_manager->LevelFail1, true);
    if (RaceManager* race = RaceManager::Instance.get()) race->start_timer = false;
    soundOff();
}

namespace {

// Stops the playing sources under `root` and notes them in `stopped` (once each), so a second
// soundOff before soundOn keeps the first one's list.
void stopPlayingSources(SceneObject* root, std::vector<Ref<AudioSource>>& stopped) {
    if (!root) return;
    for (AudioSource* source : root->getComponentsInChildren<AudioSource>(true)) {
        // A source that was already silent is not noted, so soundOn won't start it.
        if (!source->isPlaying()) continue;
        source->Stop();
        const bool noted = std::any_of(stopped.begin(), stopped.end(), [&](const Ref<AudioSource>& s) { return s.get() == source; });
        if (!noted) stopped.emplace_back(source);
    }
}

void playStoppedSources(std::vector<Ref<AudioSource>>& stopped) {
    for (const Ref<AudioSource>& ref : stopped)
        if (AudioSource* source = ref.get()) source->Play();
    // Emptied after playing, so a second soundOn without a soundOff between them starts nothing.
    stopped.clear();
}

}  // namespace

// Player and opponent sources go into separate lists for soundOn. Opponents are gone through child
// by child, so a source on the group object itself is not touched, and stunt mode skips them.
void LapManager::soundOff() {
    if (!player) player = engine().findWithTag("Player");
    // A pause in the first seconds comes before the opponents are looked up for the laps.
    if (!enemy) enemy = engine().findWithTag("Enemy");
    stopPlayingSources(player.get(), audio_source);
    if (sceneMode(engine()).is(GameMode::Stunt) || !enemy) return;
    for (size_t k = 0; k < enemy->childCount(); ++k) stopPlayingSources(&enemy->child(k), audio_source1);
}

void LapManager::soundOn() {
    if (!player) player = engine().findWithTag("Player");
    playStoppedSources(audio_source);
    playStoppedSources(audio_source1);
}

// --- stunt result buttons

void LapManager::GotToStuntModeLevelSelection() {
    engine().time().setTimeScale(1);
    engine().service<AudioService>().setPaused(false);
    engine().scenes().loadScene(scenes::LevelSelectionStunt);
}

// Finds the first component on the holder whose type registers the operation and calls it by name,
// so this class needs no knowledge of the trigger's type. With no holder or no taker it only logs
// a warning.
void LapManager::forwardToStuntFailTrigger(const char* operation) {
    if (SceneObject* holder = stunt_fail_trigger.get())
        for (Component* component : holder->allComponents())
            if (component->type() && component->type()->op(operation)) {
                component->invoke(operation);
                return;
            }
    Log::warning(std::string("LapManager: no stunt fail trigger takes '") + operation + "'");
}

void LapManager::ShowReviveVideo() { forwardToStuntFailTrigger("ShowRewardedVideo"); }

void LapManager::ReviveLater() {
    if (stunt_fail_trigger) return forwardToStuntFailTrigger("Later");
    // Without a stunt flow to hand "later" to, the revive offer gives way to the fail panel so
    // the player is never left on it. Outside racing the start looked up no HUD.
    if (!ui_manager) ui_manager = raceHudReferences(engine());
    if (!ui_controller && ui_manager) ui_controller = ui_manager->object().getComponent<UIController>();
    if (ui_controller) show(ui_controller->RevivePanel, false);
    levelFailStuntMode();
}

// Callers set player_position, finishTime and reward first, because all three are read here.
void LapManager::report(const char* outcome) {
    auto& context = engine().service<RunnerContext>();
    reportStanding(context, outcome, player_position);
    // The clock runs on until the complete panel; the race itself ended at the last crossing.
    context.report("raceTime", finishTime);
    context.report("reward", reward);
    context.report("coinsAfter", engine().store().getInt(keys::GameRewardS));
    // A headless autopilot run is a scripted race: it ends with its result, unless the script
    // presses on through the result panel. In a window the
    // result panel stays up for whoever is watching, and its buttons play on.
    if (context.autopilot && engine().headless() && !context.scriptContinues) engine().requestQuit();
}

// --- the race against one opponent

void LapManager::MultiPlayer_Win_lose_function() {
    if (!ui_manager) ui_manager = raceHudReferences(engine());
    if (!ui_manager) return;
    SettingsStore& store = engine().store();
    const auto& names = ui_manager->Opponent_Names_GP;
    const int nameIndex = store.getInt(keys::Opponenet_Name_Index);
    if (nameIndex >= 0 && nameIndex < static_cast<int>(names.size()))
        setHudText(ui_manager->Opponent_Name_multiPlayer.get(), names[static_cast<size_t>(nameIndex)]);
    else if (!names.empty())
        Log::warning("LapManager: \"Opponenet_Name_Index\" " + std::to_string(nameIndex) + " names no opponent");
    const auto& flags = ui_manager->OpponentImages;
    const int flagIndex = store.getInt(keys::Opponent_flag_Index);
    for (size_t k = 0; k < flags.size(); ++k)
        if (flags[k]) flags[k]->setActive(static_cast<int>(k) == flagIndex);
    const MultiPlayer_finish* line = MultiPlayer_finish::Instance.get();
    // Without a finish line object the opponent doesn't count as first, so child 1 of the panel is
    // shown rather than child 2.
    const bool opponentFirst = line && line->isFirst;
    if (SceneObject* panel = ui_manager->MultiPlayer_Win_loose.get()) {
        panel->setActive(true);
        const size_t shown = opponentFirst ? 2 : 1;
        if (shown < panel->childCount()) panel->child(shown).setActive(true);
    }
    callLater("CoinAnim", 2.0);
}

void LapManager::CoinAnim() {
    const std::string shown = ui_manager ? hudText(ui_manager->Coin_WinLose_Panel.get()) : std::string();
    try {
        // stoi reads leading digits, so "500 coins" gives 500; text without a number or one too
        // large throws and is caught below, leaving 0.
        Coins_Anim_MultiPLayer_Win_lose = shown.empty() ? 0 : std::stoi(shown);
    } catch (const std::exception&) {
        Log::warning("LapManager: the coin text '" + shown + "' is not a number; nothing to count down");
        Coins_Anim_MultiPLayer_Win_lose = 0;
    }
    if (AudioManagerMy* audio = AudioManagerMy::audioInstance.get()) audio->playSound("MoneyCollect");
    // Starts the countdown only above 0, because coinsAnim lowers the count before it tests it.
    if (Coins_Anim_MultiPLayer_Win_lose > 0) callLater("coinsAnim", 0.03);
}

// Takes off one coin, shows the new count and schedules itself until 0 is reached: from 3 the text
// goes 2, 1, 0. Only the text changes; the stored balance is not touched.
void LapManager::coinsAnim() {
    --Coins_Anim_MultiPLayer_Win_lose;
    if (ui_manager) setHudText(ui_manager->Coin_WinLose_Panel.get(), std::to_string(Coins_Anim_MultiPLayer_Win_lose));
    if (Coins_Anim_MultiPLayer_Win_lose > 0) callLater("coinsAnim", 0.01);
}

// Takes outcome and place from the caller and uses the reward held here; unlike report it writes
// no lap or clock entries. The same headless autopilot rule then ends the run.
void LapManager::reportOneOpponentResult(const char* outcome, int place) {
    auto& context = engine().service<RunnerContext>();
    context.report("outcome", outcome);
    context.report("place", place);
    context.report("reward", reward);
    context.report("coinsAfter", engine().store().getInt(keys::GameRewardS));
    if (context.autopilot && engine().headless() && !context.scriptContinues) engine().requestQuit();
}

}  // namespace ks
