/*
 * Runs the free-ride missions one at a time. okMissionObjective starts the mission whose index the
 * settings store holds; pickups then report through countItems, finish lines through missionFinish
 * and falls through felldown, while onFrame notices a clock that ran out. run knows the live
 * mission, and pendingPayMission and countdownWasRunning carry the delayed pay and the clock
 * between calls. The closing buttons lead to endRun, which resets markers, courses, the lent
 * vehicle and the phone. Indexes are zero-based, so index 4 is the player's mission 5.
 */
#include "game/modes/freeride/free_mode_missions.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/ui/text.h"
#include "game/modes/freeride/free_ride_text.h"
#include "engine/vehicles/car_chase_camera.h"
#include "game/foundation/audio_manager_my.h"
#include "game/foundation/settings_keys.h"
#include "game/foundation/show.h"
#include "game/hud/ui_controller.h"
#include "game/modes/freeride/call_panel.h"
#include "game/modes/freeride/free_mode_manager.h"
#include "game/race/players_spawn_manager.h"
#include "game/vehicles/bike_camera.h"
#include "game/vehicles/minimap/mini_map_widget.h"

namespace ks {

Ref<FreeModeMissions> FreeModeMissions::instance;

// The quoted names are independent of the C++ ones: renaming a member must leave its string, odd
// spelling included, as it is.
KS_REGISTER_COMPONENT(FreeModeMissions) {
    type.field("mission", &FreeModeMissions::mission)
        .field("missionTriggerObj", &FreeModeMissions::missionTriggerObj)
        .field("missionObjects", &FreeModeMissions::missionObjects)
        .field("missionPositions", &FreeModeMissions::missionPositions)
        .field("missionOnRampPositions", &FreeModeMissions::missionOnRampPositions)
        .field("missionUI", &FreeModeMissions::missionUI)
        .field("missonObjectivesTxt", &FreeModeMissions::missonObjectivesTxt)
        .field("routeBlock1", &FreeModeMissions::routeBlock1)
        .field("routeBlock2", &FreeModeMissions::routeBlock2)
        .field("missionObjectiveBox", &FreeModeMissions::missionObjectiveBox)
        .field("completePanel", &FreeModeMissions::completePanel)
        .field("failPanel", &FreeModeMissions::failPanel)
        .field("missionFailed", &FreeModeMissions::missionFailed)
        .field("RevivePanel", &FreeModeMissions::RevivePanel)
        .field("firstFinishLastMission", &FreeModeMissions::firstFinishLastMission)
        .field("tapToContinuePanel", &FreeModeMissions::tapToContinuePanel)
        .field("adsCall321Panel", &FreeModeMissions::adsCall321Panel)
        .field("missionNo", &FreeModeMissions::missionNo)
        .field("missionInstruction", &FreeModeMissions::missionInstruction)
        .field("completePanelText", &FreeModeMissions::completePanelText)
        .field("txtToShowCollectedItem", &FreeModeMissions::txtToShowCollectedItem)
        .field("mission2Barrels", &FreeModeMissions::mission2Barrels)
        .op("showMissionObjectiveBox", &FreeModeMissions::showMissionObjectiveBox)
        .op("okMissionObjective", &FreeModeMissions::okMissionObjective)
        .op("closeMissionObjective", &FreeModeMissions::closeMissionObjective)
        .op("countItems", &FreeModeMissions::countItems)
        .op("missionFinish", &FreeModeMissions::missionFinish)
        .op("okBtnCompleteMission", &FreeModeMissions::okBtnCompleteMission)
        .op("okBtnTimeUpMission", &FreeModeMissions::okBtnTimeUpMission)
        .op("restartBtnOfMissionFailed", &FreeModeMissions::restartBtnOfMissionFailed)
        .op("noWatchAd", &FreeModeMissions::noWatchAd)
        .op("offAllColliderTrigger", &FreeModeMissions::offAllColliderTrigger)
        .op("triggerMissionOn", &FreeModeMissions::triggerMissionOn)
        .op("offAllMissionTriggerObj", &FreeModeMissions::offAllMissionTriggerObj);
}

namespace {

// An index off the list, such as a negative one for no mission, becomes null and ends in the
// callers' null checks. The pointer aims into the vector, so it must not be kept across a resize.
template <class T>
T* at(std::vector<T>& list, int k) {
    return k >= 0 && k < static_cast<int>(list.size()) ? &list[static_cast<size_t>(k)] : nullptr;
}

// Null stands for both an index off the list and an entry left unset.
SceneObject* objectAt(std::vector<Ref<SceneObject>>& list, int k) {
    Ref<SceneObject>* entry = at(list, k);
    return entry ? entry->get() : nullptr;
}

void playSound(const char* name) {
    if (AudioManagerMy* audio = AudioManagerMy::audioInstance.get()) audio->playSound(name);
}


// Switches the colliders and not the markers, so a marker can stay in view without reacting. The
// loop stops at the shorter of count and the list.
void setMarkerTriggers(std::vector<Ref<SceneObject>>& markers, bool on, int count = kMissionCount) {
    for (int k = 0; k < count && k < static_cast<int>(markers.size()); ++k)
        if (SceneObject* marker = markers[static_cast<size_t>(k)].get())
            for (Collider* shape : marker->getComponentsInChildren<Collider>(true)) shape->setEnabled(on);
}

std::string withLineBreaks(std::string text) {
    // Turns a typed backslash and n into a real line break. For a, backslash, n, b the match is at
    // index 1, the four characters become three, and the search resumes at index 2, on the b.
    for (size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) text.replace(at, 2, "\n");
    return text;
}

}  // namespace

void FreeModeMissions::onEnable() {
    if (!instance) instance = this;
}

void FreeModeMissions::onDestroy() {
    // Leaving the scene mid-mission still hands the rider's own vehicle back (and the lent one goes).
    returnLentVehicle();
}

UIController* FreeModeMissions::hud() const { return UIController::instance.get(); }

int FreeModeMissions::storedMission() const {
    const int stored = engine().store().getInt(keys::Missions, 0);
    const int k = missionIndexOrNone(stored);
    // Callers take a negative result as no mission and leave early, or pass it to objectAt, which
    // gives null.
    if (k < 0) Log::warning("FreeModeMissions: stored mission " + std::to_string(stored) + " is out of range");
    return k;
}

Missions* FreeModeMissions::record(int k) { return at(mission, k); }

// --- objective box and start

void FreeModeMissions::showMissionObjectiveBox(bool on) {
    show(missionObjectiveBox, on);
    const int k = storedMission();
    // With a bad stored index the box still shows or hides, but its texts stay as they were.
    // Otherwise index 0 reads "Mission 1".
    if (k < 0) return;
    setPanelText(missionNo, "Mission " + std::to_string(k + 1));
    if (std::string* objective = at(missonObjectivesTxt, k)) setPanelText(missionInstruction, withLineBreaks(*objective));
}

void FreeModeMissions::okMissionObjective() {
    const int k = storedMission();
    if (k < 0) return;
    Missions* current = record(k);
    isMissionStarted = true;
    // All mission HUDs are hidden before the right one is shown; the other order would hide the
    // live one as well.
    for (auto& missionHud : missionUI) show(missionHud, false);
    show(missionObjectiveBox, false);
    if (SceneObject* missionHud = objectAt(missionUI, k)) missionHud->setActive(true);
    if (SceneObject* marker = objectAt(missionTriggerObj, k)) marker->setActive(false);
    if (PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get())
        if (SceneObject* vehicle = spawn->player.get())
            if (auto* body = vehicle->getComponent<RigidBody>()) body->setKinematic(false);
    if (SceneObject* course = objectAt(missionObjects, k)) course->setActive(true);
    // A mission without a record starts with zero items, and setUIFOrMissions then logs it and
    // leaves the clock alone.
    run.start(k, current ? current->items : 0);
    setUIFOrMissions(k);
    if (AudioManagerMy* audio = AudioManagerMy::audioInstance.get()) {
        audio->stopSound("LetterTyping");
        audio->stopSound("Ringing");
    }
    show(adsCall321Panel, true);
}

// Refusing starts no run, but it releases the vehicle's body just as accepting does, so either
// button leaves the rider able to move.
void FreeModeMissions::closeMissionObjective() {
    show(missionObjectiveBox, false);
    if (PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get())
        if (SceneObject* vehicle = spawn->player.get())
            if (auto* body = vehicle->getComponent<RigidBody>()) body->setKinematic(false);
}

void FreeModeMissions::setUIFOrMissions(int k) {
    Missions* current = record(k);
    UIController* controller = hud();
    // The move to the ramp comes before the switch because lendSuperVehicle copies the vehicle's
    // pose, so the lent one starts on the ramp too.
    if (PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get())
        if (SceneObject* vehicle = spawn->player.get()) place(*vehicle, objectAt(missionOnRampPositions, k));
    if (!current) {
        Log::warning("FreeModeMissions: mission " + std::to_string(k) + " has no record");
        return;
    }
    const std::string items = "0/" + std::to_string(current->items);
    const std::string attempts = std::to_string(static_cast<int>(current->attempts));
    // The record's own setting holds for indexes 2, 3 and 4 only. The switch overrides it
    // elsewhere: index 1 is timed, 0 and 5 are not.
    bool timed = current->hasTime;
    switch (k) {
    case 0: setCounter(k, items); setTimerText(k, attempts); timed = false; break;
    case 1: setCounter(k, std::to_string(current->reward)); timed = true; break;
    case 2: setCounter(k, items); setTimerText(k, attempts); break;
    case 3: setCounter(k, "1000"); break;
    case 4:
        setCounter(k, "2000");
        lendSuperVehicle();
        setTimerText(k, attempts);
        break;
    default:
        // The last mission begins with the first barrier up and the second down; countItems swaps
        // them on the way.
        show(routeBlock2, false);
        show(routeBlock1, true);
        setCounter(k, items);
        timed = false;
        break;
    }
    current->isTimerStart = timed;
    if (controller) {
        controller->hasTimerCurrent = timed;
        controller->timerStart = timed;
        controller->timeRemaining = current->timer;
    }
    // Remembers that this mission was given a clock. onFrame needs it to tell a clock that ran out
    // from one that was not started.
    countdownWasRunning = timed;
}

// A mission HUD's first Text is its counter and its second the timer or attempts line, so their
// order in the scene matters. A HUD with too few texts is left alone.
void FreeModeMissions::setCounter(int k, const std::string& text) {
    if (SceneObject* missionHud = objectAt(missionUI, k)) {
        auto texts = missionHud->getComponentsInChildren<Text>(true);
        if (!texts.empty()) texts[0]->setText(text);
    }
}

void FreeModeMissions::setTimerText(int k, const std::string& text) {
    if (SceneObject* missionHud = objectAt(missionUI, k)) {
        auto texts = missionHud->getComponentsInChildren<Text>(true);
        if (texts.size() > 1) texts[1]->setText(text);
    }
}

// --- reports from the pickups

void FreeModeMissions::countItems(int n) {
    const int k = run.current();
    if (k < 0) return;  // a collectable touched outside a mission counts for nothing
    Missions* current = record(k);
    // Taken before run.count changes it, since the barrier test compares both totals: with 2
    // counted and n = 1 it is given 2 and 3.
    const int before = run.counted();
    const std::string total = current ? std::to_string(current->items) : "0";
    if (k == 5 && missionSixSwapsBarriers(before, before + n)) {
        show(routeBlock2, true);
        show(routeBlock1, false);
    }
    if (k == 1 && !mission2Barrels) {
        // Mission 2's items are not its goal: only its finish line ends it.
        setCounter(k, std::to_string(before + n) + "/" + total);
        return;
    }
    const bool done = run.count(n);
    // Indexes 3 and 4 keep the fixed 1000 and 2000 from the start; the others show a fraction such
    // as 3/8.
    if (k != 3 && k != 4) setCounter(k, std::to_string(run.counted()) + "/" + total);
    // Index 4 leaves here whatever done says: its course closes, but this path opens no panel and
    // unlocks nothing.
    if (k == 4) {
        closeMission(k);
        return;
    }
    if (!done && k != 3) return;
    // Index 3 does not wait for a full count: the first report that run.finish accepts completes
    // it. The rest went back above until done was true.
    if (k == 3 && !done && !run.finish()) return;
    SettingsStore& store = engine().store();
    if (k == 5) {
        complete(missionCompletion(5, 0).text);
    } else {
        // The stored reward number decides the text and the unlock: index 0 reads the bike's
        // number, the others the racing level's.
        const MissionCompletion result =
            missionCompletion(k, store.getInt(k == 0 ? keys::SpecialRewardBike : keys::SpecialRewardRacingLevel, 0));
        complete(result.text);
        using U = MissionCompletion::Unlock;
        if (result.unlock == U::Bike) store.setInt(keys::unlockBike(result.bikeIndex), 1);
        const char* career = result.unlock == U::SimpleLevel ? keys::mode1Level
                             : result.unlock == U::SuperLevel ? keys::Super_mode1Level
                                                              : nullptr;
        // The career level stops at 30: a stored 29 passes the test and becomes 30, and 30 no
        // longer passes.
        if (career && store.getInt(career, 0) <= 29) store.setInt(career, store.getInt(career, 0) + 1);
    }
    // The pickups are switched back on now, so the next try at this course finds the full set.
    showCollectables(k);
    closeMission(k);
    stopCountdown();
}

void FreeModeMissions::missionFinish() {
    const int k = run.current();
    if (!run.finish()) {
        Log::info("FreeModeMissions: a finish line with no mission to pay is ignored");
        return;
    }
    // The clock stops at the line: the pay that follows cannot turn into a time-up.
    stopCountdown();
    // The index is put aside because the pay comes kFinishPayDelay later. It also marks a pay as
    // due, which okBtnCompleteMission checks.
    pendingPayMission = k;
    callLater(&FreeModeMissions::payFinish, kFinishPayDelay);
}

void FreeModeMissions::payFinish() {
    const int k = pendingPayMission;
    // Cleared before paying, so the scheduled call and an early confirmation cannot both pay: the
    // second one finds -1 and returns.
    pendingPayMission = -1;
    if (k < 0) return;
    std::string counter = "0";
    // The counter is read from index 5's HUD whatever mission is paid; without that HUD the pay is
    // worked out from "0".
    if (SceneObject* missionHud = objectAt(missionUI, 5)) {
        auto texts = missionHud->getComponentsInChildren<Text>(true);
        if (!texts.empty()) counter = texts[0]->text;
    }
    const MissionFinishPay pay = missionFinishPay(k, counter);
    setPanelText(completePanelText, pay.text);
    show(completePanel, true);
    show(adsCall321Panel, false);
    playSound("BuySound");
    if (pay.coins > 0) {
        // The manager's addCoins also refreshes the counter on screen. Without a manager the same
        // sum, with the same default of 100, goes straight to the store.
        if (FreeModeManager* manager = FreeModeManager::instance.get()) {
            manager->addCoins(pay.coins);
        } else {
            SettingsStore& store = engine().store();
            store.setInt(keys::GameRewardS, store.getInt(keys::GameRewardS, 100) + pay.coins);
        }
    }
    engine().store().save();
}

// Returns true when the vehicle was put back at the cost of one attempt. False means either that
// the mission has no attempts or that none are left, and then the revive panel opens. With 2
// attempts, two falls are put back and the third opens the panel.
bool FreeModeMissions::felldown(SceneObject& vehicle, const RespawnPose* lastCheckpoint) {
    const int k = run.current();
    Missions* current = record(k);
    if (!current || !current->hasAttempts) return false;
    if (current->attempts > 0) {
        // A fall before the first checkpoint goes back to the mission's own start.
        if (lastCheckpoint)
            place(vehicle, *lastCheckpoint);
        else
            place(vehicle, objectAt(missionOnRampPositions, k));
        // Attempts are spent in the record itself, and okMissionObjective does not refill them;
        // restartBtnOfMissionFailed does.
        current->attempts -= 1;
        setTimerText(k, std::to_string(static_cast<int>(current->attempts)));
        return true;
    }
    show(adsCall321Panel, false);
    show(RevivePanel, true);
    if (auto* body = vehicle.getComponent<RigidBody>()) body->setVelocity(Vec3(0));
    return false;
}

void FreeModeMissions::onFrame() {
    UIController* controller = hud();
    if (!controller || !run.running() || run.settled()) return;
    // All three conditions count: a clock was set, it has stopped, and no time is left. A clock
    // halted with time remaining is not a time-up.
    if (countdownWasRunning && !controller->timerStart && controller->timeRemaining <= 0) timeUp();
}

void FreeModeMissions::timeUp() {
    const int k = run.current();
    countdownWasRunning = false;
    if (k < 0) return;
    show(failPanel, true);
    // Read while the run is still live; run.stop comes only after the texts are set.
    const std::string counted = std::to_string(run.counted());
    if (k == 0) {
        showCollectables(k);
        setPanelText(txtToShowCollectedItem, "You have collected " + counted + " coins");
    } else if (k == 1 || k == 3) {
        showCollectables(k);
        setPanelText(txtToShowCollectedItem, "Watch Video Ad To Revive The Mission.");
    } else if (k == 2) {
        showCollectables(k);
        setPanelText(txtToShowCollectedItem, "You have destroyed " + counted + " boxes");
    }
    // Only the run stops here. The course, the marker and any lent vehicle wait for
    // okBtnTimeUpMission to go through endRun.
    run.stop();
}

// --- result panels: every way out ends the run and gives back the rider's own vehicle

void FreeModeMissions::endRun() {
    // A pay still waiting is dropped, so a caller that owes one has to settle it first, as
    // okBtnCompleteMission does.
    cancelCall(&FreeModeMissions::payFinish);
    pendingPayMission = -1;
    run.stop();
    stopCountdown();
    isMissionStarted = false;
    mission2Barrels = false;
    // From here on spawn->player is the rider's own vehicle again, and that is the one the callers
    // move afterwards.
    returnLentVehicle();
    for (auto& marker : missionTriggerObj) show(marker, true);
    for (auto& course : missionObjects) show(course, false);
    for (auto& missionHud : missionUI) show(missionHud, false);
    triggerMissionOn();
    show(adsCall321Panel, true);
    if (CallPanel* phone = CallPanel::Instance.get()) phone->againStartCalling();
}

void FreeModeMissions::okBtnCompleteMission() {
    const int k = storedMission();
    // A complete panel confirmed before the pay was due still pays.
    if (pendingPayMission >= 0) payFinish();
    // Has to follow payFinish, which opens this same panel.
    show(completePanel, false);
    endRun();
    // A bad stored index still gets the full reset above, but no next mission is stored and the
    // vehicle is not moved.
    if (k < 0) return;
    const int next = nextMission(k);
    // Completing moves the stored mission on; the time-up and restart buttons leave it, so the
    // same mission can be tried again.
    engine().store().setInt(keys::Missions, next);
    if (PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get())
        if (SceneObject* vehicle = spawn->player.get()) place(*vehicle, objectAt(missionPositions, next));
    show(tapToContinuePanel, true);
}

void FreeModeMissions::okBtnTimeUpMission() {
    show(failPanel, false);
    endRun();
}

// Halts the clock and swaps the panels but does not end the run: the course and the lent vehicle
// stay until restartBtnOfMissionFailed calls endRun.
void FreeModeMissions::noWatchAd() {
    stopCountdown();
    isMissionStarted = false;
    show(adsCall321Panel, true);
    show(RevivePanel, false);
    show(missionFailed, true);
}

void FreeModeMissions::restartBtnOfMissionFailed() {
    show(missionFailed, false);
    endRun();
    // Every mission gets its attempts back, not just the one that failed.
    for (auto& entry : mission) entry.attempts = kRestartAttempts;
    // A negative index finds no position, and the vehicle then stays where it is.
    const int k = storedMission();
    if (PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get())
        if (SceneObject* vehicle = spawn->player.get()) place(*vehicle, objectAt(missionPositions, k));
}

// --- helpers

void FreeModeMissions::complete(const std::string& text) {
    playSound("BuySound");
    setPanelText(completePanelText, text);
    show(completePanel, true);
    show(adsCall321Panel, false);
}

// Re-arms the markers and hides the course, but leaves the run, the mission HUD and the lent
// vehicle to endRun.
void FreeModeMissions::closeMission(int k) {
    if (SceneObject* marker = objectAt(missionTriggerObj, k)) marker->setActive(true);
    triggerMissionOn();
    if (SceneObject* course = objectAt(missionObjects, k)) course->setActive(false);
}

void FreeModeMissions::showCollectables(int k) {
    Missions* current = record(k);
    // Missions without a collectables parent have nothing to bring back.
    if (!current || !current->countChildsRef) return;
    SceneObject& parent = *current->countChildsRef;
    for (size_t c = 0; c < parent.childCount(); ++c) parent.child(c).setActive(true);
}

void FreeModeMissions::stopCountdown() {
    // Goes down together with timerStart; otherwise a clock stopped on purpose at zero would look
    // like a time-up to onFrame.
    countdownWasRunning = false;
    if (UIController* controller = hud()) {
        controller->timerStart = false;
        controller->hasTimerCurrent = false;
    }
}

void FreeModeMissions::offAllColliderTrigger() { setMarkerTriggers(missionTriggerObj, false); }

void FreeModeMissions::triggerMissionOn() { setMarkerTriggers(missionTriggerObj, true); }

// Hides the markers whole, where offAllColliderTrigger only stops them from reacting.
void FreeModeMissions::offAllMissionTriggerObj() {
    for (auto& marker : missionTriggerObj) show(marker, false);
}

void FreeModeMissions::place(SceneObject& vehicle, const SceneObject* at) {
    // With no target the vehicle keeps its place, which covers a mission whose position is not
    // set.
    if (at) place(vehicle, RespawnPose{at->transform().position(), at->transform().rotation()});
}

void FreeModeMissions::place(SceneObject& vehicle, const RespawnPose& pose) {
    if (auto* body = vehicle.getComponent<RigidBody>()) {
        // The body ends non-kinematic whatever it was before, so the vehicle can be ridden from
        // its new place.
        body->setKinematic(true);
        body->setKinematic(false);
    }
    vehicle.transform().setPosition(pose.position);
    vehicle.transform().setRotation(pose.rotation);
}

// --- mission 5's lent super vehicle

void FreeModeMissions::lendSuperVehicle() {
    PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get();
    // ownVehicle doubles as the mark of a running loan. A second loan would record the lent
    // vehicle as the rider's own and lose track of the real one.
    if (!spawn || !spawn->player || ownVehicle) return;
    const bool atv = engine().store().getString(keys::vehicleSelection) == vehicle_kind::Atv;
    const auto& templates = atv ? spawn->super_PlayerAtvQuad : spawn->Super_player_templates;
    if (templates.empty()) {
        Log::warning("FreeModeMissions: no super vehicle to lend; mission 5 rides the player's own");
        return;
    }
    SceneObject& own = *spawn->player;
    SceneObject* lent =
        engine().instantiate(templates[0], own.transform().position(), own.transform().rotation());
    if (!lent) return;
    // The own vehicle is hidden and not destroyed, and remembered here so that returnLentVehicle
    // can bring it back.
    ownVehicle = &own;
    lentVehicle = lent;
    own.setActive(false);
    makePlayer(*lent);
}

void FreeModeMissions::returnLentVehicle() {
    SceneObject* own = ownVehicle.get();
    SceneObject* lent = lentVehicle.get();
    // Both marks are cleared before the work, so a second call, such as onDestroy after endRun,
    // finds nothing to return.
    ownVehicle = nullptr;
    lentVehicle = nullptr;
    // With the own vehicle gone there is nobody to hand control to, so only a leftover lent one is
    // removed.
    if (!own) {
        if (lent) engine().destroy(*lent);
        return;
    }
    if (lent) {
        // The own vehicle takes over the lent one's pose, so the rider goes on from where the loan
        // ended.
        own->transform().setPosition(lent->transform().position());
        own->transform().setRotation(lent->transform().rotation());
        // Hidden before the own vehicle is shown, so the two are not active together on the same
        // spot.
        lent->setActive(false);
        engine().destroy(*lent);
    }
    own->setActive(true);
    makePlayer(*own);
}

void FreeModeMissions::makePlayer(SceneObject& vehicle) {
    PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get();
    if (!spawn) return;
    // Player, cameras and minimap have to change together: one left out would go on following a
    // vehicle that is hidden or destroyed. FreeModeManager's sound and challenge code finds the
    // new vehicle through this field.
    spawn->player = &vehicle;
    if (BikeCamera* camera = BikeCamera::instance.get()) camera->setTarget(&vehicle);
    if (spawn->atv_Camera)
        if (auto* camera = spawn->atv_Camera->getComponentInChildren<CarChaseCamera>(true)) camera->setTarget(&vehicle);
    if (spawn->miniMapRef) spawn->miniMapRef->setTarget(&vehicle);
}

}  // namespace ks
