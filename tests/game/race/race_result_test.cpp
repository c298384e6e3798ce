/*
 * Runs the end of a race on a small hand-written scene and checks what the player gets to see and
 * keep: prize, recorded place, stars, panels and texts. Some tests set a place on the lap manager
 * and call its result method directly. Others raise the player's finish flag and let the lap
 * polling decide the race. The settings store links the parts: the result writes the place and the
 * money there, and the star button shows its stars from the recorded place.
 */
#include <gtest/gtest.h>

#include "game/foundation/settings_keys.h"
#include "game/hud/hud_text.h"
#include "game/hud/ui_controller.h"
#include "game/race/direction_controller.h"
#include "game/race/lap_manager.h"
#include "game/race/my_star_manager.h"
#include "game/race/position_manager.h"
#include "game/race/race_state.h"
#include "game/race/race_vehicle.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

// The result side of a race: the HUD bag with its panels and texts, the lap manager, the ranking,
// a player and three opponents; a level button with its stars for level index 4.
const char* kResult = R"({"objects": [
  {"name": "Gameplay", "components": [{"type": "LevelManager", "levels": [{"laps": 2}, {"laps": 2}, {"laps": 2}, {"laps": 2}, {"laps": 2}]}],
   "children": [
     {"name": "LapManager", "components": [{"type": "LapManager", "position_manager": "Gameplay/Ranking"}]},
     {"name": "Ranking", "components": [{"type": "PositionManager"}]}]},
  {"name": "ObjectReferences", "components": [
     {"type": "UIController", "panels": ["ObjectReferences/Slot0", "ObjectReferences/Slot1", "ObjectReferences/Slot2", "ObjectReferences/Slot3"]},
     {"type": "UIManager", "p1txt": "ObjectReferences/Complete/P1", "cash_text": "ObjectReferences/Complete/Cash",
      "lap_text": "ObjectReferences/Lap", "LevelComplete": "ObjectReferences/Complete", "LevelFail": "ObjectReferences/Fail",
      "LevelComplete1": "ObjectReferences/Knockout", "fail_cash_text": "ObjectReferences/Fail/Cash"}],
   "children": [{"name": "Slot0"}, {"name": "Slot1", "active": false}, {"name": "Slot2", "active": false}, {"name": "Slot3", "active": false},
                {"name": "Lap", "components": [{"type": "Text"}]},
                {"name": "Complete", "active": false, "children": [{"name": "P1", "components": [{"type": "Text"}]},
                                                                    {"name": "Cash", "components": [{"type": "Text"}]}]},
                {"name": "Fail", "active": false, "children": [{"name": "Cash", "components": [{"type": "Text"}]}]},
                {"name": "Knockout", "active": false}]},
  {"name": "Player", "tag": "Player", "components": [{"type": "KinematicVehicle"}, {"type": "DirectionController"}]},
  {"name": "Rivals", "tag": "Enemy", "children": [
     {"name": "R0", "components": [{"type": "TriggerDetector"}]}, {"name": "R1", "components": [{"type": "TriggerDetector"}]},
     {"name": "R2", "components": [{"type": "TriggerDetector"}]}]},
  {"name": "5", "components": [{"type": "MyStarManager", "stars": ["5/A", "5/B", "5/C"]}],
   "children": [{"name": "A", "active": false}, {"name": "B", "active": false}, {"name": "C", "active": false}]}
]})";

class RaceResultTest : public EngineFixture {
protected:
    // The settings are stored before the scene is loaded, so its components start with them.
    // Selected level 4 is an index: it means the fifth entry of the level table, and the star
    // button for it is the object named 5.
    void SetUp() override {
        store().setString(keys::vehicleSelection, vehicle_kind::Bike);
        store().setInt(keys::SelectedLevel, 4);
        store().setInt(keys::mode1Level, 9);
        loadScene(kResult);
        stepFrames(1);
        laps = object("Gameplay/LapManager").getComponent<LapManager>();
        hud = object("ObjectReferences").getComponent<UIController>();
    }
    // Counts by each star's own active flag; all three start inactive in the scene.
    int stars() {
        int shown = 0;
        for (const char* s : {"5/A", "5/B", "5/C"}) shown += object(s).activeSelf() ? 1 : 0;
        return shown;
    }
    LapManager* laps = nullptr;
    UIController* hud = nullptr;
};

