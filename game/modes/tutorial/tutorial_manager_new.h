#pragma once
// TutorialManager_New: the kick lesson of the first race. Once the instruction panel hands over,
// a lone opponent is placed on the road ahead; it waits there until the player comes near, then
// draws up on the player's left and rides alongside. The game stops with the kick instruction on
// screen and the sound paused; the OK press is the kick, which knocks that opponent off, and the
// race goes on as an ordinary one. The lesson runs once per scene, and only where it applies
// (the classic career's level 0, see tutorialApplies). In every racing scene it also sets which
// weapon the HUD offers: the kick in ordinary races, the stick throw in super-hero races.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace ks {

class Animator;
class BikeAnimation;
class PlayersSpawnManager;
class SceneObject;

class TutorialManager_New : public Component {
public:
    // The scene's kick lesson.
    static Ref<TutorialManager_New> instance;

    Ref<SceneObject> objectReference;  // carries the spawn manager
    Ref<SceneObject> myCode;           // carries the player's kick manager
    Ref<SceneObject> player;           // the player's vehicle
    Ref<PlayersSpawnManager> spawnManager;
    Ref<Animator> playerAnimator;      // the player's rider's animator, when it has one
    TemplateRef enemyTemplate;         // the lone opponent ("myEnemy")
    Ref<SceneObject> enemy;            // the created opponent
    Ref<SceneObject> tutorialPanel, okBtnTutorialPanel;  // the kick instruction and its OK button
    Ref<SceneObject> kickBtn, kickImg;  // the kick buttons and their picture
    Ref<SceneObject> stickIndicator;    // the stick-throw indicator of the super-hero races
    Ref<SceneObject> tutorialCollider;  // shown while the lesson runs (optional scene dressing)
    Ref<SceneObject> instantiateEnemy;  // where the opponent waits (tag "InstantiateEnemy"); ahead of the player when absent
    Ref<SceneObject> moveTowards;       // tag "MoveTowards" (unused by the ride-alongside)
    float speed = 12;          // m/s the opponent closes in faster than the player rides
    float waitTimeEnemy = 18;  // m: how near the player comes before the opponent rides to it
    bool updateEnemyPos = false;  // the opponent rides to and along the player
    bool showTutorial = true;     // the kick instruction has not been shown yet
    Ref<BikeAnimation> enemyBikeAnim;
    bool isTutorial = false;      // the lesson runs on this level
    Vec3 waitOffset{-2.2f, 0, 35};  // where the opponent waits, in the player's frame
    Vec3 besideOffset{-2.0f, 0, 0.2f};  // where it rides alongside, in the player's frame
    float alongsideTime = 0.6f;   // s alongside before the instruction shows
    float autopilotReadTime = 1;  // real seconds the autopilot reads the instruction
    float hideDelay = 0.7f;       // s from the kick until the fallen opponent is taken away

    // --- the lesson's steps
    // Starts the lesson (the instruction panel's hand-over); once per scene, and only where it applies.
    void TutorialStartFun();
    // Takes the player and the placement (0.3 s into the lesson).
    void GettingReference();
    // Places the lone opponent (0.3 s later).
    void SpawnEnemy();
    // Stops the game on the kick instruction; once per scene.
    void ShowTutorial();
    // OK: the kick to the left, the opponent knocked off, the race goes on.
    void HideTutorial();
    // The lesson's kick landed: the opponent falls.
    void GiveDamage();
    // Sets the game's time scale.
    void TimeScaleSpeed(float scale);
    // Does nothing (kept for scenes that bind it).
    void StopTime() {}
    // Takes the fallen opponent away.
    void HideEnemy();

    // --- state
    // True once the lesson was started in this scene.
    bool started() const { return lessonStarted; }
    // True while the kick instruction holds the game.
    bool instructionShowing() const { return instructionShown; }

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

private:
    SceneObject* playerVehicle() const;
    void rideAlongside(SceneObject& opponent, SceneObject& vehicle);
    bool lessonStarted = false;
    bool instructionShown = false;
    bool spawned = false;
    bool lessonKick = false;  // the instruction's OK threw the kick
    double alongsideFor = 0;
    double instructionFor = 0;
};

}  // namespace ks
