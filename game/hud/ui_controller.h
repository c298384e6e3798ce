#pragma once
// UIController: the gameplay scene's HUD controller. It owns the on-screen state that is not race
// logic: the exclusive panel slots, the music, sound and control-scheme toggles, pause and resume,
// the buttons that leave the race, the stick throw, the mission countdown, and the result panels'
// unlock, reward doubling and navigation. Buttons reach it through `btnEvents(name)` or through
// the operations bound in the scene. It holds every registered field and operation; the pause
// and toggles, the mission clock and the result panels are parts of their own that work on it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "game/hud/mission_clock.h"
#include "game/hud/pause_and_toggles.h"
#include "game/hud/result_panels.h"

namespace ks {

class SceneObject;
class UiImage;
class Button;
class Text;
class TrackManager;

class UIController : public Component {
public:
    // The scene's HUD controller; empty once it is destroyed with its scene.
    static Ref<UIController> instance;

    // --- panels and in-race widgets (scene data)
    std::vector<Ref<SceneObject>> panels;
    std::vector<Ref<SceneObject>> gameplay_panels;
    std::vector<Ref<SceneObject>> checkpoint_text;
    // Hidden while the pause panel, the mission objective box or a mission result is up.
    Ref<SceneObject> adsCall321Panel;
    Ref<SceneObject> tapToContinuePanel;
    // The free-mode minimap, hidden while paused.
    Ref<SceneObject> miniMapNew;
    Ref<TrackManager> trackManagerRef;
    // The mud overlay (its first child is the splash) and the road-sign image with its three signs.
    Ref<SceneObject> Dirt_Effect;
    Ref<UiImage> directionalImage;
    AssetRef leftTurn, rightTurn, BumpyRoad;

    // --- toggle faces: element [stored value] for music and sound, [0] button / [1] tilt for controls
    std::vector<AssetRef> music_on_off, music_on_off_pressed, sound_on_off, sound_on_off_pressed;
    std::vector<AssetRef> controllers, controllers_pressed;
    Ref<UiImage> music_image, sound_image, button_image, tilt_image;
    Ref<Button> music_btn, sound_btn;
    Ref<SceneObject> butnImageSelected, tiltImageSelected;
    // Optional labels that spell the music and sound state out ("ON" / "OFF").
    Ref<SceneObject> music_state_text, sound_state_text;

    // --- store pages opened by the rate and other-game buttons (configuration)
    std::string rateUsUrl, newGameUrl;

    // --- stick throw of the super-hero races
    Ref<SceneObject> stick;
    Ref<SceneObject> stick_image;
    float timer = 0;
    int attack_counter = 0;

    // --- free-mode mission labels (floating over the mission points, turned to the camera) and countdown
    Ref<SceneObject> missionLabel1, missionLabel2, missionLabel3, missionLabel4, missionLabel5, missionLabel6,
        missionLabel7, missionLabel8, missionLabel9, missionLabel10, missionLabel11, missionLabel12;
    bool hasTimerCurrent = false;
    bool timerStart = false;
    float timeRemaining = 0;

    // --- result panels
    Ref<SceneObject> levelComplete, levelCompleteStuntMode;
    Ref<SceneObject> double_reward_btn, double_reward_StuntMode_buton, double_reward_btn_multiPlayer;
    Ref<SceneObject> StuntModeRewardText, stuntLevelNumberComplete;
    Ref<SceneObject> RacingMode_Cash_ANIM, StuntMode_Cash_ANIM;
    std::vector<std::string> reward_objective;
    Ref<SceneObject> reward_text;  // its parent object is the notice box
    Ref<SceneObject> RevivePanel, missionFailed;
    Ref<SceneObject> RemaningLivesText, LifeDeductionText;
    // The race reward just credited (written by the race result); doubling adds it once more.
    int double_reward_value = 0;
    // The stunt reward just credited (written by the stunt result).
    int doublereward = 0;
    // True only between a double-reward request and its payment.
    bool double_reward = false;
    // A rewarded video is loaded (kept by the ad callbacks).
    bool is_available = false;

    // --- panels
    // Shows panel slot k and hides every other slot; k = -1 (or any slot that does not exist) hides all.
    void activatingPanels(int k);
    // Hides every in-race widget of gameplay_panels (a result is about to be shown).
    void GamePlayPanels();
    // Hides `panel` and shows slot 0; a panel named "RewardVideo" also restores normal time.
    void ClosePanel(SceneObject* panel);

