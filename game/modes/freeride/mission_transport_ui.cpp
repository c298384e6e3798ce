/*
 * Runs the timed cargo job from its offer to its result panel. Entering the start zone holds the
 * vehicle still and opens the objective box; accepting it brings in the ATV with trolley, shows
 * this HUD and starts the clock. Each frame advances the clock, and each accepted delivery pays
 * coins and fills the bar until either the time or the bar ends the run. The result panel's OK
 * then puts the vehicle, area, phone flag and targets back. The clock and startTimer are kept in
 * step: both are set at the start and cleared at every end.
 */
#include "game/modes/freeride/mission_transport_ui.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/ui/text.h"
#include "game/modes/freeride/free_ride_text.h"
#include "engine/ui/ui_image.h"
#include "game/foundation/settings_keys.h"
#include "engine/physics/rigid_body.h"
#include "game/modes/freeride/call_panel.h"
#include "game/modes/freeride/free_mode_manager.h"
#include "game/modes/freeride/free_mode_missions.h"
#include "game/modes/freeride/objects_for_transport.h"
#include "game/race/players_spawn_manager.h"

namespace ks {

KS_REGISTER_COMPONENT(missionTransportUI) {
    type.field("timerTxt", &missionTransportUI::timerTxt)
        .field("collectedThingsTxt", &missionTransportUI::collectedThingsTxt)
        .field("fillBar", &missionTransportUI::fillBar)
        .field("maxTime", &missionTransportUI::maxTime)
        .field("tempTimer", &missionTransportUI::tempTimer)
        .field("txtAnim", &missionTransportUI::txtAnim)
        .field("startTimer", &missionTransportUI::startTimer)
        .field("timeUpPanel", &missionTransportUI::timeUpPanel)
        .field("heading", &missionTransportUI::heading)
        .field("instruction", &missionTransportUI::instruction)
        .field("startObjective", &missionTransportUI::startObjective)
        .op("okMissionBtnATVON", &missionTransportUI::okMissionBtnATVON)
        .op("notNowCargo", &missionTransportUI::notNowCargo)
        .op("okMissionBtnATVTrolleyOff", &missionTransportUI::okMissionBtnATVTrolleyOff)
        .op("onTextAnim", &missionTransportUI::onTextAnim)
        .op("missionTransportGoodsComplete", &missionTransportUI::missionTransportGoodsComplete)
        .op("timeUpPanelFunc", &missionTransportUI::timeUpPanelFunc);
}

namespace {


}  // namespace

// Resets the bar, the displayed time and the reward animation, but does not start the clock.
// beginRun reuses it as its reset step.
void missionTransportUI::onEnable() {
    filled = 0;
    if (UiImage* bar = fillBar.get()) bar->setFillAmount(0);
    tempTimer = maxTime;
    if (txtAnim) txtAnim->setActive(false);
}

void missionTransportUI::onStart() { setPanelText(collectedThingsTxt, ""); }

// Calls onEnable directly so that the bar starts empty even if the HUD object was already active.
// The reset comes before the clock starts, and startTimer lets onFrame advance it.
void missionTransportUI::beginRun() {
    onEnable();
    clock.start(maxTime);
    startTimer = true;
    if (timeUpPanel) timeUpPanel->setActive(false);
}

// Ends the run silently: unlike endPanel it shows no result.
void missionTransportUI::cancelRun() {
    clock.stop();
    startTimer = false;
}

float missionTransportUI::fill() const { return filled; }

// Handles one delivery and returns whether it counted. The clock check comes first, so a drop
// after time up or after completion pays nothing and leaves the bar alone.
bool missionTransportUI::onTextAnim() {
    if (!clock.takesZones()) {
        Log::info("missionTransportUI: a delivery with no run going pays nothing");
        return false;
    }
    if (FreeModeManager* manager = FreeModeManager::instance.get()) {
        manager->addCoins(kDeliveryPay);
    } else {
        // Without a manager the pay goes straight into the stored balance, which is taken as 100
        // if none was saved yet.
        SettingsStore& store = engine().store();
        store.setInt(keys::GameRewardS, store.getInt(keys::GameRewardS, 100) + kDeliveryPay);
    }
    // Five steps of 0.2 fill the bar. After the fourth it stands near 0.8, below the 0.9
    // threshold; the fifth brings it to about 1 and completes the run. The threshold below 1
    // absorbs float rounding, and min keeps the bar from overfilling.
    filled = std::min(1.0f, filled + kDeliveryFill);
    Log::info("missionTransportUI: cargo delivered, " + std::to_string(kDeliveryPay) + " coins");
    if (UiImage* bar = fillBar.get()) bar->setFillAmount(filled);
    // Completion is checked after the coins are added, so the fifth delivery is paid like the
    // others. It also stops the clock, which makes onTextAnim refuse a sixth.
    if (cargoGoodsComplete(filled)) missionTransportGoodsComplete();
    if (txtAnim) txtAnim->setActive(true);
    callLater(&missionTransportUI::hideRewardAnim, kRewardAnimLength);
    return true;
}

void missionTransportUI::hideRewardAnim() {
    if (txtAnim) txtAnim->setActive(false);
}

void missionTransportUI::onFrame() {
    if (!startTimer) return;
    const CargoRunClock::Tick tick = clock.tick(engine().time().deltaTime());
    tempTimer = clock.timeLeft();
    // TimeUp is returned for a single frame, and the panel call clears startTimer, so the result
    // is shown once per run.
    if (tick == CargoRunClock::Tick::TimeUp) {
        timeUpPanelFunc();
        return;
    }
    const float t = tempTimer;
    // Minutes, seconds and milliseconds: 75.5 s splits into 1, 15 and 500.
    setPanelText(timerTxt, formatPattern("{0:00}:{1:00}:{2:00}",
                                    {std::floor(t / 60), std::floor(std::fmod(t, 60.0f)), std::fmod(t, 1.0f) * 1000}));
}

// Shared ending for both outcomes. It stops the run but leaves the ATV, the transport area and the
// phone flag as they are until okMissionBtnATVTrolleyOff.
void missionTransportUI::endPanel(const std::string& title, const std::string& line) {
    clock.stop();
    startTimer = false;
    if (timeUpPanel) timeUpPanel->setActive(true);
    setPanelText(heading, title);
    setPanelText(instruction, line);
}

void missionTransportUI::startZoneEntered(SceneObject& vehicle) {
    Log::info("Its Working ATV");
    // During a run the vehicle may cross the zone again; it must not be frozen or offered the job
    // a second time.
    if (clock.running()) return;
    // The cargo zone lies on mission courses: a rider on a mission rides through it unoffered.
    if (FreeModeMissions* missions = FreeModeMissions::instance.get(); missions && missions->runningMission() >= 0)
        return;
    waitingVehicle = &vehicle.root();
    if (CallPanel* phone = CallPanel::Instance.get()) {
        // The phone's flag is saved before it is cleared, so that declining the offer or closing
        // the result can put back the value it had.
        callsAllowedBefore = phone->afterAdsTrigger;
        phone->afterAdsTrigger = false;
    }
    // A kinematic body is not moved by forces, which holds the vehicle at the marker until
    // startZoneLeft or okMissionBtnATVON releases it.
    if (auto* body = vehicle.root().getComponent<RigidBody>()) body->setKinematic(true);
    if (startObjective) startObjective->setActive(true);
}

// Undoes startZoneEntered when no run came of it. If a run is going, only the waiting reference is
// dropped: the phone flag must stay cleared until the run is closed, and the vehicle was already
// released on acceptance.
void missionTransportUI::startZoneLeft() {
    SceneObject* vehicle = waitingVehicle.get();
    waitingVehicle = nullptr;
    if (clock.running()) return;
    if (startObjective) startObjective->setActive(false);
    if (CallPanel* phone = CallPanel::Instance.get()) phone->afterAdsTrigger = callsAllowedBefore;
    if (vehicle)
        if (auto* body = vehicle->getComponent<RigidBody>()) body->setKinematic(false);
}

// Accepts the job. The waiting vehicle is released before onATVWithTrolley is called, so it is not
// left kinematic, and its reference is cleared so that a later startZoneLeft has nothing to
// release.
void missionTransportUI::okMissionBtnATVON() {
    if (startObjective) startObjective->setActive(false);
    SceneObject* vehicle = waitingVehicle.get();
    waitingVehicle = nullptr;
    if (vehicle)
        if (auto* body = vehicle->getComponent<RigidBody>()) body->setKinematic(false);
    if (PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get()) spawn->onATVWithTrolley();
    if (FreeModeManager* manager = FreeModeManager::instance.get())
        if (manager->TransportAreaENV) manager->TransportAreaENV->setActive(true);
    // This is the run's HUD: hidden between runs, and its clock only ticks while it is shown.
    object().setActive(true);
    beginRun();
    if (ObjectsForTransport* targets = ObjectsForTransport::instance.get()) {
        targets->onRandomlyObj();
        targets->startLookAt = true;
    }
}

// Closes the job after either outcome. Calling cancelRun is harmless when endPanel has already
// stopped the clock, and it also covers a run still going. The phone flag returns to the value
// saved by startZoneEntered.
void missionTransportUI::okMissionBtnATVTrolleyOff() {
    if (timeUpPanel) timeUpPanel->setActive(false);
    cancelRun();
    if (PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get()) spawn->offAtvWithTrolley();
    if (CallPanel* phone = CallPanel::Instance.get()) phone->afterAdsTrigger = callsAllowedBefore;
    if (FreeModeManager* manager = FreeModeManager::instance.get())
        if (manager->TransportAreaENV) manager->TransportAreaENV->setActive(false);
    object().setActive(false);
    if (ObjectsForTransport* targets = ObjectsForTransport::instance.get()) {
        targets->offAllHighlightedPickupObj();
        targets->startLookAt = false;
    }
}

// Reached from onFrame when the clock runs out, and also registered as an op; endPanel stops the
// run itself, so neither route has to do so first.
void missionTransportUI::timeUpPanelFunc() { endPanel("Time Up", "00:00:000"); }

void missionTransportUI::missionTransportGoodsComplete() {
    endPanel("Mission Completed", "Congratulations you have successfully transported goods");
}

}  // namespace ks
