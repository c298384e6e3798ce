#pragma once
// AdventureManager: runs one level of the side-on adventure course: shows the selected level,
// puts the chosen vehicle at its start, counts lives across crashes ("AM_Lives"), respawns at
// the last checkpoint, measures air time and flips, pays the finish and drives the pause and
// result panels. The drive buttons always reach the bike being ridden now.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace ks {

class AudioSource;
class Text;
class UiImage;

// How a crashed rider gets going again.
enum class AdventureRecovery { Reload, Checkpoint };

class AdventureManager : public Component {
public:
    static Ref<AdventureManager> instance;

    // --- scene references
    Ref<SceneObject> Bike;  // the vehicle being ridden
    Ref<SceneObject> PlayerSpawnPoint;
    std::vector<Ref<SceneObject>> AdventureLevels;
    // Levels kept as templates instead (only the one played is created, under `levelsParent`);
    // used when `AdventureLevels` is empty.
    std::vector<TemplateRef> levelTemplates;
    Ref<SceneObject> levelsParent;
    Ref<SceneObject> LevelFailPanel, LevelCompletePanel, PausePanel;
    Ref<Text> LevelText, FlipsText, AirTimeText, RewardText, AirTime_text_gamePlay;
    Ref<SceneObject> three_two_one;
    std::vector<AssetRef> sound_on_off, Music_ON_Off;  // element 0 on, 1 off
    Ref<UiImage> soundBtn, musicbtn;
    Ref<SceneObject> FlipImage, DoubleCashButton, Cash_Animator, FireWorks;
    std::vector<Ref<SceneObject>> Helmets, Cross;
    Ref<AudioSource> BikeSounds;
    // The vehicle templates, indexed by the stored vehicle index.
    std::vector<TemplateRef> bikes, atv_QuadBikes;

    // --- run state
    int currentLevel = 0, levelNumber = 0, currentBike = 0;
    bool canShowFailPanel = false, canShowCompletePanel = false, isLevelCompleted = false;
    int Flipscount = 0;
    float AirTime = 0, AirTime_GamePlay = 0;
    int rewardCoins = 0;
    int lives = 3;
    bool Can_Respawn = false;  // this crash has been handled

    // --- drive buttons (press true, release false)
    void AccDown(bool use);
    void BrakeDown(bool use);
    void RightDown(bool use);
    void lefttDown(bool use);

    // --- panel buttons
    void pasuseActive();
    void pasuseDeActive();
    void musicButton();
    void Sound_button();
    void RestartGame();
    void continueGame();
    void HomeButton();
    void HomeButtonPause();
    void LevelMap();
    void mode_selection();
    void doubleCashFuntionality();

    // --- timed
    void End_321_fun();
    void LaodActiveScene();
    void ShowLevelFail_AM();
    void ShowLevelComplete_AM();
    void AfterDoubleAds();
    void flipImageoff();
    // The crash's recovery, 2 s after it was counted.
    void respawnAfterCrash();

    // --- from the motorcycle
    // A flip was counted: one more, and the notice for a second.
    void flipCounted();
    // Starts the one recovery of the current crash (later requests for it do nothing); false
    // when none may start now (no crash counted, no life left, a panel is up).
    bool recoverAfterCrash(AdventureRecovery how);

    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

private:
    SceneObject* spawnVehicle(const Vec3& position);
    SceneObject* showLevel();
    AudioSource* engineSound() const;
    void showLives();
    void stepCrash();
    void stepFinish();
    void stepAirTime(float dt);
    void leaveTo(const char* scene);
    void reportOutcome(const char* outcome);
    // The drive buttons held now: a fresh bike takes them over.
    bool accHeld = false, brakeHeld = false, leftHeld = false, rightHeld = false;
    bool recoveryAllowed = false, recovering = false;
    bool doubleRequested = false, doubled = false;
    bool musicOn = true, soundOn = true;
    bool leaving = false;
};

}  // namespace ks
