#pragma once
// The rules of the free-ride missions and of the cargo run, kept apart from the scene so that
// their edge cases (a finish reported twice, a timer landing exactly on zero, a zone touched
// after time is up) are decided in one place.
#include <string>

namespace ks {

// The missions on the free-ride map.
inline constexpr int kMissionCount = 6;
// Mission 6 swaps its two route barriers once this many of its coins are collected.
inline constexpr int kMissionSixBarrierSwapCoins = 98;

// The mission number as stored, or -1 (with the caller logging it) when it is out of range.
int missionIndexOrNone(int stored);
// The mission after `mission` in the cycle (after the sixth, the first).
int nextMission(int mission);

// One run of a numbered mission, from the objective's OK to its result panel's OK.
class MissionRun {
public:
    // Starts mission `mission` with `items` to collect; any earlier run is forgotten.
    void start(int mission, int items);
    // Ends the run without pay (time up, failure, restart, leaving the scene).
    void stop();
    // True while a mission runs.
    bool running() const { return mission >= 0; }
    // The running mission, or -1.
    int current() const { return mission; }
    // Items counted so far in this run.
    int counted() const { return countedItems; }

    // Counts `n` items; true exactly once, when the count first reaches the mission's items.
    bool count(int n);
    // A finish line reached: true exactly once per run, when this finish should pay. A finish
    // with no mission running, or after the run was already paid or completed, pays nothing.
    bool finish();
    // True once this run has paid or completed (its result panel is up).
    bool settled() const { return isSettled; }

private:
    int mission = -1;
    int items = 0;
    int countedItems = 0;
    bool isSettled = false;
};

// Mission 6's barriers: true when the count just reached the swap (so it happens once, before
// any completion check).
bool missionSixSwapsBarriers(int countedBefore, int countedAfter);

// The cargo run's clock: the run length, time left and whether the run still takes zones.
class CargoRunClock {
public:
    enum class Tick { Idle, Running, TimeUp };
    // Starts a run of `seconds`.
    void start(float seconds);
    // Stops the run (completed, cancelled or confirmed).
    void stop() { isRunning = false; }
    // Advances by `frameTime`; TimeUp once, on the frame the time left reaches zero or less.
    Tick tick(float frameTime);
    // True while a run is going and time is left: only then do "pick" and "drop" count.
    bool takesZones() const { return isRunning && left > 0; }
    bool running() const { return isRunning; }
    float timeLeft() const { return left; }

private:
    bool isRunning = false;
    float left = 0;
};

// The cargo run's progress bar: five deliveries fill it.
inline constexpr float kDeliveryFill = 0.2f;
// True when the bar, after a delivery, counts as full (above 0.9: the fifth delivery).
inline bool cargoGoodsComplete(float fill) { return fill > 0.9f; }

// The completion text and unlock of missions 0..3 by the stored special-reward value.
struct MissionCompletion {
    std::string text;
    // What the completion unlocks: nothing, the next bike "unlockBike"+bikeIndex, or the next
    // level of a career.
    enum class Unlock { None, Bike, SimpleLevel, SuperLevel } unlock = Unlock::None;
    int bikeIndex = 0;
};
MissionCompletion missionCompletion(int mission, int specialRewardValue);

// The finish-line text and pay of each mission (mission 6's text needs its coin counter).
struct MissionFinishPay {
    std::string text;
    int coins = 0;
};
MissionFinishPay missionFinishPay(int mission, const std::string& missionSixCounter);

}  // namespace ks
