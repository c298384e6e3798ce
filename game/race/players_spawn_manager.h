#pragma once
// PlayersSpawnManager: the entry of every gameplay scene. It reads the stored choices, decides
// the game mode, turns on the track, creates the player's vehicle and the opponent group from
// templates, applies the upgrades, sets the opponents' strength, arms the finish line and
// enables the race start and the HUD. This part builds the classic and super racing set-ups; the
// stunt, free-ride and one-opponent set-ups come with their own modes.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "game/foundation/game_mode.h"

namespace ks {

class SceneObject;
class LevelManager;
class TrackManager;
class UIManager;
class LapManager;
class PositionManager;
struct Levels;

class PlayersSpawnManager : public Component {
public:
    // The scene's spawn manager; other parts reach the player vehicle through it.
    static Ref<PlayersSpawnManager> instance;

    // --- test switches
    bool bikeMode = false, atvMode = false;
    bool testBikes = false;
    int testBikeNum = 0;
    // --- runtime
    int level = 0, track = 0;
    // --- control canvases and cameras
    Ref<SceneObject> bikeControls, fillAmountBikeNitro, atvControls, bike_camera, atv_Camera;
    // --- templates
    std::vector<TemplateRef> opponent_templates, opponent_templates_ATV;
    std::vector<TemplateRef> SuperMode_OpponentTemplates, superMode_OpponentTemplatesATV;
    std::vector<TemplateRef> player_templates, player_AtvQuad, player_AtvQuad_WithTrolly;
    std::vector<TemplateRef> Super_player_templates, super_PlayerAtvQuad;
    // --- per track: the knockout obstacle sets
    std::vector<Ref<SceneObject>> obstacles;
    // --- runtime objects
    Ref<SceneObject> opponents, player, waypoints;
    Ref<SceneObject> lastPoint;                // the last reset point the player touched
    Ref<SceneObject> MultiPlayer_Destination;  // where the one-opponent race's opponent drives to
    Ref<SceneObject> Gameplay_UI_FullCanvas;
    Ref<LevelManager> level_manager;
    Ref<TrackManager> track_manager;
    Ref<UIManager> ui_manager;
    Ref<LapManager> lap_manager;
    Ref<PositionManager> positionManagerRef;
    Ref<Component> bike_controller;
    int i = 0;  // opponents spawned (3 from three seconds after the start)
    std::vector<float> enginearr, brakearr, forwardspeedarr;
    // --- scenery and buttons
    Ref<SceneObject> MainEnvironment, MultiPlayerEnvironment, Nos_button;
    std::vector<Ref<SceneObject>> ObjectsToDisalbeOnStuntMode, ObjectsToDisalbeOnClassicMode, GameplayButtons;
    int lives = 2;  // quad-bike stunt lives: 3 when a rewarded video is available at the start

    // --- set-up steps (the start runs them; tests call them directly)
    // Places the opponents on slots k + 1 and creates the player on slot 0 (classic).
    void spawnBikers();
    // Places the opponents on slots k and creates the player on slot n, behind them (super).
    void Super_spawnBikers();
    // Draws every opponent's strength (0.5 s after the start).
    void level_AISetting();
    // Sets `i` to 3 and re-reads the track's waypoint container (3 s after the start).
    void RespawnEnimies();
    // Turns the finish object to the track's heading and tags it "Finish" (25 s after the player
    // was created); shows the first i + 1 rows of the result panels' position lists.
    void activeFinishPoint();
    // Deactivates the current track's root object.
    void offCurrentTrack();
    // Releases the single opponent of the one-opponent race (that mode's own part).
    void AI_MultiPLayerSpeedSetting();
    // Shows (ON) or hides (OFF) the player motorcycle's idle and low engine sound objects; OFF also
    // hides the motorcycle camera.
    void BikeEnineMusic_ON();
    void BikeEngineMusic_OFF();
    // Sets the six gameplay buttons active or not (both operations do the same).
    void offBikeControls(bool onOff);
    void offAtvControls(bool onOff);

    // --- facts of this scene
    // The decoded game mode.
    GameMode mode() const { return gameMode; }
    // The heading (degrees about the vertical) the finish object of a track takes when armed.
    static float finishHeading(int trackNumber);

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    void classicSetUp(bool super);
    bool activateTrack(const Levels& record);
    bool createOpponents(const Levels& record, bool super);
    void placeOpponents(bool super);
    void createPlayer(bool super);
    const std::vector<TemplateRef>* playerList(bool super) const;
    void setButtons(bool active);
    void playMusicCue(GameMode forMode);
    GameMode gameMode = GameMode::FreeRide;
    std::string kind;  // "Bike", "Atv" or "" (no kind-specific step runs)
    int laps = 1;
};

}  // namespace ks
