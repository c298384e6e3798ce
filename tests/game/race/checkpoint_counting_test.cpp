/*
 * Feeds checkpoint and finish contacts straight to the player's DirectionController and the
 * opponents' TriggerDetectors, then checks counters, laps, place and HUD text. No vehicle is
 * driven: position, heading, speed and the crashed flag are set by hand, and volumeEntered is
 * called as if the volume had been touched. Counts feed PositionManager, which compares the racers
 * and writes the place. The finish object starts untagged, so tests that need a lap must tag it
 * "Finish" before crossing it.
 */
#include <gtest/gtest.h>

#include "game/foundation/settings_keys.h"
#include "game/hud/hud_text.h"
#include "game/race/direction_controller.h"
#include "game/race/kinematic_vehicle.h"
#include "game/race/position_manager.h"
#include "game/race/race_state.h"
#include "game/race/trigger_detector.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

// A straight course of four checkpoints along +Z, a finish line, the player and three opponents.
const char* kCourse = R"({"objects": [
  {"name": "ObjectReferences", "components": [
     {"type": "UIController", "checkpoint_text": ["ObjectReferences/C0", "ObjectReferences/C1"]},
     {"type": "UIManager", "wrong_direction": "ObjectReferences/Wrong", "position_text": "ObjectReferences/Pos"}],
   "children": [{"name": "C0", "components": [{"type": "Text"}]}, {"name": "C1", "components": [{"type": "Text"}]},
                {"name": "Wrong", "active": false}, {"name": "Pos", "components": [{"type": "Text"}]}]},
  {"name": "Course", "children": [
     {"name": "Checkpoint 0", "tag": "checkpoints", "position": [0, 0, 10]},
     {"name": "Checkpoint 1", "tag": "checkpoints", "position": [0, 0, 20]},
     {"name": "Checkpoint 2", "tag": "checkpoints", "position": [0, 0, 30]},
     {"name": "Checkpoint 3", "tag": "checkpoints", "position": [0, 0, 40]}]},
  {"name": "Finish"},
  {"name": "Player", "tag": "Player", "components": [
     {"type": "KinematicVehicle", "activeControl": false},
     {"type": "DirectionController", "waypoint_container": "Course", "wrong_direction": "ObjectReferences/Wrong"}]},
  {"name": "Rivals", "tag": "Enemy", "children": [
     {"name": "R0", "components": [{"type": "KinematicVehicle"}, {"type": "TriggerDetector", "bike_index": 1, "total_laps": 2}]},
     {"name": "R1", "components": [{"type": "KinematicVehicle"}, {"type": "TriggerDetector", "bike_index": 2, "total_laps": 2}]},
     {"name": "R2", "components": [{"type": "KinematicVehicle"}, {"type": "TriggerDetector", "bike_index": 3, "total_laps": 2}]}]},
  {"name": "Ranking", "components": [{"type": "PositionManager", "position_text": "ObjectReferences/Pos"}]}
]})";

// Loads the course anew for each test and keeps the player's and the ranking's components at hand.
// Checkpoint k is child k of "Course" and stands at z = 10(k + 1), so the course order is the
// child order.
class CheckpointCountingTest : public EngineFixture {
protected:
    void SetUp() override {
        // Stored before the scene loads, so whatever reads the selection while loading or in the
        // first frame finds the bike.
        store().setString(keys::vehicleSelection, vehicle_kind::Bike);
        loadScene(kCourse);
        stepFrames(1);
        player = object("Player").getComponent<DirectionController>();
        ranking = object("Ranking").getComponent<PositionManager>();
        // The ranking works on the racers gathered by this call, so it comes after the scene's
        // first frame and has to be repeated when the set of racers changes.
        ranking->getObjects();
    }
    SceneObject& checkpoint(int k) { return object("Course").child(k); }
    TriggerDetector* rival(int k) { return object("Rivals").child(k).getComponent<TriggerDetector>(); }
    // Sends the player through the four checkpoints in course order, without moving it. From zero,
    // one round leaves the checkpoint count at 4.
    void passAll(int times = 1) {
        for (int t = 0; t < times; ++t)
            for (int k = 0; k < 4; ++k) player->volumeEntered(checkpoint(k));
    }
    DirectionController* player = nullptr;
    PositionManager* ranking = nullptr;
};

