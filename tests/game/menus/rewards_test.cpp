// The daily gift and the reward slot machine of the main menu, on a clock the tests move.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/core/clock.h"
#include "engine/core/store/settings_store.h"
#include "engine/ui/button.h"
#include "game/foundation/settings_keys.h"
#include "game/menus/main_menu_controller.h"
#include "game/menus/rewards/daily_reward_new.h"
#include "game/menus/rewards/slot_machine_control.h"
#include "game/menus/rewards/slot_prizes.h"
#include "game/menus/rewards/slot_reel.h"
#include "tests/game/menus/menu_fixture.h"

namespace ks::test {
namespace {

// The result of fromCivil is dereferenced unchecked, so the arguments must form a real date. The
// default noon is 13:00 on the fixture's local clock, well away from a change of date.
DateTime utc(int y, int mo, int d, int h = 12, int mi = 0) { return *DateTime::fromCivil(y, mo, d, h, mi); }

class RewardsTest : public MenuFixture {
protected:
    // Only the clock is set up here. Each test opens the menu itself, which lets it store keys
    // first that the scene reads on opening.
    void SetUp() override { useClock(utc(2027, 1, 10)); }
    // A fresh engine on a manual clock one hour east of UTC; the store survives only through `keep`.
    void useClock(DateTime now) {
        // The fixture shares the clock with the engine, so a test can move time while the scene
        // runs. A later useClock() replaces it, and earlier copies of the pointer no longer steer
        // the engine.
        clock = std::make_shared<ManualClock>(now, 60);
        EngineConfig config = testConfig();
        config.clock = clock;
        config.storeFile = storeFile;
        recreate(config);
    }
    // Leaves the menu and opens it again on the same store (a later start of the game).
    void restartAt(DateTime now) {
        // The entries are copied out before useClock() replaces the engine and its store, then
        // written back before the scene opens, so the menu starts with them. Values are either
        // 32-bit integers or strings; std::get would throw on another type.
        const auto kept = store().entries();
        useClock(now);
        for (const auto& [key, value] : kept) {
            if (const int32_t* number = std::get_if<int32_t>(&value))
                store().setInt(key, *number);
            else
                store().setString(key, std::get<std::string>(value));
        }
        open("MainMenu");
    }
    int coins() { return store().getInt(keys::GameRewardS); }
    SlotMachineControl& machine() { return *engine->findComponent<SlotMachineControl>(true); }
    SlotReel& reel(int n) { return *machine().reel(n); }
    void openMachine() {
        press("Canvas/Home/SlotMachine");
        stepFrames(2);
    }
    // Spins reel n with its button and runs until it rests.
    void spinToRest(int n) {
        // Reels count from 0 in code and from 1 in the scene paths, so reel(0) is spun by the
        // button under Reel1.
        press("Canvas/SlotMachine/Machine/Reel" + std::to_string(n + 1) + "/Spin");
        // The limit of 1800 frames makes a reel that never rests fail instead of hanging. The loop
        // relies on press() having stepped a frame in which the reel started; a reel still at rest
        // would end it at once.
        for (int frame = 0; frame < 60 * 30 && !reel(n).rowStopped; ++frame) stepFrames(1);
        // A failed assertion leaves only this helper, so the calling test carries on after it.
        ASSERT_TRUE(reel(n).rowStopped);
    }

    std::shared_ptr<ManualClock> clock;
    // Left empty except where a claim has to outlive its process; useClock() passes it to each new
    // engine.
    std::filesystem::path storeFile;
};

TEST(SlotStrip, AStopLandsWhereTheStepsLeadAndPaysThatReelsPrize) {
    struct Case {
        int reel, startQuarters, slowDown, stopQuarters;
        const char* prize;
        int coins;
    };
    // Fast phases: 50 steps for reel 1, 30 for reels 2 and 3; ten steps per picture; y -10 wraps to 10.
    const Case cases[] = {
        {0, 0, 60, -30, "Coins300", 300},    // y 0, N 60: eleven pictures, -7.5
        {0, 0, 50, -20, "Coins150", 150},      // ten pictures: two more than the cycle of eight
        {0, 40, 100, -30, "Coins300", 300},    // from the top: y 10 is only a start
        {1, 0, 50, 0, "Coins450", 450},        // eight pictures: the same one again
        {1, 0, 100, 30, "Bike7", 0},
        {1, -30, 60, -40, "Coins300", 300},
        {2, 20, 70, 0, "Coins500", 500},
        {2, -40, 100, -10, "HulkBike", 0},
    };
    const int fast[3] = {50, 30, 30};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "reel " << c.reel << " from " << c.startQuarters << " N " << c.slowDown);
        const int stop = slots::advance(c.startQuarters, fast[c.reel] + c.slowDown);
        EXPECT_EQ(stop, c.stopQuarters);
        const auto prize = slots::prizeAt(c.reel, stop);
        ASSERT_TRUE(prize);
        EXPECT_EQ(prize->name, c.prize);
        EXPECT_EQ(prize->coins, c.coins);
    }
    EXPECT_EQ(slots::prizeAt(0, -30)->highlight, 2) << "y -7.5 lights reward2";
    // 5 quarters lie halfway between the pictures at 0 and 10, so there is no prize to return.
    EXPECT_FALSE(slots::prizeAt(0, 5)) << "off the prize positions nothing pays";
}