// No lap is finished yet, and the text counts the lap under way, so it reads 1. The 2 is the lap
// count of the selected level entry.
TEST_F(RaceResultTest, TheLapTextShowsTheLapBeingDriven) {
    EXPECT_EQ(hudText(&object("ObjectReferences/Lap")), "1/2");
}

// The balance starts at 100 in each round, and what exceeds 100 afterwards is the credited prize.
// The amount is random, so it is checked against bounds, while the double reward must match it
// exactly. Place 3, for instance, may give 2500 to 2999, and double_reward_value must then hold
// that same number.
TEST_F(RaceResultTest, ThePrizeIsCreditedAndIsExactlyWhatTheDoubleRewardDoubles) {
    struct Case {
        int place;
        int low, high;  // prize bounds; 0, 0 when nothing is credited
    };
    const Case cases[] = {{1, 3500, 4999}, {3, 2500, 2999}, {5, 1500, 1999}, {6, 0, 0}};
    for (const auto& c : cases) {
        store().setInt(keys::GameRewardS, 100);
        // 777 lies outside all the prize ranges and is not 0 either, so a result that leaves the
        // old value standing fails in each case, including place 6.
        hud->double_reward_value = 777;  // a stale value from an earlier result
        laps->player_position = c.place;
        laps->levelComplete();
        const int credited = store().getInt(keys::GameRewardS) - 100;
        EXPECT_GE(credited, c.low) << "place " << c.place;
        EXPECT_LE(credited, c.high) << "place " << c.place;
        EXPECT_EQ(hud->double_reward_value, credited) << "place " << c.place;
        // For place 6 the text shows 1000 although nothing is credited and the double reward is 0.
        // The text is therefore no measure of the money paid.
        EXPECT_EQ(hudText(&object("ObjectReferences/Complete/Cash")), std::to_string(c.place <= 5 ? credited : 1000));
    }
    // These checks see the state left by the last case of the table, place 6.
    EXPECT_EQ(hudText(&object("ObjectReferences/Complete/P1")), "YOU GOT 6th POSITION");
    EXPECT_TRUE(object("ObjectReferences/Complete").activeSelf());
}

// The last result counts, not the best one: after places 1 and 3 the record holds 3. The second
// CheckStars must also switch off stars that the first one lit, as the count goes from three down
// to one.
TEST_F(RaceResultTest, ALaterWorsePlaceOverwritesTheRecordedPlaceAndTheStars) {
    auto* button = object("5").getComponent<MyStarManager>();
    laps->player_position = 1;
    laps->levelComplete();
    EXPECT_EQ(store().getInt(keys::PosLevel(4)), 1);
    button->CheckStars();
    EXPECT_EQ(stars(), 3);
    laps->player_position = 3;
    laps->levelComplete();
    EXPECT_EQ(store().getInt(keys::PosLevel(4)), 3);
    button->CheckStars();
    EXPECT_EQ(stars(), 1);
    EXPECT_EQ(button->levelIndex, 4) << "the button named 5 is level index 4";
}

TEST_F(RaceResultTest, StarsByPlace) {
    // Places 1 to 3 give 4 minus the place in stars. Place 4 gives none, and neither do 0 and -1,
    // which are no real places.
    const std::pair<int, int> cases[] = {{1, 3}, {2, 2}, {3, 1}, {4, 0}, {0, 0}, {-1, 0}};
    for (const auto& [place, count] : cases) EXPECT_EQ(MyStarManager::starsForPlace(place), count) << place;
}

// levelComplete1 is the knockout result and has its own panel. No player_position is set here, and
// three opponents count as home, yet the full sum is paid: 5 + 10000 gives 10005.
TEST_F(RaceResultTest, KnockoutPaysTenThousandForAnyPlace) {
    store().setInt(keys::currentMode, 2);
    store().setInt(keys::GameRewardS, 5);
    engine->service<RaceState>().lap_counter_check = 3;
    laps->levelComplete1();
    EXPECT_EQ(store().getInt(keys::GameRewardS), 10005);
    EXPECT_EQ(hud->double_reward_value, 10000);
    EXPECT_TRUE(object("ObjectReferences/Knockout").activeSelf());
    EXPECT_FALSE(object("ObjectReferences/Complete").activeSelf());
}

