#pragma once
// PlayersSpawnManager: the entry of every gameplay scene. It reads the stored choices, decides
// the game mode, turns on the track, creates the player's vehicle and the opponent group from
// templates, applies the upgrades, sets the opponents' strength, arms the finish line and
// enables the race start and the HUD. It keeps every registered field and operation and hands
// the building to the set-up of the decoded mode (ranked races, the race against one opponent,
// stunt, free ride); it offers the small operations HUD buttons and track triggers call.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/routine.h"
#include "game/foundation/game_mode.h"
#include "game/race/setup/free_ride_set_up.h"
#include "game/race/setup/one_opponent_race_set_up.h"
#include "game/race/setup/ranked_race_set_up.h"
#include "game/race/setup/stunt_set_up.h"

namespace ks {

class SceneObject;
class LevelManager;
class TrackManager;
class UIManager;
class LapManager;
class PositionManager;
class StuntModeTrackManager;
class MiniMapWidget;
class AudioSource;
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
    Ref<StuntModeTrackManager> stuntModeTrackManager;
    Ref<Component> bike_controller;  // the player's vehicle controller
    Ref<Component> quad_controller;  // the quad bike's car controller
    Ref<Component> bikeAnim;         // the rider animation of the player's vehicle
    int spawnedOpponentCount = 0;  // opponents under way (3 from three seconds after the start)
    int freeRideMission = 0;       // the "Missions" value read in free ride
    std::vector<float> enginearr, brakearr, forwardspeedarr;
    std::vector<Ref<AudioSource>> audio_source, audio_source1;  // the player's; the opponent's musicSetting last read
    // --- minimaps
    bool isMiniMapOn = false;  // the free-ride minimap is on
    Ref<SceneObject> minimap;  // the racing minimap (its widget or camera script follows the player)
    Ref<SceneObject> miniMapNew, miniMapParent;
    Ref<MiniMapWidget> miniMapRef;  // the free-ride minimap widget
    // --- scenery and buttons
    Ref<SceneObject> MainEnvironment, MultiPlayerEnvironment, Nos_button, ResetButton;
    std::vector<Ref<SceneObject>> ObjectsToDisalbeOnStuntMode, ObjectsToDisalbeOnClassicMode, GameplayButtons;
    int lives = 2;  // quad-bike stunt lives: 3 when a rewarded video is available at the start
    // --- free ride and missions
    Ref<Component> freeMode;  // the free-ride manager (a FreeRideStartPoints)
    Ref<Component> forTransportObj, missionTransportUIRef;
    Ref<SceneObject> callPanel;   // the mission call panel (it reads the player from `instance`)
    Ref<SceneObject> atvTrolley;  // the cargo-trolley quad bike while it exists
    int freeModeRandomSpawnPointVal = 0;  // a second drawn free-ride start point, kept for the ride
    int freeRideVehicleIndex = 0;  // the "currentPlayer" value read in free ride
    int freeRideStartIndex = 0;    // the drawn free-ride start point
    Vec3 ringPoint{0};             // the point handed to the ring routine
    // --- the race against one opponent
    // The lone opponent's pace: a motorcycle rides (a draw in [speedmin, speedmax]) / 3.5 plus
    // 0..2 m/s, a quad bike a draw in [speedminATV, speedmaxATV] m/s.
    float speedmin = 110, speedmax = 134, speedminATV = 25, speedmaxATV = 32;
    std::vector<TemplateRef> Super_AI_Multiplayer, super_AI_MultiplayerQuadBike, AI_Multiplayer,
        AI_MultiplayerQuadBike;
    Ref<SceneObject> AI_MultiPlayer_POS, Player_MultiPLayer_POS;
    Ref<SceneObject> MultiPlayer_Opponent;

    // --- set-up steps (the start runs them; tests call them directly)
    // Places the opponents on slots k + 1 and creates the player on slot 0 (classic).
    void spawnBikers();
    // Places the opponents on slots k and creates the player on slot n, behind them (super).
    void Super_spawnBikers();
    // Draws every opponent's strength (0.5 s after the start).
    void level_AISetting();
    // Sets `spawnedOpponentCount` to 3 and re-reads the track's waypoint container (3 s after the start).
    void RespawnEnimies();
    // Turns the finish object to the track's heading and tags it "Finish" (25 s after the player
    // was created); shows the first spawnedOpponentCount + 1 rows of the result panels' position lists.
    void activeFinishPoint();
    // Deactivates the current track's root object.
    void offCurrentTrack();
    // Deactivates every track root (the one-opponent race rides its own scenery).
    void offAllTracks();