TEST(SlotStrip, SlowDownLengthsAndStepIntervalsFollowTheTable) {
    struct Draw {
        int draw, length;
    };
    // A draw is rounded up to the next ten and an exact ten stays: 51 gives 60, while 60 gives 60.
    for (const Draw& d : {Draw{50, 50}, Draw{51, 60}, Draw{60, 60}, Draw{89, 90}, Draw{91, 100}, Draw{99, 100}})
        EXPECT_EQ(slots::slowDownLength(d.draw), d.length) << d.draw;
    // A threshold step still has the interval of the section it ends: step 12 runs at the passed
    // 0.0025 and step 13 is the first at 0.04. A quarter of 50 is 12.5, so rounding halves up
    // would move that border to 13.
    struct Step {
        int step;
        double interval;
    };
    // N 50: thresholds 12, 25, 38 and 48 (halves to even).
    for (const Step& s : {Step{12, 0.0025}, Step{13, 0.04}, Step{25, 0.04}, Step{26, 0.06}, Step{38, 0.06},
                          Step{39, 0.08}, Step{48, 0.08}, Step{49, 0.1}})
        EXPECT_DOUBLE_EQ(slots::slowDownInterval(s.step, 50, 0.0025), s.interval) << s.step;
}

TEST_F(RewardsTest, TheDailyGiftComesOncePerLocalDayAndEndsAfterTheSeventh) {
    open("MainMenu");
    EXPECT_TRUE(shown("Canvas/DailyReward")) << "first start";
    EXPECT_EQ(store().getInt(keys::Day), 1);
    EXPECT_EQ(textAt("Canvas/DailyReward/Day"), "Day 1");
    press("Canvas/DailyReward/Claim");
    EXPECT_EQ(coins(), 2000);
    EXPECT_EQ(store().getInt(keys::Day), 2);
    EXPECT_FALSE(shown("Canvas/DailyReward"));
    EXPECT_TRUE(shown("Canvas/DailyNotice"));
    EXPECT_EQ(textAt("Canvas/DailyNotice/Text"), "You Got 2000 Daily Reward Cash");

    // 20:00 UTC is 21:00 local on the same date, so only the hours have changed since the claim.
    restartAt(utc(2027, 1, 10, 20));
    EXPECT_FALSE(shown("Canvas/DailyReward")) << "the same date again";
    // This gift is seen but not claimed, so Day stays at 2 and the claim on 31 January is still
    // the second one.
    restartAt(utc(2027, 1, 11, 9));
    EXPECT_TRUE(shown("Canvas/DailyReward")) << "the next date";
    EXPECT_EQ(textAt("Canvas/DailyReward/Day"), "Day 2");

    // 31 January 23:30 local (22:30 UTC), then 1 February 00:10 local.
    restartAt(utc(2027, 1, 31, 22, 30));
    press("Canvas/DailyReward/Claim");
    // 2000 from the first gift plus 2500 from the second.
    EXPECT_EQ(coins(), 4500);
    // In UTC both starts fall on 31 January. Only the local date, one hour ahead, has changed, so
    // a comparison in UTC would keep the panel hidden.
    restartAt(utc(2027, 1, 31, 23, 10));
    EXPECT_TRUE(shown("Canvas/DailyReward")) << "a new month by local time";

    // The panel is already open when the day is changed, so the claim has to read the key at the
    // press and not a value kept from opening.
    store().setInt(keys::Day, 8);
    const int before = coins();
    press("Canvas/DailyReward/Claim");
    EXPECT_EQ(coins(), before) << "the eighth gift is nothing";
    EXPECT_EQ(store().getInt(keys::Day), 9);
    EXPECT_TRUE(shown("Canvas/DailyNotice"));
}

