// PlayersSpawnManager: the small operations HUD buttons and track triggers call during play —
// the cargo-trolley swap, the quad bike's resets, the nitro and air-control buttons and the
// ring-crossing routine.
#include "engine/anim/clip_player.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/vehicles/car_controller.h"
#include "engine/vehicles/motorcycle_controller.h"
#include "game/foundation/settings_keys.h"
#include "game/race/players_spawn_manager.h"
#include "game/race/setup/free_ride_set_up.h"
#include "game/race/setup/spawn_helpers.h"
#include "game/race/track_manager.h"

namespace ks {

namespace {

// How long the ring animation runs before the gameplay buttons come back, seconds.
constexpr double kRingRoutineSeconds = 7.2;

void place(SceneObject& vehicle, const SpawnPose& pose) {
    vehicle.transform().setPositionAndRotation(pose.position, pose.rotation);
    if (auto* body = vehicle.getComponent<RigidBody>()) {
        body->setVelocity(Vec3(0));
        body->setAngularVelocity(Vec3(0));
    }
}

}  // namespace

// --- cargo trolley

void PlayersSpawnManager::onATVWithTrolley() {
    if (kind.empty() || !player) return;
    SceneObject* area = track_manager ? track_manager->transportAreaPoint.get() : nullptr;
    const auto pose = poseOf(area, "the transport area point");
    if (!pose) return;
    if (!atvTrolley) {
        const auto index = checkedIndex(0, player_AtvQuad_WithTrolly.size(), "cargo-trolley quad bike");
        if (!index) return;
        SceneObject* trolley = engine().instantiate(player_AtvQuad_WithTrolly[*index], pose->position, Quat(1, 0, 0, 0));
        if (!trolley) {
            Log::warning("PlayersSpawnManager: the cargo-trolley quad bike could not be created");
            return;
        }
        atvTrolley = trolley;
        autopilotOnFreeRideMap(*this, *trolley, true);
    }
    showDriveControls(false);
    playerBeforeTrolley = player;
    player->setActive(false);
    atvTrolley->setActive(true);
    atvTrolley->transform().setPosition(pose->position);
    atvTrolley->transform().setLocalRotation(Quat(1, 0, 0, 0));
    setRaceParts(*atvTrolley, false);
    // The quad bike's camera and controls serve the trolley whatever the player rode in on.
    const std::string rider = kind;
    kind = vehicle_kind::Atv;
    pointCamerasAt(*atvTrolley, false);
    kind = rider;
    quad_controller = atvTrolley->getComponent<CarController>();
}

void PlayersSpawnManager::offAtvWithTrolley() {
    if (kind.empty()) return;
    SceneObject* area = track_manager ? track_manager->transportAreaPoint.get() : nullptr;
    if (atvTrolley) {
        if (area) atvTrolley->transform().setPosition(area->transform().position());
        setRaceParts(*atvTrolley, false);
        atvTrolley->setActive(false);
    }
    if (playerBeforeTrolley) player = playerBeforeTrolley;
    if (!player) return;
    if (auto* body = player->getComponent<RigidBody>()) body->setKinematic(false);
    player->setActive(true);
    if (const auto out = poseOf(track_manager ? track_manager->transportOutAreaPoint.get() : nullptr,
                                "the transport exit point"))
        place(*player, *out);
    const bool bike = kind == vehicle_kind::Bike;
    showDriveControls(bike);
    pointCamerasAt(*player, false);
    if (!bike) quad_controller = player->getComponent<CarController>();
}

// --- quad bike resets

void PlayersSpawnManager::resetATVQuadBike() {
    if (!player) return;
    if (Component* reset = player->getComponentByName("VehicleResset")) {
        reset->invoke("Resset");
        return;
    }
    // Without the reset component the car controller's own upright reset does the same job.
    if (auto* car = player->getComponent<CarController>()) car->uprightReset();
}

void PlayersSpawnManager::resetQuadBikeToLastPoint() {
    if (!player) return;
    if (lastPoint) {
        place(*player, SpawnPose{lastPoint->transform().position(), lastPoint->transform().rotation()});
        return;
    }
    if (auto* car = player->getComponent<CarController>()) car->uprightReset();
}

// --- nitro and air control

void PlayersSpawnManager::setNitro(bool on, bool particles) {
    if (!player) return;
    if (Component* nitro = player->getComponentByName("NOSManager")) {
        nitro->invoke(particles ? "onNosParticles" : "offNosParticles", on);
        if (const FieldInfo* flag = nitro->type()->field("nitroTrue"); flag && flag->setBool) flag->setBool(*nitro, on);
    }
    // The dispatcher shows the effect; the button drives the controller's own nitro either way.
    if (auto* car = player->getComponent<CarController>()) car->boostInput = on ? 1.0f : 0.0f;
    if (auto* bike = player->getComponent<MotorcycleController>()) bike->nitro = on;
}

void PlayersSpawnManager::pointerDOwn(bool onOff) { setNitro(onOff, true); }

void PlayersSpawnManager::pointerUp(bool onOff) { setNitro(onOff, false); }

void PlayersSpawnManager::triggerNitro() {
    // The controller clamps its boost input to full.
    if (auto* car = player ? player->getComponent<CarController>() : nullptr) car->boostInput = 10;
}

void PlayersSpawnManager::CarRotater(int rotate) {
    Component* air = player ? componentNamedInChildren(*player, "CarRotate") : nullptr;
    if (!air || !setFloatField(*air, "rotateangle", static_cast<float>(rotate)))
        Log::info("PlayersSpawnManager: the player's vehicle has no air control");
}

// --- ring crossing

void PlayersSpawnManager::setPositionInOutRing(SceneObject* point) {
    if (!point) return;
    ringPoint = point->transform().position();
    startRoutine(ringRoutine());
}

void PlayersSpawnManager::playRoundAnim() {
    if (!player) return;
    if (auto* clips = player->getComponentInChildren<ClipPlayer>(true)) clips->play("RoundAnimMain");
    else Log::info("PlayersSpawnManager: the player's vehicle has no animation for the ring");
    startRoutine(ringRoutine());
}

Routine PlayersSpawnManager::ringRoutine() {
    co_await seconds(kRingRoutineSeconds);
    // The crossing switched the buttons off; once its animation is over they come back, or the
    // rider would be left without controls.
    setButtons(true);
}

void PlayersSpawnManager::BikeEnineMusic_ON() {
    if (kind != vehicle_kind::Bike || !player) return;
    for (const char* name : {"IdleSound", "LowSound"})
        if (SceneObject* sound = player->findDescendant(name)) sound->setActive(true);
}

void PlayersSpawnManager::BikeEngineMusic_OFF() {
    if (kind != vehicle_kind::Bike) return;
    if (player)
        for (const char* name : {"IdleSound", "LowSound"})
            if (SceneObject* sound = player->findDescendant(name)) sound->setActive(false);
    show(bike_camera, false);
}

void PlayersSpawnManager::setButtons(bool active) {
    for (auto& b : GameplayButtons) show(b, active);
}

void PlayersSpawnManager::offBikeControls(bool onOff) { setButtons(onOff); }

void PlayersSpawnManager::offAtvControls(bool onOff) { setButtons(onOff); }

}  // namespace ks
