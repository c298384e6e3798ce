/*
 * Checks the countdown, the release of the vehicles and the race clock on a small scene without an
 * intro. SetUp gives the spawn manager its player and opponents by hand and only then enables the
 * race manager, which starts the wait. From there the tests step time to just before and just
 * after each expected change. CacncelCAlling is the shortcut that ends the long wait and starts
 * the countdown anew.
 */
#include <gtest/gtest.h>

#include "game/foundation/settings_keys.h"
#include "game/hud/hud_text.h"
#include "game/race/kinematic_vehicle.h"
#include "game/race/players_spawn_manager.h"
#include "game/race/race_manager.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

// A spawn manager without a level table (it sets nothing up), a held player and two opponents,
// the countdown display and the race clock.
const char* kStart = R"({"objects": [
  {"name": "Root", "components": [
     {"type": "PlayersSpawnManager", "Gameplay_UI_FullCanvas": "Canvas"},
     {"type": "RaceManager", "enabled": false, "ready_start": "Canvas/ReadyStart"},
     {"type": "TimeManager", "time_text": "Canvas/Time"}]},
  {"name": "Canvas", "active": false, "children": [
     {"name": "Time", "components": [{"type": "Text"}]},
     {"name": "ReadyStart", "children": [{"name": "3", "active": false}, {"name": "2", "active": false},
                                          {"name": "1", "active": false}, {"name": "GO", "active": false}]}]},
  {"name": "Player", "components": [{"type": "KinematicVehicle"}]},
  {"name": "Group", "tag": "Enemy", "children": [
     {"name": "A", "components": [{"type": "KinematicVehicle"}]}, {"name": "B", "components": [{"type": "KinematicVehicle"}]}]}
]})";

class RaceStartTest : public EngineFixture {
protected:
    void SetUp() override {
        store().setString(keys::vehicleSelection, vehicle_kind::Bike);
        loadScene(kStart);
        stepFrames(1);
        PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get();
        ASSERT_NE(spawn, nullptr);
        // The scene's RaceManager is disabled, so these references are in place before it starts
        // to work. If it were enabled from the beginning, its first frame would run without a
        // player and opponents.
        spawn->player = &object("Player");
        spawn->opponents = &object("Group");
        race = object("Root").getComponent<RaceManager>();
        race->setEnabled(true);
        stepFrames(1);
    }
    // Reads each child's own flag and ignores a hidden canvas above it; the canvas is checked
    // separately where it matters.
    int shownStep() {
        SceneObject& display = object("Canvas/ReadyStart");
        for (size_t i = 0; i < display.childCount(); ++i)
            if (display.child(i).activeSelf()) return static_cast<int>(i);
        return -1;
    }
    // A vehicle is held as long as its control is not active.
    bool held(const char* path) { return !object(path).getComponent<KinematicVehicle>()->activeControl(); }
    RaceManager* race = nullptr;
};

// The steps fall at 25, 26.5, 28 and 29.5 s. The probes come about 0.1 s after each, at 25.1,
// 26.6, 28.1 and 29.6 s. The vehicles and start_timer must change together with step 3, not
// before.
TEST_F(RaceStartTest, WithoutTheIntroTheCountdownStartsAfter25SecondsAndReleasesAtStep3) {
    EXPECT_TRUE(held("Player"));
    EXPECT_TRUE(held("Group/A"));
    stepSeconds(24.8);
    EXPECT_EQ(shownStep(), -1);
    EXPECT_FALSE(object("Canvas").activeSelf());
    stepSeconds(0.3);
    EXPECT_EQ(shownStep(), 0);
    EXPECT_TRUE(object("Canvas").activeSelf()) << "the HUD canvas comes with the first step, not the release";
    stepSeconds(1.5);
    EXPECT_EQ(shownStep(), 1);
    stepSeconds(1.5);
    EXPECT_EQ(shownStep(), 2);
    EXPECT_TRUE(held("Player"));
    EXPECT_FALSE(race->start_timer);
    stepSeconds(1.5);
    EXPECT_EQ(shownStep(), 3);
    EXPECT_FALSE(held("Player"));
    EXPECT_FALSE(held("Group/A"));
    EXPECT_FALSE(held("Group/B"));
    EXPECT_TRUE(race->start_timer);
    // At about 30.2 s GO is gone again, so it stays on show for less than the 1.5 s of the other
    // steps.
    stepSeconds(0.6);
    EXPECT_EQ(shownStep(), -1) << "step 4 of four children hides them all";
}

// The call comes at 10 s, so the first step is due at 11 s and is probed at 10.9 and 11.1 s. At
// 15.7 s the release at 15.5 s has passed. The last wait ends at 25.7 s, beyond the 25 s at which
// the first sequence would have begun.
TEST_F(RaceStartTest, EndingTheIntroRestartsTheCountdownOneSecondLater) {
    stepSeconds(10);
    race->CacncelCAlling();
    EXPECT_EQ(race->DelayTimer, 1);
    stepSeconds(0.9);
    EXPECT_EQ(shownStep(), -1);
    stepSeconds(0.2);
    EXPECT_EQ(shownStep(), 0);
    stepSeconds(4.6);
    EXPECT_TRUE(race->start_timer);
    stepSeconds(10);
    EXPECT_EQ(shownStep(), -1) << "the first sequence was stopped: nothing shows at its 25 s mark";
}

TEST_F(RaceStartTest, TheClockCountsWholeSecondsAndFreezesWithTheGame) {
    SceneObject* time = &object("Canvas/Time");
    EXPECT_EQ(hudText(time), "00:00");
    race->CacncelCAlling();
    // The release comes 5.5 s after the call, so the clock has run for only about 0.1 s here and
    // still reads zero.
    stepSeconds(1.1 + 4.5);
    ASSERT_TRUE(race->start_timer);
    EXPECT_EQ(hudText(time), "00:00");
    // The clock is now at about 59.6 s and shows 59, as started seconds are not rounded up. The
    // 0.6 s after it bring it to about 60.2 s, which reads 01:00.
    stepSeconds(59.5);
    EXPECT_EQ(hudText(time), "00:59");
    stepSeconds(0.6);
    EXPECT_EQ(hudText(time), "01:00");
    engine->time().setTimeScale(0);
    stepSeconds(30);
    EXPECT_EQ(hudText(time), "01:00") << "a paused game stops the clock";
}

}  // namespace
}  // namespace ks::test
