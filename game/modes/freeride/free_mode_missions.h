#pragma once
// FreeModeMissions: the six numbered missions of the free-ride map, beside the HUD controller
// whose countdown they run. A mission is taken at its start marker or from the phone call; its
// objective box's OK starts it, the vehicle's pickup dispatcher reports coins, boxes, falls and
// finish lines, and its result panel's OK closes it and makes the next mission current.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "game/modes/freeride/mission_rules.h"
#include "game/vehicles/bike_respawn.h"

namespace ks {

class SceneObject;
class Text;
class UIController;

// One mission's scene values.
struct Missions {
    bool hasTime = false;
    float timer = 0;
    bool hasAttempts = false;
    float attempts = 3;
    int reward = 0;
    int items = 0;
    Ref<SceneObject> countChildsRef;  // the parent of the mission's collectables
    int missionNumer = 0;
    bool isTimerStart = false;
};

class FreeModeMissions : public Component {
public:
    // Attempts a mission gets back on a restart.
    static constexpr float kRestartAttempts = 3;
    // The wait between crossing a finish line and its pay.
    static constexpr double kFinishPayDelay = 0.5;

    // --- scene fields, each indexed by mission number 0..5
    std::vector<Missions> mission;
    std::vector<Ref<SceneObject>> missionTriggerObj, missionObjects, missionPositions, missionOnRampPositions;
    std::vector<Ref<SceneObject>> missionUI;  // each mission's HUD: its first text is the counter, its second the timer
    std::vector<std::string> missonObjectivesTxt;
    Ref<SceneObject> routeBlock1, routeBlock2;
    Ref<SceneObject> missionObjectiveBox, completePanel, failPanel, missionFailed, RevivePanel, firstFinishLastMission,
        tapToContinuePanel, adsCall321Panel;
    Ref<Text> missionNo, missionInstruction, completePanelText, txtToShowCollectedItem;
    bool isMissionStarted = false;
    bool mission2Barrels = false;

    static Ref<FreeModeMissions> instance;

    // --- the objective box and the start of a mission
    // Shows or hides the objective box of the current mission.
    void showMissionObjectiveBox(bool on);
    // The objective box's OK: the current mission starts.
    void okMissionObjective();
    // The objective box's "not now": the box goes and the vehicle, stopped at the marker, may
    // ride on (without it a rider who does not want the mission could never leave the marker).
    void closeMissionObjective();

    // --- what the pickup dispatcher reports
    // Counts `n` collected items of the running mission.
    void countItems(int n);
    // A mission finish line crossed: pays once per run, 0.5 s later; the countdown stops at once.
    void missionFinish();
    // A fall off the course of a mission that counts attempts: with attempts left the vehicle
    // goes back to the last checkpoint (or, before any, the mission's start) and true is
    // returned; with none left the revive offer shows.
    bool felldown(SceneObject& vehicle, const RespawnPose* lastCheckpoint);
    // The mission countdown ran out.
    void timeUp();

    // --- result panels
    void okBtnCompleteMission();
    void okBtnTimeUpMission();
    void restartBtnOfMissionFailed();
    void noWatchAd();

    // --- start markers
    void offAllColliderTrigger();
    void triggerMissionOn();
    void offAllMissionTriggerObj();

    // The running mission, or -1.
    int runningMission() const { return run.current(); }
    int itemsCounted() const { return run.counted(); }
    // True while mission 5's lent vehicle stands in for the player's own.
    bool lending() const { return static_cast<bool>(ownVehicle); }

    void onEnable() override;
    void onFrame() override;
    void onDestroy() override;

private:
    UIController* hud() const;
    int storedMission() const;
    Missions* record(int k);
    void setUIFOrMissions(int k);
    void setCounter(int k, const std::string& text);
    void setTimerText(int k, const std::string& text);
    void complete(const std::string& text);
    void closeMission(int k);
    void showCollectables(int k);
    void stopCountdown();
    void payFinish();
    void endRun();
    void lendSuperVehicle();
    void returnLentVehicle();
    void place(SceneObject& vehicle, const SceneObject* at);
    void place(SceneObject& vehicle, const RespawnPose& pose);
    void makePlayer(SceneObject& vehicle);

    MissionRun run;
    int pendingPayMission = -1;
    bool countdownWasRunning = false;
    Ref<SceneObject> ownVehicle, lentVehicle;
};

}  // namespace ks

KS_RECORD(ks::Missions) {
    r.field("hasTime", &ks::Missions::hasTime)
        .field("timer", &ks::Missions::timer)
        .field("hasAttempts", &ks::Missions::hasAttempts)
        .field("attempts", &ks::Missions::attempts)
        .field("reward", &ks::Missions::reward)
        .field("items", &ks::Missions::items)
        .field("countChildsRef", &ks::Missions::countChildsRef)
        .field("missionNumer", &ks::Missions::missionNumer)
        .field("isTimerStart", &ks::Missions::isTimerStart);
}
