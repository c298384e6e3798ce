/*
 * Turns what the player's vehicle touches into pickups, payments and mission events.
 * onTriggerEnter hands each volume to dispatch, which picks the handler by tag, while solid boxes
 * and barrels arrive through onCollisionEnter. Checkpoints leave a pose that a later fall uses,
 * and carriedCargo links a pick to the drop that may follow it. The mission, phone and cargo
 * objects are looked up at each contact, and their part is skipped when they are absent.
 */
#include "game/pickups/nos_manager.h"

#include <exception>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_system.h"
#include "engine/vehicles/car_controller.h"
#include "engine/vehicles/motorcycle_controller.h"
#include "game/foundation/audio_manager_my.h"
#include "game/foundation/settings_keys.h"
#include "game/modes/freeride/call_panel.h"
#include "game/modes/freeride/free_mode_manager.h"
#include "game/modes/freeride/free_mode_missions.h"
#include "game/modes/freeride/mission_transport_ui.h"
#include "game/modes/freeride/mission_trigger_count.h"
#include "game/modes/freeride/objects_for_transport.h"
#include "game/modes/freeride/pickup_objects.h"
#include "game/pickups/coins_manager.h"
#include "game/pickups/items_manager.h"
#include "game/race/players_spawn_manager.h"
#include "game/vehicles/quad_bike_rig.h"