    // --- the race against one opponent
    // Creates the player at its start point from the roster "MultiPlayerChar" picks.
    void spawnBikerFunc();
    // Creates the single opponent (0.3 s after the start): the last one again on a repeat race,
    // else a random one; it waits at its start point until released.
    void MultiPlayer_AI_Setting();
    // Releases the single opponent at the start signal with its drawn speed.
    void AI_MultiPLayerSpeedSetting();

    // --- stunt
    // Hides the objects the stunt levels do without (0.7 s after the start).
    void DisableObjectsOnStuntMode();
    // Recreates the player at its stunt checkpoint (the level's start point before the first one)
    // and points the camera of the kind at it.
    void StuntModeRespawn();

    // --- quad bike and cargo trolley
    // Swaps the player's vehicle for the cargo-trolley quad bike at the transport area.
    void onATVWithTrolley();
    // Puts the trolley quad bike away and brings the player's own vehicle back.
    void offAtvWithTrolley();
    // Asks the quad bike's reset component to put it back on its wheels.
    void resetATVQuadBike();
    // Puts the quad bike on the last reset point, or upright where it is when there is none.
    void resetQuadBikeToLastPoint();

    // --- nitro and air control buttons
    // The nitro button pressed (with true): nitro particles and the nitro flag follow `onOff`.
    void pointerDOwn(bool onOff);
    // The nitro button released (with false): particles stop and the nitro flag follows `onOff`.
    void pointerUp(bool onOff);
    // Gives the quad bike's car controller full boost.
    void triggerNitro();
    // Sets the air-control lean input (-1, 0 or 1).
    void CarRotater(int rotate);

    // --- ring crossing and sound
    // Stores the point object's position in ringPoint and starts the ring routine (an empty point
    // is skipped).
    void setPositionInOutRing(SceneObject* point);
    // Plays "RoundAnimMain" on the player vehicle and starts the ring routine, which gives the
    // gameplay buttons back 7.2 s later.
    void playRoundAnim();
    // Mutes the player's audio sources when "sound" = 1, unmutes them when it is 0.
    void playerMusicSetting();
    // The same for opponent `index` of the group.
    void musicSetting(int index);
    // Shows (ON) or hides (OFF) the player motorcycle's idle and low engine sound objects; OFF also
    // hides the motorcycle camera.
    void BikeEnineMusic_ON();
    void BikeEngineMusic_OFF();
    // Sets the six gameplay buttons active or not (both operations do the same).
    void offBikeControls(bool onOff);
    void offAtvControls(bool onOff);

    // --- facts of this scene
    // The scene's decoded game mode (the one sceneMode gives every part of the scene).
    GameMode mode() const { return gameMode; }
    // The heading (degrees about the vertical) the finish object of a track takes when armed.
    static float finishHeading(int trackNumber);

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    friend class RankedRaceSetUp;
    friend class OneOpponentRaceSetUp;
    friend class StuntSetUp;
    friend class FreeRideSetUp;

    // The set-up that builds a scene of `forMode`.
    ModeSetUp& setUpOf(GameMode forMode);

    // --- steps the set-ups share
    // At creation: the test switches, the vehicle kind's cameras and controls, the free-ride map
    // panel, the shared scenery and the early music cue.
    void prepareScene();
    SceneObject* createPlayerAt(const std::vector<TemplateRef>& list, int index, const std::string& key,
                                const Vec3& position, const Quat& rotation);
    void pointCamerasAt(SceneObject& vehicle, bool withLapSource);
    void followOnRacingMinimap(SceneObject& vehicle);
    void showDriveControls(bool bike);
    void muteSources(SceneObject& racer);
    const std::vector<TemplateRef>* playerList(bool super) const;
    void setButtons(bool active);
    void playMusicCue(GameMode forMode);

    void setNitro(bool on, bool particles);
    Routine ringRoutine();

    RankedRaceSetUp rankedRace;
    OneOpponentRaceSetUp oneOpponentRace;
    StuntSetUp stunt;
    FreeRideSetUp freeRide;
    Ref<SceneObject> playerBeforeTrolley;  // the vehicle the trolley swap hid
    GameMode gameMode = GameMode::FreeRide;
    std::string kind;  // "Bike", "Atv" or "" (no kind-specific step runs)
    int laps = 1;
};

}  // namespace ks