TEST_F(RewardsTest, AnUnreadableLastDateOffersTheGiftAndKeepsTheStreak) {
    // The text can't be parsed as a date. The gift counts as due, the day isn't reset, and the
    // problem is reported as a warning.
    store().setString(keys::LastDateTime, "yesterday-ish");
    store().setInt(keys::Day, 4);
    open("MainMenu");
    EXPECT_TRUE(shown("Canvas/DailyReward"));
    EXPECT_EQ(store().getInt(keys::Day), 4);
    EXPECT_EQ(textAt("Canvas/DailyReward/Day"), "Day 4");
    EXPECT_FALSE(log->warnings().empty());
}

TEST_F(RewardsTest, AClaimSurvivesTheGameBeingKilledRightAfterIt) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // store.
    const auto directory = std::filesystem::temp_directory_path() / ("ks_daily_" + std::to_string(getpid()));
    std::filesystem::create_directories(directory);
    // Set after SetUp() built the parent's engine, so the parent doesn't hold this file; the child
    // opens it through its own useClock() call.
    storeFile = directory / "store.db";
    const pid_t claimer = fork();
    ASSERT_GE(claimer, 0);
    if (claimer == 0) {
        useClock(utc(2027, 3, 2));
        // The child calls the engine directly instead of using open() and press(), since a failed
        // expectation in a forked process would not be reported by the parent.
        engine->scenes().loadSceneNow("MainMenu");
        engine->runFrames(1);
        engine->findComponent<DailyRewardNew>(true)->OnClickClaim();
        (void)engine.release();  // killed with the store open, as a crash would leave it
        // SIGKILL can't be caught, so no destructor or exit handler gets to save anything, and
        // what the parent finds was written by the claim itself.
        raise(SIGKILL);
        // Reached only if the signal could not be raised. The child then exits normally and the
        // parent's WIFSIGNALED check fails.
        _exit(99);
    }
    int status = 0;
    ASSERT_EQ(waitpid(claimer, &status, 0), claimer);
    ASSERT_TRUE(WIFSIGNALED(status));
    // Opened only after waitpid() has confirmed that the child is gone, so no other process has
    // the store in use.
    SettingsStore reopened(storeFile);
    EXPECT_EQ(reopened.getInt(keys::GameRewardS), 2000) << "the first gift";
    EXPECT_EQ(reopened.getInt(keys::Day), 2);
    std::filesystem::remove_all(directory);
}

TEST_F(RewardsTest, ASpunReelStopsOnThePredictedPictureAndPaysItOnce) {
    open("MainMenu");
    press("Canvas/DailyReward/Later");
    openMachine();
    // The start is read before the spin, and the drawn slow-down length only after it, since
    // spinning sets randomValue. With the 50 fast steps of the first reel, the two determine the
    // stop.
    const int start = reel(0).positionQuarters();
    spinToRest(0);
    const int stop = slots::advance(start, 50 + reel(0).randomValue);
    EXPECT_EQ(reel(0).positionQuarters(), stop);
    const auto prize = slots::prizeAt(0, stop);
    ASSERT_TRUE(prize);
    EXPECT_EQ(reel(0).stoppedSlot, prize->name);
    // The gift was put off with "Later", so the balance began at 0 and equals the prize, which is
    // 0 for a vehicle. A double payment would show here.
    EXPECT_EQ(coins(), prize->coins);
    EXPECT_TRUE(shown("Canvas/SlotMachine/Machine/Reel1/Window/Scale/Strip/Pictures/Prize" +
                      std::to_string(prize->highlight) + "/Glow"));
    EXPECT_EQ(store().getInt(keys::spinClick1), 1);
    EXPECT_FALSE(object("Canvas/SlotMachine/Machine/Reel1/Spin").getComponent<Button>()->interactable);
}

TEST_F(RewardsTest, ASecondVisitOfTheMenuAfterASpinPaysEachStopOnce) {
    open("MainMenu");
    press("Canvas/DailyReward/Later");
    openMachine();
    spinToRest(2);
    // Coins of the first spin, carried over by restartAt(). If the reopened machine paid the old
    // stop again, the final sum would be too high.
    const int first = coins();
    restartAt(utc(2027, 1, 10, 13));  // the same day: no gift panel in the way
    store().setInt(keys::spinClick3, 0);  // re-armed, as the menu's countdown would
    openMachine();
    // Read again because the restart built a new reel, whose position need not be where the old
    // one stopped.
    const int start = reel(2).positionQuarters();
    spinToRest(2);
    const auto prize = slots::prizeAt(2, slots::advance(start, 30 + reel(2).randomValue));
    ASSERT_TRUE(prize);
    EXPECT_EQ(coins(), first + prize->coins);
}