namespace ks {

KS_REGISTER_COMPONENT(NOSManager) {
    type.field("nosEffect", &NOSManager::nosEffect)
        .field("coinsGreenPickupVFX", &NOSManager::coinsGreenPickupVFX)
        .field("posLastPoint", &NOSManager::posLastPoint)
        .field("nitroTrue", &NOSManager::nitroTrue)
        .op("onNosParticles", &NOSManager::onNosParticles)
        .op("offNosParticles", &NOSManager::offNosParticles)
        .op("offNitro", &NOSManager::offNitro)
        .op("setPlayerToLastPoint", &NOSManager::setPlayerToLastPoint);
}

namespace {

void playSound(const char* name) {
    if (AudioManagerMy* audio = AudioManagerMy::audioInstance.get()) audio->playSound(name);
}

void particles(const Ref<SceneObject>& effect, bool play) {
    if (!effect) return;
    for (ParticleSystem* system : effect->getComponentsInChildren<ParticleSystem>(true)) {
        if (play)
            system->Play();
        else
            system->Stop();
    }
}

}  // namespace

// Reduces a zone to one of three kinds. A missing component or any other name becomes "Wood", so
// pick and drop agree on the kind even for an unnamed zone.
std::string cargoKind(const SceneObject& zone) {
    const auto* kind = zone.getComponent<PickupObjects>();
    const std::string name = kind ? kind->objName : "";
    return name == "Barrels" || name == "Box" ? name : "Wood";
}

// Climbs while the parent carries the same tag. A collider tagged "Coin" under a parent tagged
// "Coin" under an untagged group gives the parent, so hiding the result removes the whole coin and
// not just one part.
SceneObject& pickupRoot(SceneObject& part) {
    SceneObject* top = &part;
    for (SceneObject* up = part.parent(); up && up->tag() == part.tag(); up = up->parent()) top = up;
    return *top;
}

// The search by tag runs only when the scene assigned no effect.
void NOSManager::onCreate() {
    if (!nosEffect) nosEffect = engine().findWithTag("nosEffect");
}

void NOSManager::onNosParticles(bool on) {
    if (nosEffect) nosEffect->setActive(on);
    particles(nosEffect, true);
}

void NOSManager::offNosParticles(bool on) {
    if (nosEffect) nosEffect->setActive(on);
    particles(nosEffect, false);
}

// Ends a car's boost, either from the timer that collectBottle sets or through the op. The
// particles are stopped before their object is switched off.
void NOSManager::offNitro() {
    nitroTrue = false;
    if (auto* car = object().root().getComponentInChildren<CarController>(true)) car->boostInput = 0;
    particles(nosEffect, false);
    if (nosEffect) nosEffect->setActive(false);
}

void NOSManager::setPlayerToLastPoint() {
    SceneObject& vehicle = object().root();
    if (auto* body = vehicle.getComponent<RigidBody>()) {
        body->setKinematic(true);
        body->setKinematic(false);
    }
    vehicle.transform().setPosition(posLastPoint);
    vehicle.transform().setRotation(quaternionObj);
}

// Coins go to the free ride's manager when there is one, else to the stored reward. A reward never
// stored counts as 100, so a first pay of 20 stores 120. The amount may be negative, as for a
// barrel's fine.
void NOSManager::pay(int coins) {
    if (FreeModeManager* manager = FreeModeManager::instance.get()) {
        manager->addCoins(coins);
        return;
    }
    SettingsStore& store = engine().store();
    store.setInt(keys::GameRewardS, store.getInt(keys::GameRewardS, 100) + coins);
}

// An exception in a handler is logged and ends only this contact's handling; what the handler had
// done up to then stays.
void NOSManager::onTriggerEnter(Collider& other) {
    try {
        dispatch(other.object());
    } catch (const std::exception& error) {
        Log::warning(std::string("Nos Exception ") + error.what());
    }
}

// The tests are separate ifs, so the tag "Mission1" can serve the phone even when there are no
// missions. missions may be null, and each branch that uses it checks first.
void NOSManager::dispatch(SceneObject& volume) {
    FreeModeMissions* missions = FreeModeMissions::instance.get();
    if (volume.compareTag("NOS")) collectBottle(pickupRoot(volume));
    if (volume.compareTag("Coin")) collectCoin(pickupRoot(volume));
    if (volume.compareTag("checkPointsMission")) {
        // Stores the checkpoint's own position and rotation, not the vehicle's, so a fall puts the
        // player back in line with the checkpoint.
        posLastPoint = volume.transform().position();
        quaternionObj = volume.transform().rotation();
        passedCheckpoint = true;
    }
    if (volume.compareTag("felldown") && missions) {
        // Before any checkpoint the mission's own start is the way back, not the world origin.
        const RespawnPose last{posLastPoint, quaternionObj};
        missions->felldown(object().root(), passedCheckpoint ? &last : nullptr);
    }
    if (volume.compareTag("RingCrossing"))
        if (PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get()) {
            // Each vehicle kind has its own controls to switch off before the ring's animation;
            // any stored kind other than the quad is treated as a bike.
            if (engine().store().getString(keys::vehicleSelection) == vehicle_kind::Atv)
                spawn->offAtvControls(false);
            else
                spawn->offBikeControls(false);
            spawn->playRoundAnim();
        }
    if (volume.compareTag("FinishMission") && missions) missions->missionFinish();
    if (volume.compareTag("Mission1"))
        if (CallPanel* phone = CallPanel::Instance.get()) phone->startCallingTime = false;
    if (volume.compareTag("Mission1") && missions) {
        const auto* number = volume.getComponent<MissionTriggerCount>();
        // An index of 0 or more means a mission is running: the start triggers go off and the
        // notice about the unfinished mission appears. Otherwise this marker's mission is stored
        // and offered, number 0 if the marker carries none.
        if (missions->runningMission() >= 0) {
            missions->offAllColliderTrigger();
            if (missions->firstFinishLastMission) missions->firstFinishLastMission->setActive(true);
        } else {
            engine().store().setInt(keys::Missions, number ? number->num : 0);
            missions->showMissionObjectiveBox(true);
            // Holds the vehicle still while the objective box is open; onTriggerExit releases it
            // and hides the box again.
            if (auto* body = object().root().getComponent<RigidBody>()) body->setKinematic(true);
        }
    }
    if (volume.compareTag("missionATV"))
        if (auto* cargo = engine().findComponent<missionTransportUI>(true)) cargo->startZoneEntered(object().root());
    if (volume.compareTag("pick")) pick(volume);
    if (volume.compareTag("drop")) drop(volume);
}

void NOSManager::collectBottle(SceneObject& bottle) {
    // A bottle may have several colliders. The first contact hides it, so the others stop here and
    // do not boost again.
    if (!bottle.activeInHierarchy()) return;
    bottle.setActive(false);
    onNosParticles(true);
    // A car's boost is timed through offNitro, while a motorcycle only has its nitro flag set and
    // gets no timer from here.
    SceneObject& vehicle = object().root();
    if (vehicle.getComponentInChildren<CarController>(true)) {
        nitroTrue = true;
        if (auto* car = vehicle.getComponentInChildren<CarController>(true)) car->boostInput = 1;
        // A later bottle does not stretch the first one's boost.
        if (!isCallPending(&NOSManager::offNitro)) callLater(&NOSManager::offNitro, kBottleBoost);
    } else if (auto* bike = vehicle.getComponentInChildren<MotorcycleController>(true)) {
        bike->nitro = true;
    }
}

void NOSManager::collectCoin(SceneObject& coin) {
    // A coin pays only while shown: the first of its colliders hides it.
    if (!coin.activeInHierarchy()) return;
    coin.setActive(false);
    // The ItemsManager marker, anywhere on the coin, selects the counted pay and adds one item to
    // the mission; a coin without it pays the loose rate only.
    if (coin.getComponentInChildren<ItemsManager>(true)) {
        pay(kCountedCoinPay);
        if (FreeModeMissions* missions = FreeModeMissions::instance.get()) missions->countItems(1);
        if (coinsGreenPickupVFX) coinsGreenPickupVFX->setActive(true);
    } else {
        pay(kLooseCoinPay);
    }
    playSound("Coin2");
    // The shared pointer stays set after a manager is disabled, so its state is checked before
    // coins are sent flying.
    if (CoinsManager* fly = CoinsManager::coinsManager.get(); fly && fly->isActiveAndEnabled()) fly->AddCoinsFromCentre();
}

void NOSManager::pick(SceneObject& zone) {
    auto* cargo = engine().findComponent<missionTransportUI>(true);
    // A zone touched with no run going, or after the time is up, does nothing.
    if (!cargo || !cargo->takesZones()) return;
    const std::string name = cargoKind(zone);
    if (auto* rig = object().root().getComponentInChildren<QuadBikeRig>(true)) {
        if (name == "Barrels") rig->onBarrels(true);
        else if (name == "Box") rig->onBoxes(true);
        else rig->onWoods(true);
    }
    // Hiding the zone keeps the same load from being taken twice.
    zone.setActive(false);
    // Remembered even when the vehicle has no trolley rig to show the load, because drop compares
    // against this name.
    carriedCargo = name;
    if (ObjectsForTransport* targets = ObjectsForTransport::instance.get()) targets->loaded(name);
    Log::info(name);
}

void NOSManager::drop(SceneObject& zone) {
    auto* cargo = engine().findComponent<missionTransportUI>(true);
    if (!cargo || !cargo->takesZones()) return;
    // Only the kind on the trolley is delivered, and only once per load.
    if (carriedCargo.empty() || cargoKind(zone) != carriedCargo) return;
    // Emptied before the delivery is carried out, so a second collider of this zone or another
    // zone of the same kind fails the test above until something new is picked up.
    carriedCargo.clear();
    if (auto* rig = object().root().getComponentInChildren<QuadBikeRig>(true)) rig->offAllObjects();
    if (ObjectsForTransport* targets = ObjectsForTransport::instance.get()) {
        targets->delivered(zone);
    } else {
        // Without targets the zone handles its own delivery: its first child is shown as the
        // delivered load, and its colliders go off so it cannot be used again.
        if (zone.childCount() > 0) zone.child(0).setActive(true);
        for (Collider* shape : zone.getComponents<Collider>()) shape->setEnabled(false);
        // With no lit targets the next load can be taken at any pick-up point again.
        if (SceneObject* area = zone.parent())
            for (size_t k = 0; k < area->childCount(); ++k)
                if (area->child(k).compareTag("pick")) area->child(k).setActive(true);
    }
    cargo->onTextAnim();
}

void NOSManager::onTriggerStay(Collider& other) {
    // Leaving a coin or a checkpoint inside a start marker must not restart the phone's countdown.
    if (other.object().compareTag("Mission1"))
        if (CallPanel* phone = CallPanel::Instance.get()) phone->startCallingTime = false;
}

void NOSManager::onTriggerExit(Collider& other) {
    SceneObject& volume = other.object();
    // Leaving any volume restarts the phone's countdown. Inside a start marker, onTriggerStay sets
    // it back to false, so only leaving the marker itself lets it run on.
    if (CallPanel* phone = CallPanel::Instance.get()) phone->startCallingTime = true;
    if (volume.compareTag("Mission1"))
        if (FreeModeMissions* missions = FreeModeMissions::instance.get()) {
            missions->showMissionObjectiveBox(false);
            if (auto* body = object().root().getComponent<RigidBody>()) body->setKinematic(false);
        }
    if (volume.compareTag("missionATV"))
        if (auto* cargo = engine().findComponent<missionTransportUI>(true)) cargo->startZoneLeft();
}

void NOSManager::onCollisionEnter(const Collision& collision) {
    if (!collision.object) return;
    // The struck collider may be a part of the box or barrel, so the tag is read from the topmost
    // object that shares it.
    SceneObject& hit = pickupRoot(*collision.object);
    if (hit.compareTag("Box")) {
        if (!hit.activeInHierarchy()) return;
        // Hidden before paying, so further contacts with the same box find it inactive and pay
        // nothing.
        hit.setActive(false);
        pay(kBoxPay);
        playSound("BoxBreaking");
        if (FreeModeMissions* missions = FreeModeMissions::instance.get()) missions->countItems(1);
    } else if (hit.compareTag("Barrel")) {
        Log::info("Barrel = " + hit.name());
        // The barrel stays in place, so each new contact is fined again; the fine is a negative
        // pay and comes off the same total that the coins go to.
        pay(-kBarrelFine);
    }
}

}  // namespace ks
