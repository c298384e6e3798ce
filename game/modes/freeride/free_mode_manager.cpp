/*
 * Runs the free-ride map from scene start. onStart arranges the scene for the game mode and
 * schedules follow-up steps for half a second and one second later. A hill challenge goes from
 * offerChallenge to a start button, through the fly-over, and ends in HillStuntComplete or in the
 * expiry of its window; both ends meet in endChallenges. The two start flags are the shared state:
 * they block a second offer, gate the win and answer the respawn interface. The coin balance has
 * no member of its own and is read from the settings store each time.
 */
#include "game/modes/freeride/free_mode_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/text.h"
#include "engine/vehicles/motorcycle_controller.h"
#include "game/foundation/game_mode.h"
#include "game/foundation/settings_keys.h"
#include "game/foundation/show.h"
#include "game/modes/freeride/free_mode_zones.h"
#include "game/race/players_spawn_manager.h"
#include "game/vehicles/bike_camera.h"

namespace ks {

Ref<FreeModeManager> FreeModeManager::instance;

KS_REGISTER_COMPONENT(FreeModeManager) {
    type.field("FreeModeEnvironment", &FreeModeManager::FreeModeEnvironment)
        .field("TransportAreaENV", &FreeModeManager::TransportAreaENV)
        .field("PlayerSpawnPoints", &FreeModeManager::PlayerSpawnPoints)
        .field("playerNewSpawnPoint", &FreeModeManager::playerNewSpawnPoint)
        .field("UphillChallengeSpawnPoint", &FreeModeManager::UphillChallengeSpawnPoint)
        .field("DownHillhillChallengeSpawnPoint", &FreeModeManager::DownHillhillChallengeSpawnPoint)
        .field("FreeModeChallengeObjectivePanel", &FreeModeManager::FreeModeChallengeObjectivePanel)
        .field("FreeModeObjective", &FreeModeManager::FreeModeObjective)
        .field("CameraAnimUphill", &FreeModeManager::CameraAnimUphill)
        .field("CameraAnimDownHill", &FreeModeManager::CameraAnimDownHill)
        .field("UphillAnimTime", &FreeModeManager::UphillAnimTime)
        .field("DownAnimTime", &FreeModeManager::DownAnimTime)
        .field("textBox", &FreeModeManager::textBox)
        .field("CurrentCoins", &FreeModeManager::CurrentCoins)
        .field("textBoxATV", &FreeModeManager::textBoxATV)
        .field("CurrentCoinsATV", &FreeModeManager::CurrentCoinsATV)
        .field("WinOrLossText", &FreeModeManager::WinOrLossText)
        .field("congratulations", &FreeModeManager::congratulations)
        .field("completeColliders", &FreeModeManager::completeColliders)
        .field("GoodJob", &FreeModeManager::GoodJob)
        .field("isDownhillStart", &FreeModeManager::isDownhillStart)
        .field("isUphillhillStart", &FreeModeManager::isUphillhillStart)
        .field("StuntModeJumpButton", &FreeModeManager::StuntModeJumpButton)
        .field("ClassicModeJumpButton", &FreeModeManager::ClassicModeJumpButton)
        .field("Kick_button", &FreeModeManager::Kick_button)
        .field("AI_freeMode", &FreeModeManager::AI_freeMode)
        .field("AI_FreeModeQuadBike", &FreeModeManager::AI_FreeModeQuadBike)
        .field("spiral", &FreeModeManager::spiral)
        .op("addCoins", &FreeModeManager::addCoins)
        .op("minusCoins", &FreeModeManager::minusCoins)
        .op("soundOff", &FreeModeManager::soundOff)
        .op("soundOn", &FreeModeManager::soundOn)
        .op("UpHillRide", &FreeModeManager::UpHillRide)
        .op("DownHillRide", &FreeModeManager::DownHillRide)
        .op("CloseChallengeOffer", &FreeModeManager::CloseChallengeOffer)
        .op("HillStuntComplete", &FreeModeManager::HillStuntComplete)
        .op("JumpButtonInFreeMode", &FreeModeManager::JumpButtonInFreeMode)
        .op("ObjectiveOK", &FreeModeManager::ObjectiveOK)
        .op("EnableObjects", &FreeModeManager::EnableObjects)
        .op("GettingSpawnData", &FreeModeManager::GettingSpawnData)
        .op("Active_AI_FreeMode", &FreeModeManager::Active_AI_FreeMode);
}

namespace {

// Switches the direct children and leaves the parent's own active state alone; an unset parent is
// skipped.
void showChildren(const Ref<SceneObject>& parent, bool active) {
    if (!parent) return;
    for (size_t k = 0; k < parent->childCount(); ++k) parent->child(k).setActive(active);
}

}  // namespace

void FreeModeManager::onCreate() {
    SettingsStore& store = engine().store();
    // Seeded only when the key is missing, so the 1 that onStart writes survives later scene
    // loads.
    if (!store.hasKey(keys::isFirstTimeCutScenePlay)) store.setInt(keys::isFirstTimeCutScenePlay, 0);
    // With no stored vehicle choice the spiral props keep the state the scene gave them.
    if (store.hasKey(keys::vehicleSelection)) {
        const bool bike = store.getString(keys::vehicleSelection) == vehicle_kind::Bike;
        for (auto& prop : spiral) show(prop, bike);
    }
}

void FreeModeManager::onEnable() {
    // The first manager enabled takes the slot; a later one does not displace it.
    if (!instance) instance = this;
}

void FreeModeManager::onStart() {
    freeRide = sceneMode(engine()).is(GameMode::FreeRide);
    // Riders, fly-over cameras and finishes start hidden in every mode. In free ride the scheduled
    // Active_AI_FreeMode wakes one group of riders a second later.
    showChildren(AI_freeMode, false);
    showChildren(AI_FreeModeQuadBike, false);
    show(CameraAnimUphill, false);
    show(CameraAnimDownHill, false);
    for (auto& finish : completeColliders) show(finish, false);
    if (freeRide) {
        show(Kick_button, false);
        soundOff();
        showBalance();
        show(TransportAreaENV, false);
        show(FreeModeEnvironment, true);
        EnableObjects();
        // EnableObjects returns at once while there is no PlayersSpawnManager, so the repeat gives
        // it a second chance. GettingSpawnData gives up in the same way without a vehicle, but it
        // is scheduled only once.
        callLater(&FreeModeManager::EnableObjects, 0.5);
        callLater(&FreeModeManager::GettingSpawnData, 0.5);
        callLater(&FreeModeManager::Active_AI_FreeMode, 1.0);
    } else {
        show(Kick_button, true);
        show(FreeModeEnvironment, false);
    }
    // Multiplayer passes through the branch above that shows the kick button, so hiding it has to
    // come afterwards.
    if (sceneMode(engine()).is(GameMode::Multiplayer)) show(Kick_button, false);
    engine().store().setInt(keys::isFirstTimeCutScenePlay, 1);
}

// --- coins

void FreeModeManager::addCoins(int n) {
    SettingsStore& store = engine().store();
    // A store without a balance counts as 100, so a first addCoins(500) writes 600. showBalance
    // must use the same default, or the counter would disagree with the sum.
    store.setInt(keys::GameRewardS, store.getInt(keys::GameRewardS, 100) + n);
    showBalance();
}

void FreeModeManager::minusCoins(int n) { addCoins(-n); }

void FreeModeManager::showBalance() {
    const SettingsStore& store = engine().store();
    const std::string balance = std::to_string(store.getInt(keys::GameRewardS, 100));
    // Any stored kind other than Atv falls to the bike's counter, and the box of the other kind is
    // hidden.
    const bool atv = store.getString(keys::vehicleSelection) == vehicle_kind::Atv;
    show(textBoxATV, atv);
    show(textBox, !atv);
    if (Text* counter = (atv ? CurrentCoinsATV : CurrentCoins).get()) counter->setText(balance);
}

// --- sounds

SceneObject* FreeModeManager::playerVehicle() const {
    // The spawn manager's player comes before the tag, because FreeModeMissions repoints it while
    // a vehicle is on loan. The result can be null, so callers test it.
    if (PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get())
        if (SceneObject* player = spawn->player.get()) return player;
    return engine().findWithTag("Player");
}

void FreeModeManager::soundOff() {
    // Emptied first, so the list describes the present vehicle only and repeated calls do not pile
    // up entries.
    audio_source.clear();
    SceneObject* vehicle = playerVehicle();
    if (!vehicle) return;
    for (AudioSource* source : vehicle->getComponentsInChildren<AudioSource>(true)) {
        audio_source.emplace_back(source);
        source->Stop();
    }
}

void FreeModeManager::soundOn() {
    SceneObject* vehicle = playerVehicle();
    if (!vehicle) return;
    // Asks the vehicle for its sources again instead of using the stored list, so a vehicle
    // swapped in since soundOff gets its sound too.
    for (AudioSource* source : vehicle->getComponentsInChildren<AudioSource>(true)) source->Play();
}

// --- hill challenges

void FreeModeManager::offerChallenge(SceneObject& vehicle) {
    // Tested before anything is shown or silenced: a refused vehicle keeps its sound, since no
    // panel opens whose buttons could bring it back.
    if (!vehicle.root().getComponentInChildren<MotorcycleController>(true)) {
        Log::info("FreeModeManager: hill challenges are ridden on the motorcycle; no offer for this vehicle");
        return;
    }
    // Riding back through the offer during a challenge does not offer it again.
    if (isUphillhillStart || isDownhillStart) return;
    show(FreeModeChallengeObjectivePanel, true);
    // Either answer ends the silence: CloseChallengeOffer at once, a started challenge at the end
    // of flyOver.
    soundOff();
}

void FreeModeManager::CloseChallengeOffer() {
    show(FreeModeChallengeObjectivePanel, false);
    soundOn();
}

void FreeModeManager::UpHillRide() { startChallenge(true); }

void FreeModeManager::DownHillRide() { startChallenge(false); }

void FreeModeManager::startChallenge(bool uphill) {
    Log::info(std::string("FreeModeManager: ") + (uphill ? "uphill" : "downhill") + " challenge started");
    show(FreeModeChallengeObjectivePanel, false);
    SceneObject* vehicle = playerVehicle();
    SceneObject* start = (uphill ? UphillChallengeSpawnPoint : DownHillhillChallengeSpawnPoint).get();
    if (vehicle && start) {
        if (auto* body = vehicle->getComponent<RigidBody>()) {
            // Whatever state the body was in, it leaves here non-kinematic and free to move from
            // the start point.
            body->setKinematic(true);
            body->setKinematic(false);
        }
        vehicle->transform().setPosition(start->transform().position());
        vehicle->transform().setRotation(start->transform().rotation());
    } else if (!start) {
        // A missing start point is only logged; the fly-over, the finishes and the window still go
        // ahead from where the vehicle stands.
        Log::warning(std::string("FreeModeManager: no ") + (uphill ? "uphill" : "downhill") + " challenge start point");
    }
    startRoutine(flyOver(uphill ? CameraAnimUphill : CameraAnimDownHill, uphill ? UphillAnimTime : DownAnimTime));
    // Brings back the finishes that onStart, a win or an expiry has hidden.
    for (auto& finish : completeColliders) show(finish, true);
    // Each challenge owns its window: a new start replaces the pending expiry instead of being cut
    // short by the one before it.
    cancelCall(&FreeModeManager::expireUphill);
    cancelCall(&FreeModeManager::expireDownhill);
    isUphillhillStart = uphill;
    isDownhillStart = !uphill;
    // The window opens now and not after the fly-over. With the default 10-second uphill camera,
    // about 80 of the 90 seconds are left when the buttons return.
    callLater(uphill ? &FreeModeManager::expireUphill : &FreeModeManager::expireDownhill, kChallengeWindow);
}

// The camera is taken by value because the coroutine outlives the call that started it; a
// reference to a temporary would dangle after the co_await.
Routine FreeModeManager::flyOver(Ref<SceneObject> camera, float seconds) {
    PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get();
    if (spawn)
        for (auto& button : spawn->GameplayButtons) show(button, false);
    show(camera, true);
    co_await ks::seconds(seconds);
    show(camera, false);
    soundOn();
    // Undoes the hiding above through the common rule, so the race-only button stays hidden in
    // free ride.
    EnableObjects();
}

// Both windows end alike; they are separate methods because callLater and cancelCall name a
// pending call by its method.
void FreeModeManager::expireUphill() { endChallenges(); }

void FreeModeManager::expireDownhill() { endChallenges(); }

void FreeModeManager::endChallenges() {
    cancelCall(&FreeModeManager::expireUphill);
    cancelCall(&FreeModeManager::expireDownhill);
    for (auto& finish : completeColliders) show(finish, false);
    isUphillhillStart = false;
    isDownhillStart = false;
}

void FreeModeManager::HillStuntComplete() {
    // endChallenges clears both flags, so a second finish reached in the same ride stops here and
    // is not paid again.
    if (!isUphillhillStart && !isDownhillStart) return;
    Log::info("FreeModeManager: hill challenge won");
    endChallenges();
    if (GoodJob) GoodJob->Play();
    if (Text* line = WinOrLossText.get()) {
        // This figure is a literal: changing kChallengeReward does not change what the rider
        // reads.
        line->setText("500+");
        line->object().setActive(true);
    }
    show(congratulations, true);
    // The coins are credited when the congratulations close, not when the finish is touched.
    // startChallenge cancels only the expiries, so a new challenge does not take this pay away.
    callLater(&FreeModeManager::payChallenge, kChallengePayDelay);
}

void FreeModeManager::payChallenge() {
    if (WinOrLossText) WinOrLossText->object().setActive(false);
    show(congratulations, false);
    addCoins(kChallengeReward);
}

// --- buttons and start-up steps

void FreeModeManager::JumpButtonInFreeMode() {
    show(StuntModeJumpButton, true);
    show(ClassicModeJumpButton, false);
}

void FreeModeManager::ObjectiveOK() { show(FreeModeObjective, false); }

void FreeModeManager::EnableObjects() {
    PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get();
    if (!spawn) return;
    show(spawn->Gameplay_UI_FullCanvas, true);
    const auto& buttons = spawn->GameplayButtons;
    // The last gameplay button is the race-only one.
    for (size_t k = 0; k < buttons.size(); ++k) show(buttons[k], !freeRide || k + 1 < buttons.size());
}

void FreeModeManager::GettingSpawnData() {
    SceneObject* vehicle = playerVehicle();
    if (!vehicle) return;
    if (auto* body = vehicle->getComponent<RigidBody>()) body->setDrag(0.1f);
    // The reset point starts at the map's first start point; each checkpoint passed replaces it.
    auto* handler = vehicle->getComponentInChildren<FreeModeCheckPointHandler>(true);
    // An existing handler is reused and a reset point already set is kept, so running this again
    // neither adds a second handler nor loses the last checkpoint passed.
    if (!handler) handler = vehicle->addComponent<FreeModeCheckPointHandler>();
    if (!handler->CheckPointPosition) handler->CheckPointPosition = playerNewSpawnPoint;
    if (vehicle->getComponentInChildren<MotorcycleController>(true))
        if (BikeCamera* camera = BikeCamera::instance.get()) camera->CameraFor_freeMode();
}

void FreeModeManager::Active_AI_FreeMode() {
    const bool atv = engine().store().getString(keys::vehicleSelection) == vehicle_kind::Atv;
    // Both groups are set on each call, so the riders of the other vehicle kind are hidden, not
    // just left alone.
    showChildren(AI_FreeModeQuadBike, atv);
    showChildren(AI_freeMode, !atv);
}

}  // namespace ks
