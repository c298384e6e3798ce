#pragma once
// BikeCamera: the gameplay scene's bike-side component. At once the bike's chase camera, the
// relay from the on-screen bike controls to the player's motorcycle, the bike HUD (speed, gear
// letter, tachometer needle, nitro bar), the bike's respawn, and a few keyboard shortcuts.
//
// Its frame step runs after physics and animation (a late frame), in this order: a crash in the
// knockout variant fails the level 2 s later (once), tilt steering, re-binding to the target's
// controller, the keys G R E, the upright-reset cool-down, the HUD, the camera.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/routine.h"
#include "game/vehicles/bike_respawn.h"
#include "game/vehicles/cameras/bike_chase_camera.h"
#include "game/vehicles/player_bike_link.h"

namespace ks {

class Animator;
class Camera;
class LapManager;
class MotorcycleController;
class RigidBody;
class Text;
class UiImage;

// The bike HUD's widgets.
struct BikeUIClass {
    Ref<UiImage> tachometerNeedle;
    Ref<UiImage> barShiftGUI;  // the nitro bar (a filled image)
    Ref<Text> speedText;
    Ref<Text> GearText;
};

class BikeCamera : public Component, public BikeChaseCamera {
public:
    // The first bike camera created in the scene; empty once it is destroyed.
    static Ref<BikeCamera> instance;

    // --- fields, in the game's order (smooth, distance, height, Angle, yVelocity, xVelocity and
    // Switch come from BikeChaseCamera)
    Ref<Animator> upAnim;    // the accelerator button's animator (may be empty)
    Ref<Animator> downAnim;  // the brake button's animator (may be empty)
    bool crash_check = false;
    Ref<SceneObject> target;
    Ref<SceneObject> BikerMan;
    bool acl = false;        // a delayed throttle command is pending
    int currentIndex = 0;    // waypoint of the race respawn
    std::vector<Ref<SceneObject>> cameraSwitchView;
    BikeUIClass BikeUI;
    int gearst = 0;
    float thisAngle = -150;
    float restTime = 0;
    Ref<RigidBody> body;
    Ref<MotorcycleController> bikeScript;
    Ref<LapManager> lap_manager;
    Ref<Component> freeMode;  // the free-ride manager (a FreeModeRespawnSource)
    int tempspeed = 0;
    int PLValue = 0;
    int RandVal = 0;
    float restForce = 500000;  // upward push of the upright reset, newtons for one physics step
    float restLiftSpeed = 3;   // m/s: the most upward speed that push may give the bike
    Ref<SceneObject> gauges;   // the HUD group of the bike gauges: shown while this camera films a bike

    // --- binding
    // Binds to the current target: its controller, body, fixed views and rider; clears crash_check.
    void setTargetAndControls();
    // Follows a new bike (race setup and mission swaps) and binds to it.
    void setTarget(SceneObject* bike);
    // The link to the bound bike's controller.
    const PlayerBikeLink& bike() const { return link; }

    // --- the bike controls (bound to the HUD buttons)
    // 1 accelerates (the accelerator animates), -1 brakes (the brake animates), 0 lets go;
    // cancels a pending delayed throttle.
    void BikeAccelForward(float amount);
    // Delayed throttle: at once in free ride, else 1 s later unless cancelled meanwhile.
    void BikeCheat(float amount);
    // Reverse throttle.
    void BikeAccelBack(float amount);
    // Steering, -1..1.
    void BikeSteer(float amount);
    // Steering back to straight.
    void bikesteerup();
    // The hand brake on or off.
    void BikeHandBrake(bool on);
    // Toggles the nitro flag, whatever the argument.
    void BikeShift(bool ignored);
    // Switches the bike's police lights (a child named "PoliceLights") on, then off, and so on.
    void PoliceLightSwitch();
    // Upright reset with a 2 s cool-down: an upward push, pitch and roll 0, the camera's heading.
    void RestBike();

    // --- respawn, HUD, result
    // Respawns the bike: the stunt checkpoint, the free-ride choice, or the race waypoint.
    void reset();
    // Refreshes the bike HUD (skipped in free ride).
    void ShowBikeUI();
    // Fails the level and cancels this component's pending timed calls.
    void failPanel();

    // --- camera views
    // The free-ride preset (only in free ride).
    void CameraFor_freeMode();
    // The next view: chase, fixed 1..n, chase again.
    void CameraSwitch();
    // The last fixed view (the slow-motion jump view).
    void CameraSwitchAnimStart();
    // Back to the chase view.
    void CameraSwitchAnimEnd();

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onLateFrame() override;
    void onDestroy() override;

private:
    Routine bikeSlowByTime(float amount);
    void adoptSpawnedPlayer();
    bool inFreeMode() const;
    void placeBike(const RespawnPose& pose, bool stopBody);
    void raceRespawn();
    PlayerBikeLink link;
};

}  // namespace ks

