/*
 * Holds the mission and cargo-run decisions as plain state and lookups, without touching the
 * scene. A MissionRun goes from start through count or finish to a settled state that blocks
 * further pay until the next start or stop. The cargo clock counts down by frame time and reports
 * its end once. The remaining functions map a mission number and a stored value to texts, unlocks
 * and coins.
 */
#include "game/modes/freeride/mission_rules.h"

namespace ks {

int missionIndexOrNone(int stored) { return stored >= 0 && stored < kMissionCount ? stored : -1; }

// Wraps at the end and also maps a negative number to the first mission: 2 gives 3, 5 gives 0, -1
// gives 0.
int nextMission(int mission) { return mission + 1 >= kMissionCount || mission < 0 ? 0 : mission + 1; }

// An out-of-range number leaves mission at -1, so the run counts as not running and both count and
// finish refuse it.
void MissionRun::start(int missionNumber, int itemCount) {
    mission = missionIndexOrNone(missionNumber);
    items = itemCount;
    countedItems = 0;
    isSettled = false;
}

void MissionRun::stop() {
    mission = -1;
    countedItems = 0;
    isSettled = false;
}

// With 10 items and 9 counted, count(2) reaches 11 and returns true; further calls return false
// and add nothing. With zero items counting never completes the run, which then needs finish.
bool MissionRun::count(int n) {
    if (!running() || isSettled) return false;
    countedItems += n;
    // ">=": a count that jumps past the total (a crate worth two) still completes.
    if (items > 0 && countedItems >= items) {
        isSettled = true;
        return true;
    }
    return false;
}

// Shares isSettled with count, so a run completed by its items cannot be paid again at a finish
// line.
bool MissionRun::finish() {
    if (!running() || isSettled) return false;
    isSettled = true;
    return true;
}

// Compares both sides of the threshold so that a jump over it still registers: 97 to 99 is true,
// 98 to 99 is false.
bool missionSixSwapsBarriers(int countedBefore, int countedAfter) {
    return countedBefore < kMissionSixBarrierSwapCoins && countedAfter >= kMissionSixBarrierSwapCoins;
}

void CargoRunClock::start(float seconds) {
    isRunning = true;
    left = seconds;
}

// From 0.05 s with frames of 0.02 s, the third tick goes below zero, clamps to 0 and returns
// TimeUp; later ticks return Idle.
CargoRunClock::Tick CargoRunClock::tick(float frameTime) {
    if (!isRunning) return Tick::Idle;
    left -= frameTime;
    // "<=": a clock that lands exactly on zero has run out too.
    if (left <= 0) {
        left = 0;
        isRunning = false;
        return Tick::TimeUp;
    }
    return Tick::Running;
}

MissionCompletion missionCompletion(int mission, int value) {
    using U = MissionCompletion::Unlock;
    // Only the stored values 0 and 4 unlock something. For mission 0 they choose bike 2 and bike
    // 4; any other value gives the plain text.
    const bool first = value == 0, again = value == 4, unlocks = first || again;
    switch (mission) {
    case 0:
        if (!unlocks) return {"You have Collected all the coins Successfully.", U::None, 0};
        return {"You have Collected all the coins Successfully and Unlock Next Bike.", U::Bike, first ? 2 : 4};
    case 1:
        if (!unlocks) return {"Congratulation you have Successfully complete the mission.", U::None, 0};
        return {first ? "Congratulation you have Successfully complete the mission and Unlock Level of Simple Racing Mode."
                      : "Congratulation you have Successfully complete the mission and Unlock Next Level of Simple Racing "
                        "Mode.",
                U::SimpleLevel, 0};
    case 2:
        if (!unlocks) return {"You have destroyed all the boxes Successfully.", U::None, 0};
        return {first ? "You have completed Mission Successfully and Unlock Level of Super Racing Mode."
                      : "You have completed Mission Successfully and Unlock Next Level of Super Racing Mode.",
                U::SuperLevel, 0};
    case 3:
        if (!unlocks) return {"Congratulation you have you have reached on finish line in time.", U::None, 0};
        return {first ? "You have reached on finish line in time successfully and Unlock Level of Super Racing Mode."
                      : "You have reached on finish line in time successfully and Unlock Next Level of Super Racing "
                        "Mode.",
                U::SuperLevel, 0};
    default: return {"Congratulation! You have completed Mission Successfully.", U::None, 0};
    }
}

// Zero coins means that the finish itself adds nothing, as for missions 2 and 5. The default
// branch also takes any number outside 0..4.
MissionFinishPay missionFinishPay(int mission, const std::string& missionSixCounter) {
    switch (mission) {
    case 0: return {"You have Completed Mission 1 Successfully. You Earned 300 Reward.", 300};
    case 1: return {"You have Completed Mission 2 Successfully. You Earned 600 Reward.", 600};
    case 2: return {"You have Completed Mission 3 Successfully. You have Earned Reward By Collecting Coins.", 0};
    case 3: return {"You have Completed Mission 4 Successfully. You have Earned 1000 Reward.", 1000};
    case 4: return {"You have Completed Mission 5 Successfully. You have Earned 2000 Reward.", 2000};
    default:
        return {"You have Crossed The Finish Line Of Mission 6 And You have Collected " + missionSixCounter + " Coins", 0};
    }
}

}  // namespace ks
