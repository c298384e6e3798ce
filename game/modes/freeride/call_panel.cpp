/*
 * Rings the player with mission briefings in free ride and types the briefing text out letter by
 * letter. A countdown runs while no mission is busy; when it ends, callNotify is set and the ring
 * follows after callTime. Accepting shows the next briefing panel, turns the mission trigger on
 * and stops the countdown until againStartCalling, while declining only starts the countdown over.
 * All these steps share timeRemaining, callNotify and startCallingTime.
 */
#include "game/modes/freeride/call_panel.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/ui/text.h"
#include "game/modes/freeride/free_ride_text.h"
#include "game/foundation/audio_manager_my.h"
#include "game/foundation/game_mode.h"
#include "game/foundation/music_cues.h"
#include "game/foundation/settings_keys.h"
#include "game/hud/ui_controller.h"
#include "game/modes/freeride/free_mode_missions.h"
#include "game/modes/freeride/mission_rules.h"
#include "game/vehicles/bike_camera.h"

namespace ks {

Ref<CallPanel> CallPanel::Instance;

KS_REGISTER_COMPONENT(CallPanel) {
    type.field("Bg", &CallPanel::Bg)
        .field("CallText", &CallPanel::CallText)
        .field("story", &CallPanel::story)
        .field("speed", &CallPanel::speed)
        .field("callTime", &CallPanel::callTime)
        .field("callNotify", &CallPanel::callNotify)
        .field("startCallingTime", &CallPanel::startCallingTime)
        .field("timeRemaining", &CallPanel::timeRemaining)
        .field("currentPlayer", &CallPanel::currentPlayer)
        .field("missions", &CallPanel::missions)
        .field("num", &CallPanel::num)
        .field("missionExplanationUI", &CallPanel::missionExplanationUI)
        .field("afterAdsTrigger", &CallPanel::afterAdsTrigger)
        .op("receiveCall", &CallPanel::receiveCall)
        .op("declineCall", &CallPanel::declineCall)
        .op("okBtnMissionExplantionPanel", &CallPanel::okBtnMissionExplantionPanel)
        .op("againStartCalling", &CallPanel::againStartCalling)
        .op("offMissionExplanation", &CallPanel::offMissionExplanation);
}

KS_REGISTER_COMPONENT(MissionExplanation) {
    type.field("story", &MissionExplanation::story)
        .field("speed", &MissionExplanation::speed)
        .field("CallText", &MissionExplanation::CallText);
}

namespace {

// Shared by accept, decline and OK, since either sound may still be playing when a button is
// pressed.
void stopCallSounds() {
    if (AudioManagerMy* audio = AudioManagerMy::audioInstance.get()) {
        audio->stopSound("LetterTyping");
        audio->stopSound("Ringing");
    }
}


}  // namespace

// Keeps the configured countdown length, because onFrame uses up timeRemaining itself and later
// rounds need the full value back.
void CallPanel::onCreate() { tempTime = timeRemaining; }

int CallPanel::briefings() const {
    // More briefings than panels (or missions) would brief a panel that is not there.
    return std::max(0, std::min({missions, kMissionCount, static_cast<int>(missionExplanationUI.size())}));
}

void CallPanel::onStart() {
    // With 5 missions asked for and 3 panels, at most 3 are used; the mismatch is logged, and the
    // calls go on with the smaller count.
    if (missions != briefings())
        Log::warning("CallPanel: " + std::to_string(missions) + " briefings asked for, " +
                     std::to_string(briefings()) + " panels to show them");
}

void CallPanel::onEnable() {
    // The first panel enabled keeps the slot for as long as its reference is live.
    if (!Instance) Instance = this;
}

bool CallPanel::missionClockRunning() const {
    const UIController* hud = UIController::instance.get();
    // Without a HUD no clock counts as running, so the countdown may go on.
    return hud && hud->timerStart;
}

bool CallPanel::ringing() const { return Bg && Bg->activeSelf(); }

namespace {

// A mission running or its objective box waiting for an answer: the phone keeps quiet.
bool missionBusy() {
    FreeModeMissions* chain = FreeModeMissions::instance.get();
    if (!chain) return false;
    return chain->runningMission() >= 0 || (chain->missionObjectiveBox && chain->missionObjectiveBox->activeSelf());
}

}  // namespace

void CallPanel::onFrame() {
    // callNotify holds the countdown from its end until the call is answered, declined or put off,
    // so one countdown cannot schedule two rings.
    if (!afterAdsTrigger || callNotify || !startCallingTime || briefings() == 0 || missionBusy()) return;
    if (timeRemaining > 0 && !missionClockRunning()) {
        timeRemaining -= static_cast<float>(engine().time().deltaTime());
        if (timeRemaining > 0) return;
    }
    // Reached with time left only while the mission clock runs: the countdown pauses at its value
    // and does not start over.
    if (timeRemaining > 0) return;
    timeRemaining = 0;
    callNotify = true;
    // The clock is tested again because a countdown already at zero skips the block above.
    if (sceneMode(engine()).is(GameMode::FreeRide) && !missionClockRunning()) callLater(&CallPanel::ring, callTime);
}

void CallPanel::ring() {
    // A mission taken at its marker meanwhile: the call waits for the next countdown.
    if (missionBusy()) {
        againStartCalling();
        return;
    }
    if (Bg) Bg->setActive(true);
    if (AudioManagerMy* audio = AudioManagerMy::audioInstance.get()) {
        // Every music cue is stopped first so that the ringing is heard alone.
        for (const char* cue : cues::all) audio->stopMusic(cue);
        audio->playSound("Ringing");
    }
    if (BikeCamera* camera = BikeCamera::instance.get()) camera->BikeAccelForward(0);
    if (CallText) CallText->object().setActive(true);
}

void CallPanel::receiveCall() {
    stopCallSounds();
    if (Bg) Bg->setActive(false);
    setPanelText(CallText, "");
    callNotify = false;
    // Unlike declining, answering also ends the countdown; no new call comes until
    // againStartCalling.
    startCallingTime = false;
    const int count = briefings();
    if (count == 0) return;
    // Steps through the briefings in a circle: with 3 of them, -1 gives 0, 0 gives 1, 1 gives 2
    // and 2 goes back to 0. A value below -1 also restarts at 0.
    num = num + 1 >= count || num < -1 ? 0 : num + 1;
    // Hides the previous briefing first so that only the chosen panel is up.
    offMissionExplanation();
    if (num < static_cast<int>(missionExplanationUI.size()) && missionExplanationUI[static_cast<size_t>(num)])
        missionExplanationUI[static_cast<size_t>(num)]->setActive(true);
    if (FreeModeMissions* chain = FreeModeMissions::instance.get()) chain->triggerMissionOn();
    // Stores the zero-based index just chosen, not a count of missions done.
    engine().store().setInt(keys::Missions, num);
}

void CallPanel::declineCall() {
    stopCallSounds();
    if (Bg) Bg->setActive(false);
    callNotify = false;
    // startCallingTime is left as it is, so a running countdown begins again from its full length.
    timeRemaining = tempTime;
}

void CallPanel::okBtnMissionExplantionPanel() {
    stopCallSounds();
    if (FreeModeMissions* chain = FreeModeMissions::instance.get()) {
        chain->offAllMissionTriggerObj();
        // The objective's OK puts the rider on the mission's start line.
        chain->okMissionObjective();
    }
    offMissionExplanation();
}

void CallPanel::againStartCalling() {
    timeRemaining = tempTime;
    callNotify = false;
    // The countdown needs both flags: callNotify clear and this one set. Setting only one would
    // leave onFrame returning early.
    startCallingTime = true;
}

void CallPanel::offMissionExplanation() {
    for (auto& panel : missionExplanationUI)
        if (panel) panel->setActive(false);
}

void MissionExplanation::onEnable() {
    // Clears the text of an earlier showing, which would otherwise stay up until the first letter
    // is typed.
    setPanelText(CallText, "");
    startRoutine(typeStory());
}

void MissionExplanation::onDisable() { setPanelText(CallText, ""); }

Routine MissionExplanation::typeStory() {
    // Each pass shows a prefix one longer than the last: "Go" appears as "G", then "Go". An empty
    // story types nothing.
    for (size_t shown = 1; shown <= story.size(); ++shown) {
        // `speed` is the wait per letter in seconds, so a larger value types more slowly: 40
        // letters at 0.05 take about 2 s.
        co_await seconds(speed);
        setPanelText(CallText, story.substr(0, shown));
        if (AudioManagerMy* audio = AudioManagerMy::audioInstance.get()) audio->playSound("LetterTyping");
    }
}

}  // namespace ks