TEST_F(CheckpointCountingTest, TiesRankThePlayerBehindTheOpponent) {
    // All racers stand at the origin with no checkpoint passed, so neither count nor distance
    // separates them and the tie goes against the player.
    EXPECT_EQ(hudText(&object("ObjectReferences/Pos")), "4/4") << "everyone on zero: the player is shown last";
    player->volumeEntered(checkpoint(0));
    // The player's own pass refreshes the place at once. After the opponents' passes below, the
    // test asks for the update itself.
    EXPECT_EQ(ranking->posit, 1);
    EXPECT_EQ(hudText(&object("ObjectReferences/Pos")), "1/4");
    rival(0)->volumeEntered(checkpoint(0));
    rival(1)->volumeEntered(checkpoint(0));
    ranking->DoPositionUpdate();
    EXPECT_EQ(ranking->posit, 3) << "two opponents level with the player both rank ahead";
    // The opponent's bike_index of 1 selects the second entry of checkpoint_text; the player
    // writes to the first, C0.
    EXPECT_EQ(hudText(&object("ObjectReferences/C1")), "1") << "opponent 0 reports to its own display";
}

TEST_F(CheckpointCountingTest, OnTheGridThePlaceFollowsWhoIsNearestTheFirstCheckpoint) {
    // The player's slot on a staggered grid below the first checkpoint (z 10), the rivals at -4, -8, -12.
    struct Slot {
        float playerZ;
        const char* shown;
    };
    // With equal counts the distance to the checkpoint at z 10 decides. The rivals are about 14,
    // 18 and 22 away; a player at -6 is about 16 away, which puts one rival ahead and shows 2/4.
    // The sideways offsets of 1 and -1 are equally far from the centre line and cancel out.
    for (const Slot& slot : {Slot{0, "1/4"}, Slot{-6, "2/4"}, Slot{-10, "3/4"}, Slot{-14, "4/4"}}) {
        SCOPED_TRACE(slot.playerZ);
        object("Player").transform().setPosition(Vec3(1, 0, slot.playerZ));
        for (int k = 0; k < 3; ++k) object("Rivals").child(k).transform().setPosition(Vec3(-1, 0, -4.0f * (k + 1)));
        ranking->DoPositionUpdate();
        EXPECT_EQ(hudText(&object("ObjectReferences/Pos")), slot.shown);
    }
    // Level on checkpoints later in the lap, the one nearer the next checkpoint is ahead too.
    player->volumeEntered(checkpoint(0));
    rival(0)->volumeEntered(checkpoint(0));
    // Both have passed one checkpoint, so the next one at z 20 is what counts: the player is 2
    // away and the rival 8.
    object("Player").transform().setPosition(Vec3(0, 0, 18));
    object("Rivals").child(0).transform().setPosition(Vec3(0, 0, 12));
    ranking->DoPositionUpdate();
    EXPECT_EQ(ranking->posit, 1);
}

TEST_F(CheckpointCountingTest, AWrongWayPassLowersTheCountAndTheRightWayRestoresIt) {
    passAll();
    ASSERT_EQ(player->checkPointCounter, 4);
    // Half a turn points the nose against the +Z course, which makes the next contact a wrong-way
    // pass.
    object("Player").transform().setEulerAngles(Vec3(0, 180, 0));
    player->volumeEntered(checkpoint(3));
    EXPECT_TRUE(object("ObjectReferences/Wrong").activeSelf()) << "the wrong-way sign shows";
    EXPECT_EQ(player->checkPointCounter, 3);
    EXPECT_EQ(player->position_counter, 3);
    // The three counters drop together, so the place and the lap progress lose the checkpoint as
    // well.
    EXPECT_EQ(player->lap_counter, 3);
    object("Player").transform().setEulerAngles(Vec3(0, 0, 0));
    player->volumeEntered(checkpoint(3));
    EXPECT_FALSE(object("ObjectReferences/Wrong").activeSelf());
    // The same checkpoint gives back just what it took: the count returns to 4 and does not climb
    // to 5.
    EXPECT_EQ(player->checkPointCounter, 4);
    EXPECT_EQ(hudText(&object("ObjectReferences/C0")), "4");
}

TEST_F(CheckpointCountingTest, RollingBackwardsThroughACheckpointCountsDown) {
    passAll();
    // The nose still points along the course. Negative forward speed alone makes the pass count
    // backwards, so heading is not the only test of direction.
    object("Player").getComponent<KinematicVehicle>()->setForwardSpeed(-2);
    player->volumeEntered(checkpoint(3));
    EXPECT_EQ(player->checkPointCounter, 3);
}