// Two opponents are home and the ranking puts the player last of four, so the last lap is a loss.
// The place still comes out as 3, from the two finishers before the player, and not as 4 from the
// ranking.
TEST_F(RaceResultTest, TheLastLapDecidesOnceAndALostRaceFreezesTheScene) {
    stepSeconds(3.1);  // getPlayer starts the lap polling
    auto* direction = object("Player").getComponent<DirectionController>();
    object("Gameplay/Ranking").getComponent<PositionManager>()->getObjects();  // all level: the player is 4/4
    // The number of opponents already home, set by hand because these rivals do not drive.
    engine->service<RaceState>().lap_counter_check = 2;
    store().setInt(keys::GameRewardS, 40);
    // The level has two laps, so the flag is raised twice. Each time 2.6 s pass, so that the
    // polling can pick the flag up before it is raised again.
    for (int lap = 0; lap < 2; ++lap) {
        direction->finish_check = true;
        stepSeconds(2.6);
    }
    EXPECT_EQ(laps->lap_counter, 2);
    EXPECT_EQ(engine->time().timeScale(), 0) << "a lost race freezes game time";
    EXPECT_TRUE(object("ObjectReferences/Fail").activeSelf());
    // The failure panel shows the stored balance, still the 40 set above, so a lost race pays
    // nothing.
    EXPECT_EQ(hudText(&object("ObjectReferences/Fail/Cash")), "40");
    EXPECT_EQ(laps->player_position, 3);
    EXPECT_FALSE(store().hasKey(keys::PosLevel(4))) << "a failure records no place";
}

// The ranking again has the player last, but only one opponent is home. That alone makes it a win
// in place 2. The result panel comes with a delay, so the test looks once right after the last lap
// and once 8 s later.
TEST_F(RaceResultTest, AWonRaceStopsThePlayerAndShowsTheResultEightSecondsLater) {
    stepSeconds(3.1);
    auto* direction = object("Player").getComponent<DirectionController>();
    object("Gameplay/Ranking").getComponent<PositionManager>()->getObjects();
    engine->service<RaceState>().lap_counter_check = 1;
    for (int lap = 0; lap < 2; ++lap) {
        direction->finish_check = true;
        stepSeconds(2.6);
    }
    EXPECT_EQ(laps->player_position, 2);
    EXPECT_EQ(hudText(&object("ObjectReferences/Lap")), "2/2") << "the lap counter stops on the last lap";
    // Slot0 is the one slot that starts active in the scene, so it is the one that can show the
    // change.
    EXPECT_FALSE(object("ObjectReferences/Slot0").activeSelf()) << "every panel slot is hidden for the result";
    EXPECT_EQ(findRaceVehicle(object("Player"))->enginePower(), 0);
    // At most 2.6 s have passed since the race was decided, well short of the delay. The 8 s added
    // next pass its end wherever in those 2.6 s the decision fell.
    EXPECT_FALSE(object("ObjectReferences/Complete").activeSelf());
    stepSeconds(8);
    EXPECT_TRUE(object("ObjectReferences/Complete").activeSelf());
    EXPECT_EQ(store().getInt(keys::PosLevel(4)), 2);
}

// ModeUnlock is set beforehand, so notice 1 counts as shown and its mark stays at 1. Notice 0 has
// not been shown, and the call sets TrackUnlock. A number without a notice, here 7, ends in a log
// entry.
TEST_F(RaceResultTest, FirstTimeRewardNoticesAreShownOnce) {
    store().setInt(keys::ModeUnlock, 1);
    hud->RewardDialogue(1);
    EXPECT_EQ(store().getInt(keys::ModeUnlock), 1);
    hud->RewardDialogue(0);
    EXPECT_EQ(store().getInt(keys::TrackUnlock), 1);
    hud->RewardDialogue(7);
    EXPECT_TRUE(log->contains("no reward notice 7"));
}

}  // namespace
}  // namespace ks::test
