#pragma once
// LapManager: counts the player's laps, decides the outcome at the last lap, stops the vehicle,
// pays the prize by place, records the place for the level stars and opens the result panels.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class SceneObject;
class LevelManager;
class PlayersSpawnManager;
class DirectionController;
class UIManager;
class UIController;
class PositionManager;
class RunnerContext;
class AudioSource;

class LapManager : public Component {
public:
    // The scene's lap manager; empty once destroyed with its scene.
    static Ref<LapManager> Instance;

    Ref<LevelManager> level_manager;
    Ref<PlayersSpawnManager> player_spawn_manager;
    Ref<SceneObject> player, enemy;
    Ref<DirectionController> direction_controller;
    Ref<UIManager> ui_manager;
    Ref<UIController> ui_controller;
    int laps = 1;
    int player_position = 0;
    Ref<SceneObject> lap_text;
    int lap_counter = 0;
    Ref<SceneObject> position_manager;
    Ref<PositionManager> bike_position;
    // The vehicle sounds soundOff stopped, the player's and the opponents', which soundOn plays again.
    std::vector<Ref<AudioSource>> audio_source, audio_source1;
    int reward = 0;
    int Coins_Anim_MultiPLayer_Win_lose = 0;  // the one-opponent panel's coin count-down

    // --- the lap count
    // Sets the laps from the level record (1 in the knockout variant) and shows the lap text.
    void lapSetting();
    // Finds the player and the opponents and starts polling the laps (3 s after the start).
    void getPlayer();
    // Counts a finish crossing and, at the last lap, decides the outcome (every 0.5 s).
    void lapInfo();

    // --- outcomes
    // A won race: stops the player, hides the HUD and schedules the result.
    void GameCompleteView();
    // The won race's result: prize by place, recorded place, texts and the complete panel.
    void levelComplete();
    // The knockout result: 10000 coins and the knockout complete panel.
    void levelComplete1();
    // A lost race: the scene freezes and the fail panel shows.
    void levelFail();
    // The stunt fail panel (called by the stunt mode).
    void levelFailStuntMode();
    // Stops every playing sound of the player's vehicle and (outside stunt) of the opponents.
    void soundOff();
    // Plays again the sounds soundOff stopped; sounds that were silent before stay silent.
    void soundOn();

    // --- stunt result buttons
    // Leaves to the stunt level grid.
    void GotToStuntModeLevelSelection();
    // The revive panel's "watch" and "later": handed to the stunt fail trigger of the scene.
    void ShowReviveVideo();
    void ReviveLater();
    // The object carrying the stunt fail trigger (the stunt scene sets it; empty elsewhere).
    Ref<SceneObject> stunt_fail_trigger;
    // Deactivates the current track (1 s after the player finishes).
    void offCurrentTrack();

    // --- the race against one opponent
    // Fills and shows the win/lose panel (the opponent's name and flag, the child for who came
    // first); the coin count-down starts 2 s later.
    void MultiPlayer_Win_lose_function();
    // Starts the count-down from the number in the panel's coin text.
    void CoinAnim();
    // One count-down step: one coin less, repeated every 0.01 s while above 0.
    void coinsAnim();
    // Reports the race's result to the runner ("won" or "lost", with the place).
    void reportOneOpponentResult(const char* outcome, int place);

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    void showLapText();
    void forwardToStuntFailTrigger(const char* operation);
    void report(const char* outcome);
    void reportUnfinished(RunnerContext& context);
    // The entries every race report has: outcome, place, laps driven and to drive, clock, racers.
    void reportStanding(RunnerContext& context, const char* outcome, int place);
    std::string raceClock() const;
    // The time the race took (noted at the finish), as the result panels show it: "01:32".
    std::string finishClock() const;
    bool knockout() const;
    void noteFinishTime();
    float finishTime = 0;
};

}  // namespace ks