TEST_F(RewardsTest, ClaimShowsTheVisitsCoinsForAnyNumberOfSpins) {
    open("MainMenu");
    press("Canvas/DailyReward/Later");
    openMachine();
    // Placing the reels by hand and calling their checks replaces the random spins, so the sum is
    // known: 500 + 1000 = 1500. The spin count has to be set too, since no spin has raised it.
    reel(0).setPositionQuarters(30);   // "Coins500"
    reel(2).setPositionQuarters(20);   // "Coins1000"
    machine().count = 2;
    machine().slot1Check(0);
    machine().slot3Check(2);
    EXPECT_EQ(coins(), 1500);
    press("Canvas/SlotMachine/Close");
    EXPECT_TRUE(shown("Canvas/SlotMachine/Claim"));
    EXPECT_EQ(textAt("Canvas/SlotMachine/Claim/Coins"), "YOU GOT 1500 Coins");
    press("Canvas/SlotMachine/Claim/Close");
    EXPECT_TRUE(shown("Canvas/Home"));

    // Nothing is won in these rounds. They show that the way from closing the machine to the claim
    // panel doesn't depend on one particular count.
    for (int spins : {4, 7}) {
        openMachine();
        machine().count = spins;
        press("Canvas/SlotMachine/Close");
        EXPECT_TRUE(shown("Canvas/SlotMachine/Claim")) << spins << " spins still lead to the claim";
        press("Canvas/SlotMachine/Claim/Close");
    }
}

TEST_F(RewardsTest, AVehiclePrizeUnlocksItsVehicle) {
    open("MainMenu");
    press("Canvas/DailyReward/Later");
    openMachine();
    // -10 on the third reel is the stop of the last row in the strip table. A vehicle prize
    // carries no coins, so the balance must stay at 0 while the unlock key is set.
    reel(2).setPositionQuarters(-10);  // "HulkBike"
    machine().slot3Check(2);
    EXPECT_EQ(store().getInt(keys::Super_unlockBike(3)), 1);
    EXPECT_EQ(textAt("Canvas/SlotMachine/Machine/Bike"), "YOU HAVE UNLOCKED HULK BIKE  OF SUPER HEROS RACING MODE");
    EXPECT_EQ(coins(), 0);
}

TEST_F(RewardsTest, TheVideoCooldownComesFromItsStoredStartAlone) {
    open("MainMenu");
    press("Canvas/DailyReward/Later");
    openMachine();
    store().setInt(keys::spinClick1, 1);
    // With the spin key at 1 the reel is used up, so this call starts the 120 second cooldown and
    // stores its start time.
    reel(0).funcSpin1();
    struct Visit {
        double clockMove;  // seconds the clock moves before the machine is shown again
        double remaining;
    };
    // Shown again and again: nothing is subtracted twice; a clock set back never adds to it.
    for (const Visit& v : {Visit{50, 70}, Visit{0, 70}, Visit{-1000, 120}, Visit{1000 + 50, 20}}) {
        clock->advanceSeconds(v.clockMove);
        press("Canvas/SlotMachine/Close");
        openMachine();
        // The tolerance covers the few frames that opening the machine steps while the countdown
        // runs.
        EXPECT_NEAR(reel(0).timeRemaining, v.remaining, 0.2) << v.clockMove;
    }
    // 100 + 30 = 130 seconds since the start, past the 120, so showing the machine again has to
    // re-arm the spin without the countdown having run in view.
    clock->advanceSeconds(30);
    press("Canvas/SlotMachine/Close");
    openMachine();
    EXPECT_EQ(store().getInt(keys::spinClick1), 0) << "the cooldown ended while away";
    EXPECT_EQ(store().getString(keys::timerIsRunning), "false");
    EXPECT_EQ(textAt("Canvas/SlotMachine/Machine/Reel1/Time"), "VIDEO SPIN");
    EXPECT_TRUE(object("Canvas/SlotMachine/Machine/Reel1/Spin").getComponent<Button>()->interactable);
}

TEST_F(RewardsTest, TheMenusCountdownReArmsTheMachine) {
    open("MainMenu");
    press("Canvas/DailyReward/Later");
    openMachine();
    machine().count = 2;
    auto& menu = *MainMenuController::Instance;
    menu.sm_timerIsRunning = true;
    // The menu's timer runs out within the three frames below while the machine is open, and its
    // end must reach the machine's own counter as well as the stored keys.
    menu.sm_timeRemaining = 0.01f;
    stepFrames(3);
    EXPECT_EQ(machine().count, 0);
}

}  // namespace
}  // namespace ks::test