    // --- named buttons
    // Runs the HUD button called `name` ("pause", "resume", "retry", "home", ...); others do nothing.
    void btnEvents(const std::string& name);

    // --- stored choices applied to widgets and audio
    // Shows the "music" choice on its button and mutes the music cues when it is non-zero.
    void musicSetting();
    // Shows the "sound" choice on its button and mutes the sounds when it is non-zero.
    void soundSetting();
    // Shows the driving canvas and the pause markers of the stored "controls" choice.
    void controlSetting();

    // --- race counters and clocks
    // Writes `count` as decimal text into checkpoint display `index`; an unknown index is skipped.
    void CheckPointsUpdate(int index, int count);
    // Shows `seconds` (plus one) as "mm:ss:fff" on the timer of the current mission's HUD.
    void DisplayTime(float seconds);
    // Hands the race back from the intro (the skip button).
    void SkipIntroButton();

    // --- stick throw
    // Shows child k of stick_image and hides the others; a k past the last child shows the last.
    void activatingStick(int k);
    // The attack button: fires the rider's throw animation once 8 s have passed (not while held,
    // not while a stick is still in the air, not before GO); the throw follows at the swing's
    // release moment.
    void stickEvent(bool attack);
    // The animation's release moment: throws the stick from the player's holder point.
    void StickEventThrow();
    // Makes the thrown stick kinematic again and hides it.
    void resetStick();

    // --- result panels
    // The unlock for the level just won, applied only while the level-complete panel is shown.
    void OnLevelComplete();
    // Asks for a rewarded video that doubles the race or stunt reward.
    void showDoubleRewardedVideo();
    // Pays the doubled race or stunt reward (the video's completion action).
    void GiveReward();
    // Asks for a rewarded video that doubles the multiplayer win reward.
    void MultiPlayer_showDoubleRewardedVideo();
    // Pays the doubled multiplayer reward (the video's completion action).
    void MultiPLayer_reward();
    // Sets the feature flag of notice `index` (0 "TrackUnlock", 1 "ModeUnlock", 2 "VehicleUpgrade")
    // once and shows its notice for 4 s; nothing when the flag is already set.
    void RewardDialogue(int index);
    // Hides the reward notice box (the timed end of RewardDialogue).
    void hideRewardNotice();
    // Stunt result retry.
    void RestartBtnFun();
    // Stunt result next level.
    void NextBtnFun();
    // The next race after a multiplayer race.
    void NextRace_button();
    // Leaves for the mode-selection menu with the menu music.
    void gotoModeSelection();
    // Revive declined: the mission-failed panel replaces the revive offer.
    void noWatchAd();
    // Hides the mission-failed panel and puts the player back at the mission's restart point.
    void restartBtnOfCurrentMission();
    // The revive panel's watch button in the mission variant (the stunt flow handles its own).
    void yesWatchAdToRevive() {}

    // --- ad wrapper callbacks (the network's rewarded-video events, taken on the next frame)
    // A rewarded video finished loading.
    void onRewardedVideoLoad();
    // A rewarded video failed to load.
    void onRewardedVideoFail();
    // A rewarded video could not be shown: the "Video Not Available" slot.
    void onRewardedVideoFailToShow();
    // A rewarded video was watched: throws refilled, slot 0, normal time.
    void onRewardedVideoComplete();

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

private:
    friend class PauseAndToggles;
    friend class MissionClock;
    friend class ResultPanels;

    // Button steps shared by several buttons.
    void retry();
    void leaveTo(const char* scene, bool withInterstitial);
    void continueToNextLevel();
    void openStorePage(const std::string& address);
    SceneObject* playerStickHolder() const;
    // Left Control, the pad's D-pad up and, on autopilot, a standing rider straight ahead.
    void readStickControls();
    void autopilotThrow(SceneObject& player);

    // One stick at a time: from the attack until the thrown stick is put away.
    bool throwPending = false;
    bool stickFlying = false;
    double lastAutoThrow = -1e9;

    void listenToRewardedVideos();
    void takeRewardedVideoEvents();

    PauseAndToggles pauseAndToggles;
    MissionClock missionClock;
    ResultPanels resultPanels;
    // Rewarded-video events raised on the network's thread for the next frame step.
    struct AdMailbox;
    std::shared_ptr<AdMailbox> adMailbox;
    uint64_t adListener = 0;
};

}  // namespace ks
