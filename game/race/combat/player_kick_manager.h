#pragma once
// PlayerKickManager: the player's kicks. A kick to a side plays the rider's kick to that side;
// at the kick's hit moment (DamageNew) the opponent stored for that side, if any, is knocked off
// and the slot cleared. The HUD's kick buttons, the keys Z and X and the pad's LB and B kick
// left and right; on autopilot the player kicks an opponent that rides alongside. Kicks are a
// motorcycle's: on a quad bike, in stunt and in free ride the manager does nothing.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class Animator;
class SceneObject;
class PlayersSpawnManager;

class PlayerKickManager : public Component {
public:
    // The scene's kick manager.
    static Ref<PlayerKickManager> instance;

    Ref<SceneObject> player;          // the rider object of the player's vehicle
    Ref<Animator> playerAnimator;     // the rider's animator, when it has one
    Ref<SceneObject> enemy;           // the opponent group (tag "Enemy")
    Ref<SceneObject> objectReference;  // the object carrying the PlayersSpawnManager
    Ref<PlayersSpawnManager> spawnManager;
    float kickLength = 0.6f;          // s a kick lasts; a second press within it does nothing
    float hitMoment = 0.25f;          // s from the start of a kick to its hit
    float autoKickPause = 6;          // s the autopilot waits between two kicks

    // --- kicks
    // The kick button: kicks to the side of the last opponent that came alongside.
    void OnClickKickPlayer();
    // Kicks to the left or to the right whoever rides there.
    void KickLeft();
    void KickRight();
    // Kicks to the side; false when no kick started (not allowed here, a kick still playing,
    // the rider down).
    bool kick(bool right);
    // The hit (DamageNew calls it at the kick's hit moment): the tutorial is told, and the opponent
    // stored for the kicked side is knocked off.
    void EnemyDamage();
    // Collects the player, its rider and the opponent group (1 s after the start).
    void GettingReferences();
    // Takes the rider the rider picker shows, and its animator.
    void setRider(SceneObject* rider);

    // --- state
    // True while a kick plays (from the press to the end of its swing).
    bool kicking() const;
    // True when kicks do anything in this scene and with this vehicle.
    bool kicksAllowed() const;

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

private:
    void readKeys();
    void autopilotKick();
    SceneObject* playerVehicle() const;
    double kickStarted = -1e9;
    double lastAutoKick = -1e9;
};

}  // namespace ks