TEST_F(CheckpointCountingTest, ACrashedBikeDoesNotCount) {
    object("Player").getComponent<KinematicVehicle>()->crashedValue = true;
    object("Rivals").child(0).getComponent<KinematicVehicle>()->crashedValue = true;
    player->volumeEntered(checkpoint(0));
    rival(0)->volumeEntered(checkpoint(0));
    EXPECT_EQ(player->checkPointCounter, 0);
    EXPECT_EQ(rival(0)->checkPointCounter, 0);
    // The contact flag is set even though the crash blocks the count, so the two must be kept
    // apart.
    EXPECT_TRUE(rival(0)->check) << "the opponent is still inside the volume";
}

TEST_F(CheckpointCountingTest, TheFinishCountsNothingBeforeItIsArmed) {
    passAll();
    // The object is the finish line by name only. Until it carries the "Finish" tag, a contact
    // with it leaves the lap and finish_check untouched.
    player->volumeEntered(object("Finish"));
    EXPECT_FALSE(player->finish_check);
    EXPECT_EQ(player->lap, 0);
    object("Finish").setTag("Finish");
    player->volumeEntered(object("Finish"));
    EXPECT_TRUE(player->finish_check);
    EXPECT_EQ(player->lap, 1);
    // Crossing the line adds one to the race position on top of the four checkpoints.
    EXPECT_EQ(player->position_counter, 5);
    EXPECT_EQ(player->checkPointCounter, 4) << "the crossing itself is not a checkpoint";
}

TEST_F(CheckpointCountingTest, RockingAcrossTheLineCountsOneLapOnly) {
    object("Finish").setTag("Finish");
    passAll();
    player->volumeEntered(object("Finish"));
    // Cleared by hand, because a flag left over from the first crossing would hide whether a later
    // one was accepted.
    player->finish_check = false;
    player->volumeEntered(object("Finish"));  // back and forth over the line
    player->volumeEntered(checkpoint(0));
    player->volumeEntered(checkpoint(1));     // two of four: not most of a lap
    player->volumeEntered(object("Finish"));
    // Covers both later crossings: the immediate one with no new checkpoint, and the one after
    // only half of the checkpoints.
    EXPECT_FALSE(player->finish_check);
    EXPECT_EQ(player->lap, 1);
    // The refused crossing did not wipe the progress: checkpoints 0 and 1 still count, and this
    // third one makes the lap valid.
    player->volumeEntered(checkpoint(2));     // three of four
    player->volumeEntered(object("Finish"));
    EXPECT_TRUE(player->finish_check);
    EXPECT_EQ(player->lap, 2);
}

TEST_F(CheckpointCountingTest, AnOpponentRetiresAtItsLastLapAndAdvancesTheFinishOrder) {
    object("Finish").setTag("Finish");
    TriggerDetector* r = rival(0);
    // Two full laps match the total_laps of 2 in the scene, so the second crossing is the
    // opponent's last.
    for (int lap = 0; lap < 2; ++lap) {
        for (int k = 0; k < 4; ++k) r->volumeEntered(checkpoint(k));
        r->volumeEntered(object("Finish"));
    }
    EXPECT_EQ(r->lap, 2);
    EXPECT_TRUE(r->retired());
    // The shared race state counts the retired opponent, which is how the finish order moves on.
    EXPECT_EQ(engine->service<RaceState>().lap_counter_check, 1);
    EXPECT_FALSE(r->enabled());
    // Detector and vehicle are switched off at the crossing itself; the freeze is checked only
    // after the wait below.
    EXPECT_FALSE(object("Rivals").child(0).getComponent<KinematicVehicle>()->enabled());
    stepSeconds(5.1);
    EXPECT_TRUE(object("Rivals").child(0).getComponent<KinematicVehicle>()->isFrozen())
        << "within 5 s the retired body is frozen in place";
}

TEST_F(CheckpointCountingTest, WithoutAnOpponentGroupThePlaceUsesTwoRacers) {
    engine->destroyImmediate(object("Rivals"));
    // The racers gathered in SetUp include the destroyed group, so they are gathered again before
    // the place is read.
    ranking->getObjects();
    // The total falls back to 2 although only the player is left, and with nobody to rank ahead
    // the player is first.
    EXPECT_EQ(ranking->total_count, 2);
    EXPECT_EQ(hudText(&object("ObjectReferences/Pos")), "1/2");
}

}  // namespace
}  // namespace ks::test
