/*
 * Each late frame finds the player's motorcycle, binds to its controller through link, feeds it
 * input, refreshes the HUD and hands a filled subject to the chase camera base class. Buttons and
 * other components come in through the registered ops, many of which just pass a value to link.
 * Controls, HUD, respawn and camera all depend on target or on the link bound to it, so a new bike
 * should arrive through setTarget. Two delayed actions, the slow throttle and the knockout
 * failure, are governed by the flags acl and crash_check.
 */
#include "game/vehicles/bike_camera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/runner_context.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/input/input.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/vehicles/motorcycle_controller.h"
#include "game/foundation/game_mode.h"
#include "game/foundation/settings_keys.h"
#include "game/race/direction_controller.h"
#include "game/race/lap_manager.h"
#include "game/race/players_spawn_manager.h"
#include "game/vehicles/bike_hud_rules.h"

KS_RECORD(ks::BikeUIClass) {
    r.field("tachometerNeedle", &ks::BikeUIClass::tachometerNeedle)
        .field("barShiftGUI", &ks::BikeUIClass::barShiftGUI)
        .field("speedText", &ks::BikeUIClass::speedText)
        .field("GearText", &ks::BikeUIClass::GearText);
}

namespace ks {

Ref<BikeCamera> BikeCamera::instance;

KS_REGISTER_COMPONENT(BikeCamera) {
    type.field("upAnim", &BikeCamera::upAnim)
        .field("downAnim", &BikeCamera::downAnim)
        .field("crash_check", &BikeCamera::crash_check)
        .field("target", &BikeCamera::target)
        .field("BikerMan", &BikeCamera::BikerMan)
        .field("smooth", &BikeCamera::smooth)
        .field("distance", &BikeCamera::distance)
        .field("height", &BikeCamera::height)
        .field("Angle", &BikeCamera::Angle)
        .field("currentIndex", &BikeCamera::currentIndex)
        .field("cameraSwitchView", &BikeCamera::cameraSwitchView)
        .field("BikeUI", &BikeCamera::BikeUI)
        .field("Switch", &BikeCamera::Switch)
        .field("thisAngle", &BikeCamera::thisAngle)
        .field("lap_manager", &BikeCamera::lap_manager)
        .field("freeMode", &BikeCamera::freeMode)
        .field("restForce", &BikeCamera::restForce)
        .field("restLiftSpeed", &BikeCamera::restLiftSpeed)
        .field("gauges", &BikeCamera::gauges)
        .op("setTargetAndControls", &BikeCamera::setTargetAndControls)
        .op("BikeAccelForward", &BikeCamera::BikeAccelForward)
        .op("BikeCheat", &BikeCamera::BikeCheat)
        .op("BikeAccelBack", &BikeCamera::BikeAccelBack)
        .op("BikeSteer", &BikeCamera::BikeSteer)
        .op("bikesteerup", &BikeCamera::bikesteerup)
        .op("BikeHandBrake", &BikeCamera::BikeHandBrake)
        .op("BikeShift", &BikeCamera::BikeShift)
        .op("PoliceLightSwitch", &BikeCamera::PoliceLightSwitch)
        .op("RestBike", &BikeCamera::RestBike)
        .op("reset", &BikeCamera::reset)
        .op("ShowBikeUI", &BikeCamera::ShowBikeUI)
        .op("failPanel", &BikeCamera::failPanel)
        .op("CameraFor_freeMode", &BikeCamera::CameraFor_freeMode)
        .op("CameraSwitch", &BikeCamera::CameraSwitch)
        .op("CameraSwitchAnimStart", &BikeCamera::CameraSwitchAnimStart)
        .op("CameraSwitchAnimEnd", &BikeCamera::CameraSwitchAnimEnd);
}

void BikeCamera::onCreate() {
    // A later camera does not replace the first while that one is still registered.
    if (!instance) instance = this;
}

void BikeCamera::onDestroy() {
    // Only the registered camera clears the reference, so destroying another one leaves it intact.
    if (instance.get() == this) instance = nullptr;
}

void BikeCamera::onEnable() {
    acl = false;
    // The target may still be empty here; adoptSpawnedPlayer then binds in a later frame.
    if (engine().store().getString(keys::vehicleSelection) == vehicle_kind::Bike) setTargetAndControls();
    if (gauges) gauges->setActive(!inFreeMode());
}

void BikeCamera::onDisable() {
    if (gauges) gauges->setActive(false);
}

bool BikeCamera::inFreeMode() const { return sceneMode(engine()).is(GameMode::FreeRide); }

// --- binding

void BikeCamera::setTargetAndControls() {
    // The bind must come first, because the controller, body, views and rider below are all read
    // from the link.
    link.bind(target.get());
    bikeScript = link.motorcycle();
    body = link.body();
    cameraSwitchView = link.switchViews();
    BikerMan = target ? link.rider() : nullptr;
    // A fresh binding re-arms the knockout check, so a crash of the new bike can fail the level
    // again.
    crash_check = false;
}

void BikeCamera::setTarget(SceneObject* bike) {
    // Compared before target is overwritten; setting the same bike again rebinds without snapping
    // the camera.
    if (target.get() != bike) snapBehindBike();
    target = bike;
    setTargetAndControls();
}

void BikeCamera::adoptSpawnedPlayer() {
    // Race setup creates the player after this camera was enabled; follow it once it exists.
    if (target) return;
    if (engine().store().getString(keys::vehicleSelection) != vehicle_kind::Bike) return;
    PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get();
    if (spawn && spawn->player) setTarget(spawn->player.get());
}

// --- controls

void BikeCamera::BikeAccelForward(float amount) {
    // The comparisons are exact: 0.5 still reaches the throttle below but changes no animation.
    // Releasing with 0 clears only the brake flag; the "Race" flag is cleared by BikeCheat(0).
    if (amount == 1) {
        if (upAnim) upAnim->setBool("Race", true);
    } else if (amount == -1) {
        if (downAnim) downAnim->setBool("brake", true);
    } else if (amount == 0) {
        if (downAnim) downAnim->setBool("brake", false);
    }
    if (link.bound()) link.setThrottle(amount);
    // A delayed throttle still waiting in bikeSlowByTime finds this flag false and is dropped.
    acl = false;
}

void BikeCamera::BikeCheat(float amount) {
    if (!object().activeInHierarchy()) return;
    if (inFreeMode()) {
        if (link.bound()) link.setThrottle(amount);
        acl = false;
    } else {
        // The flag must be up before the routine tests it. If BikeCheat(0) is called and
        // BikeAccelForward(1) follows 0.4 s later, the 0 is discarded when the second is over and
        // the bike keeps accelerating.
        acl = true;
        startRoutine(bikeSlowByTime(amount));
    }
    if (amount == 0 && upAnim) upAnim->setBool("Race", false);
}

Routine BikeCamera::bikeSlowByTime(float amount) {
    co_await seconds(1.0);
    // The link is tested again after the wait, since the bike may have been unbound meanwhile.
    if (acl && link.bound()) link.setThrottle(amount);
}

void BikeCamera::BikeAccelBack(float amount) { link.setReverseThrottle(amount); }

void BikeCamera::BikeSteer(float amount) { link.setSteering(amount); }

void BikeCamera::bikesteerup() { link.setSteering(0); }

void BikeCamera::BikeHandBrake(bool on) { link.setBrake(on); }

void BikeCamera::BikeShift(bool) { link.setNitro(!link.nitro()); }

void BikeCamera::PoliceLightSwitch() {
    SceneObject* lights = target ? target->findChild("PoliceLights") : nullptr;
    if (!lights) return;
    // PLValue flips between 0 and 1 and belongs to the camera, so it carries over when the target
    // changes.
    PLValue = PLValue == 0 ? 1 : 0;
    lights->setActive(PLValue == 1);
}

void BikeCamera::RestBike() {
    // Any remaining cool-down refuses the call; onLateFrame counts it down to exactly 0.
    if (restTime != 0 || !target) return;
    if (RigidBody* rigid = link.body()) {
        // The push is meant to lift the bike clear of the ground, not launch it: on a 220 kg bike
        // 500 kN for one step would be 38 m/s upwards, so the lift it gives is capped.
        const float step = static_cast<float>(engine().time().fixedStep());
        // Force times step over mass is the speed the push would add. VelocityChange ignores mass,
        // so the division happens here; a body without mass gets no lift.
        const float lift = rigid->mass() > 0 ? restForce * step / rigid->mass() : 0;
        rigid->addForce(Vec3(0, std::min(lift, restLiftSpeed), 0), ForceMode::VelocityChange);
    }
    // The heading comes from the camera, not the bike, so a bike lying crosswise ends up facing
    // where the player looks.
    const float yaw = transform().eulerAngles().y;
    target->transform().setRotation(quatFromEuler(Vec3(0, yaw, 0)));
    restTime = 2;
}

// --- respawn

void BikeCamera::placeBike(const RespawnPose& pose, bool stopBody) {
    if (!target) return;
    if (stopBody)
        if (RigidBody* rigid = link.body()) {
            // Kinematic and back discards the velocity the bike fell with.
            rigid->setKinematic(true);
            rigid->setKinematic(false);
        }
    // Pitch and heading of the pose are kept and roll is dropped, so the bike stands upright even
    // at a tilted respawn point.
    const Vec3 euler = eulerFromQuat(pose.rotation);
    target->transform().setPositionAndRotation(pose.position, quatFromEuler(Vec3(euler.x, euler.y, 0)));
}

void BikeCamera::reset() {
    if (!target) return;
    // Asked for before the bike moves, and also on the paths below that return without moving it.
    snapBehindBike();
    const bool free = inFreeMode();
    if (sceneMode(engine()).is(GameMode::Stunt) && !free) {
        const RespawnCheckpoint* checkpoint = nullptr;
        // The checkpoint is an interface found by a cast on each component, and the first match
        // wins. A failed cast assigns null, so the pointer is null after the loop when nothing
        // matches.
        for (Component* c : target->allComponents())
            if ((checkpoint = dynamic_cast<const RespawnCheckpoint*>(c))) break;
        const std::optional<RespawnPose> pose = checkpoint ? checkpoint->checkPointPosition() : std::nullopt;
        if (!pose) {
            Log::warning("BikeCamera: no stunt checkpoint to respawn at");
            return;
        }
        placeBike(*pose, true);
        return;
    }
    if (free) {
        FreeModeRespawnChoice choice;
        // If freeMode is empty or is no respawn source, these choices keep their defaults and the
        // bike's own checkpoint can still be filled in below.
        if (const auto* source = dynamic_cast<const FreeModeRespawnSource*>(freeMode.get())) {
            choice.uphillRunning = source->uphillChallengeRunning();
            choice.uphillPoint = source->uphillSpawnPoint();
            choice.downhillRunning = source->downhillChallengeRunning();
            choice.downhillPoint = source->downhillSpawnPoint();
            // The choice holds the address of the list, so it must not outlive this block's use of
            // the source.
            choice.spawnPoints = &source->playerSpawnPoints();
        }
        for (Component* c : target->allComponents())
            if (const auto* checkpoint = dynamic_cast<const RespawnCheckpoint*>(c)) {
                choice.checkpoint = checkpoint->checkPointPosition();
                break;
            }
        // With no pose to offer, the bike stays where it is.
        if (const std::optional<RespawnPose> pose = pickFreeModeRespawn(choice, engine().random(), RandVal))
            placeBike(*pose, true);
        return;
    }
    raceRespawn();
}

void BikeCamera::raceRespawn() {
    const DirectionController* direction = target->getComponent<DirectionController>();
    if (!direction) {
        Log::warning("BikeCamera: the player has no DirectionController; no race respawn");
        return;
    }
    // The index is copied from the player's direction tracking on every race respawn, so a value
    // set in the scene is overwritten.
    currentIndex = direction->currWaypointIndex;
    const auto& waypoints = direction->waypoints;
    // With 12 waypoints, indices 0 to 11 pass; -1 and 12 are logged and the bike is not moved.
    if (currentIndex < 0 || static_cast<size_t>(currentIndex) >= waypoints.size()) {
        Log::warning("BikeCamera: waypoint " + std::to_string(currentIndex) + " is outside the " +
                     std::to_string(waypoints.size()) + " waypoints; no race respawn");
        return;
    }
    const SceneObject* point = waypoints[static_cast<size_t>(currentIndex)].get();
    if (!point) {
        Log::warning("BikeCamera: waypoint " + std::to_string(currentIndex) + " is gone; no race respawn");
        return;
    }
    // Takes the waypoint's full rotation, roll included, unlike placeBike.
    target->transform().setPositionAndRotation(point->transform().position(), point->transform().rotation());
}

// --- HUD and result

void BikeCamera::ShowBikeUI() {
    if (inFreeMode() || !link.bound()) return;
    const float speed = link.speedKmh();
    // Converting NaN or infinity to int is undefined, so such a speed shows as 0. The fraction is
    // cut off: 87.9 shows as 87.
    tempspeed = std::isfinite(speed) ? static_cast<int>(speed) : 0;
    if (Text* text = BikeUI.speedText.get()) text->setText(std::to_string(tempspeed));
    // The previously shown gear goes in and the new one replaces it, so this must run once per
    // refresh and before the label is built.
    gearst = bike_hud::shownGear(tempspeed, link.gear(), gearst);
    if (Text* gearText = BikeUI.GearText.get()) {
        const bike_hud::GearLabel label = bike_hud::gearLabel(
            gearst, {speed, link.gear(), link.neutral(), link.automaticGearbox()});
        gearText->setText(label.text);
        gearText->color = label.color;
    }
    thisAngle = bike_hud::needleAngle(link.revolutions());
    // The sign is turned for the widget: an angle of -150 becomes a z rotation of +150 degrees.
    if (UiImage* needle = BikeUI.tachometerNeedle.get())
        needle->transform().setLocalEulerAngles(Vec3(0, 0, -thisAngle));
    const float reserve = link.nitroReserve();
    if (UiImage* bar = BikeUI.barShiftGUI.get()) bar->setFillAmount(bike_hud::nitroFill(reserve));
    // BikeShift merely toggles the flag, so an empty reserve has to switch it off here.
    if (bike_hud::nitroExhausted(reserve) && link.nitro()) link.setNitro(false);
}

void BikeCamera::failPanel() {
    LapManager* laps = lap_manager.get();
    // A manager assigned in the scene takes precedence over the shared instance.
    if (!laps) laps = LapManager::Instance.get();
    if (laps) laps->levelFail();
    else Log::warning("BikeCamera: no LapManager to fail the level");
    // Runs even when no manager was found, and drops every timed call still pending on this
    // component.
    cancelAllCalls();
}

// --- camera views

void BikeCamera::CameraFor_freeMode() {
    if (inFreeMode()) applyFreeModePreset();
}

void BikeCamera::CameraSwitch() { switchToNextView(cameraSwitchView.size()); }

void BikeCamera::CameraSwitchAnimStart() { switchToLastView(cameraSwitchView.size()); }

void BikeCamera::CameraSwitchAnimEnd() { switchToChaseView(); }

// --- the frame step

void BikeCamera::onLateFrame() {
    // Must precede the target test, or a camera that starts without a bike would return each frame
    // and never adopt one.
    adoptSpawnedPlayer();
    if (!target) return;
    SettingsStore& store = engine().store();
    const InputService* input = engine().findService<InputService>();

    // crash_check holds after the first crashed frame; without it each further frame would
    // schedule another failPanel.
    if (sceneMode(engine()).knockout && link.crashed() && !crash_check) {
        callLater("failPanel", 2.0);
        crash_check = true;
    }
    // The runner's autopilot steers the player itself; a device lying flat must not fight it.
    const RunnerContext* runner = engine().findService<RunnerContext>();
    if (store.getInt(keys::controls) == 1 && input && !(runner && runner->autopilot))
        link.setSteering(input->acceleration().x);

    // Read before the bind changes it. The link is bound again every frame to follow a controller
    // that appears or goes; when one has newly appeared, the full binding also fetches views and
    // rider.
    const bool wasBound = link.bound();
    link.bind(target.get());
    bikeScript = link.motorcycle();
    body = link.body();
    if (!wasBound && link.bound()) setTargetAndControls();

    if (input) {
        if (input->getKeyDown("g")) RestBike();
        if (input->getKeyDown("r")) engine().scenes().reloadCurrentScene();
        if (input->getKeyDown("e")) PoliceLightSwitch();
    }
    const float dt = static_cast<float>(engine().time().deltaTime());
    // Moves towards zero from either side and stops there: 0.01 left with a 0.016 s frame gives 0,
    // not a negative rest that would keep RestBike blocked.
    if (restTime != 0) restTime = restTime > 0 ? std::max(0.0f, restTime - dt) : std::min(0.0f, restTime + dt);

    ShowBikeUI();

    // Filled after the rebind and the keys, so the camera films this frame's controller and any
    // pose RestBike has just set.
    BikeChaseSubject subject;
    subject.bike = target.get();
    subject.rider = BikerMan.get();
    subject.switchViews = &cameraSwitchView;
    subject.speed = link.speedKmh();
    subject.crashed = link.crashed();
    // The switch key is asked for only when an input service exists.
    updateChaseCamera(transform(), getComponent<Camera>(), subject, input && switchKeyPressed(engine()), dt);
}

}  // namespace ks
