// The level-dressing triggers: the intro swap, the finish variants, the track switch, the crowd,
// confetti and respawn volumes.
#include <gtest/gtest.h>

#include "engine/anim/clip_player.h"
#include "engine/core/scene_manager.h"
#include "game/foundation/settings_keys.h"
#include "game/race/triggers/active_finish_point.h"
#include "game/race/triggers/confietie_trigger.h"
#include "game/race/triggers/crowd_handling.h"
#include "game/race/triggers/finish_point_setting.h"
#include "game/race/triggers/respawn_trigger.h"
#include "game/race/triggers/switch_track.h"
#include "game/race/direction_controller.h"
#include "game/vehicles/bike_camera.h"
#include "tests/game/triggers/trigger_test_support.h"
#include "tests/support/temp_content.h"

namespace ks {
namespace {

// Runs the dressing components in small scenes written as JSON. The intro and finish tests write
// the stored settings before they load the scene, and tests with several cases load it again for
// each, so objects hidden by one case start the next in the state the JSON gives them.
class SceneDressingTest : public test::TriggerFixture {};

// --- the intro swap

constexpr const char* kIntroScene = R"({"objects": [
    {"name": "Rider", "tag": "Player"},
    {"name": "Opponents", "tag": "Enemy"},
    {"name": "QuadCamera"}, {"name": "CanvasATV"},
    {"name": "DisplayQuad", "active": false}, {"name": "DisplayBike", "active": false},
    {"name": "RaceHud", "active": false},
    {"name": "Intro", "components": [{"type": "SceneObjectDisabler", "waitTime": 3,
        "enableTheseObject": ["RaceHud"], "atvQuadBikes": ["DisplayQuad"], "simpleBikes": ["DisplayBike"],
        "atvQuadBikeCamera": "QuadCamera", "canvasATV": "CanvasATV"}]}]})";

// The scene holds one object for each way the swap treats things: racers hidden and shown again,
// display bikes of which one is shown by the selected kind, and a race HUD that waits for the end.
TEST_F(SceneDressingTest, TheIntroSwapShowsTheRacersItHidAgainWhenItEnds) {
    struct Case {
        const char* name;
        const char* kind;
        int stuntMode;
        // False where the opponents must stay visible during the intro. After it they are active
        // in both cases, either shown again or never hidden.
        bool opponentsHidden;
        const char* displayShown;
        const char* displayHidden;
    };
    const Case cases[] = {
        {"motorcycle race", vehicle_kind::Bike, 0, true, "DisplayBike", "DisplayQuad"},
        {"quad bike in the stunt mode keeps its opponents", vehicle_kind::Atv, 1, false, "DisplayQuad", "DisplayBike"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store().setString(keys::vehicleSelection, c.kind);
        store().setInt(keys::StuntMode, c.stuntMode);
        loadScene(kIntroScene);
        // The scene's wait is 3 s, so the checks at 2.9 s and 3.1 s stand on either side of the
        // swap.
        stepSeconds(2.9);
        EXPECT_FALSE(object("Rider").activeSelf());
        EXPECT_EQ(object("Opponents").activeSelf(), !c.opponentsHidden);
        // The quad camera and canvas are expected hidden for both kinds of vehicle, so these two
        // checks do not depend on the case.
        EXPECT_FALSE(object("QuadCamera").activeSelf());
        EXPECT_FALSE(object("CanvasATV").activeSelf());
        EXPECT_TRUE(object(c.displayShown).activeSelf());
        EXPECT_FALSE(object(c.displayHidden).activeSelf());
        EXPECT_FALSE(object("RaceHud").activeSelf());

        stepSeconds(0.2);
        EXPECT_TRUE(object("Rider").activeSelf()) << "the hidden player is shown again";
        EXPECT_TRUE(object("Opponents").activeSelf());
        EXPECT_TRUE(object("RaceHud").activeSelf());
        // The intro object switches itself off once it has handed over to the race.
        EXPECT_FALSE(object("Intro").activeSelf());
    }
}

// The only object with the player tag starts inactive, so the intro has nothing to hide. Showing
// whatever carries the tag at the end would wrongly wake it.
TEST_F(SceneDressingTest, TheIntroSwapWithoutAPlayerShowsNothingItDidNotHide) {
    store().setString(keys::vehicleSelection, vehicle_kind::Bike);
    loadScene(R"({"objects": [
        {"name": "Bystander", "tag": "Player", "active": false},
        {"name": "RaceHud", "active": false},
        {"name": "Intro", "components": [{"type": "SceneObjectDisabler", "waitTime": 1, "enableTheseObject": ["RaceHud"]}]}]})");
    stepSeconds(1.2);
    EXPECT_FALSE(object("Bystander").activeSelf()) << "hidden before the intro: not the intro's to show";
    EXPECT_TRUE(object("RaceHud").activeSelf());
    EXPECT_FALSE(object("Intro").activeSelf());
    // The display lists, camera and canvas are left out of this scene, and their absence must not
    // be reported.
    EXPECT_TRUE(log->warnings().empty());
}

// --- finish variants

TEST_F(SceneDressingTest, TheLoopedTrackShowsTheFinishOfTheSelectedLevel) {
    // Levels 0 and 1 pick the finish with their own number, and from 2 on the third one serves:
    // level 17 still shows Finish2.
    const struct {
        int level;
        const char* shown;
    } cases[] = {{0, "Finish0"}, {1, "Finish1"}, {2, "Finish2"}, {17, "Finish2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        store().setInt(keys::SelectedLevel, c.level);
        // The three finishes start active, so the component has to hide the two others as well as
        // leave the right one.
        loadScene(R"({"objects": [{"name": "Finish0"}, {"name": "Finish1"}, {"name": "Finish2"},
            {"name": "Loop", "components": [{"type": "FinishPointSetting",
                "FinishPoint_Loop02Small": ["Finish0", "Finish1", "Finish2"]}]}]})");
        stepFrames(1);
        for (const char* name : {"Finish0", "Finish1", "Finish2"})
            EXPECT_EQ(object(name).activeSelf(), std::string(name) == c.shown) << name;
    }
}

TEST_F(SceneDressingTest, ALoopedTrackMissingTheLevelsFinishSaysSo) {
    // Level 5 asks for index 2, but the list holds only index 0. The finish that is there gets
    // hidden all the same, and the message names both the index and the level.
    store().setInt(keys::SelectedLevel, 5);
    loadScene(R"({"objects": [{"name": "Finish0"},
        {"name": "Loop", "components": [{"type": "FinishPointSetting", "FinishPoint_Loop02Small": ["Finish0"]}]}]})");
    stepFrames(1);
    EXPECT_FALSE(object("Finish0").activeSelf());
    EXPECT_TRUE(log->contains("no finish object 2 for level 5"));
}

TEST_F(SceneDressingTest, ArmedFinishObjectsAppearOneSecondAfterTheStart) {
    loadScene(R"({"objects": [{"name": "LineA"}, {"name": "LineB"},
        {"name": "Arming", "components": [{"type": "FinishPoint_activeSetting", "FinishPoints": ["LineA", "LineB"]}]}]})");
    // Both lines are active in the JSON, so finding them inactive shows that the component hid
    // them at the start. The checks at 0.9 s and 1.1 s bracket the second.
    stepSeconds(0.9);
    EXPECT_FALSE(object("LineA").activeSelf());
    EXPECT_FALSE(object("LineB").activeSelf());
    stepSeconds(0.2);
    EXPECT_TRUE(object("LineA").activeSelf());
    EXPECT_TRUE(object("LineB").activeSelf());
}

TEST_F(SceneDressingTest, TheFirstLevelsFinishObjectStaysOnlyOnLevelZeroOutsideMode1) {
    // Both conditions must hold: level 0 in mode 1 and level 3 in mode 0 each fail one of them,
    // and the object goes.
    const struct {
        int level, mode;
        bool kept;
    } cases[] = {{0, 0, true}, {0, 2, true}, {0, 1, false}, {3, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " mode " << c.mode);
        store().setInt(keys::SelectedLevel, c.level);
        store().setInt(keys::currentMode, c.mode);
        loadScene(R"({"objects": [{"name": "FirstFinish", "components": [{"type": "ActiveFinishPoint"}]}]})");
        stepFrames(1);
        EXPECT_EQ(object("FirstFinish").activeSelf(), c.kept);
    }
}

// --- the track switch

TEST(SwitchTrackRule, GoesOnToTheNextTrackAndWrapsAfterTheFifth) {
    // Tracks run from 0 to 4, so 4 wraps to 0. Stored values outside that range, here -1 and 9,
    // also lead to track 0.
    const int cases[][2] = {{0, 1}, {3, 4}, {4, 0}, {-1, 0}, {9, 0}};
    for (const auto& c : cases) EXPECT_EQ(SwitchTrack::nextTrackAfter(c[0]), c[1]) << c[0];
}

TEST_F(SceneDressingTest, NextTrackStoresTheTrackAndLoadsTheSceneAgain) {
    // Loading a scene again needs one that the engine can find by its index, so this test writes
    // real content where the others pass JSON directly.
    test::TempContent content;
    content.write("scenes/index.json", R"({"scenes": [{"name": "Gameplay", "index": 0, "file": "Race.json"}]})");
    content.write("scenes/Race.json", R"({"objects": [{"name": "Switcher", "components": [{"type": "SwitchTrack"}]}]})");
    EngineConfig config = test::testConfig();
    config.contentDir = content.root;
    recreate(config);
    ASSERT_TRUE(engine->scenes().loadSceneNow("Gameplay"));
    store().setInt(keys::selectedTrack, 3);
    // Starting from 3, the first call gives 4 and the second wraps to 0. The second pass also
    // shows that the switcher of the newly loaded scene works.
    for (int expected : {4, 0}) {
        // A Ref turns empty when its object is destroyed, which is how the reload is noticed
        // below; a plain pointer would dangle. The switcher must be looked up anew in each pass
        // for the same reason.
        Ref<SceneObject> before = &object("Switcher");
        ASSERT_TRUE(before->getComponent<SwitchTrack>());
        before->getComponent<SwitchTrack>()->NextTrack();
        // The new scene is in place after the next frame.
        stepFrames(1);
        EXPECT_EQ(store().getInt(keys::selectedTrack), expected);
        EXPECT_FALSE(store().hasPendingChanges()) << "saved";
        EXPECT_FALSE(before) << "the scene was loaded again";
        EXPECT_NE(engine->find("Switcher"), nullptr);
    }
}

// --- the crowd

TEST_F(SceneDressingTest, CrowdsRestartTheirCheerAfterTheirOwnRandomWait) {
    // Twenty crowds make it very unlikely that all draw the same wait, which would fail the
    // comparison of shortest and longest. The comma is put before each entry but the first, to
    // keep the JSON valid.
    std::string objects;
    for (int i = 0; i < 20; ++i)
        objects += std::string(i ? "," : "") + R"({"name": "Crowd)" + std::to_string(i) + R"(", "components": [
            {"type": "ClipPlayer", "defaultClip": "Cheer", "clips": [{"name": "Cheer", "length": 1, "wrap": "loop",
                "curves": [{"property": "position", "keys": [[0, [0, 0, 0]], [1, [0, 1, 0]]]}]}]},
            {"type": "CrowdHandling"}]})";
    loadScene(R"({"objects": [)" + objects + "]}");
    stepFrames(1);
    std::vector<CrowdHandling*> crowds;
    for (int i = 0; i < 20; ++i) crowds.push_back(object("Crowd" + std::to_string(i)).getComponent<CrowdHandling>());
    // Both start outside the range of 1 to 9, so the first crowd replaces them.
    int shortest = 100, longest = 0;
    for (CrowdHandling* crowd : crowds) {
        // The clip player has a default clip, yet the crowd has to hold it still until its own
        // wait is over.
        EXPECT_FALSE(crowd->anim->isPlaying()) << "stopped at the start";
        shortest = std::min(shortest, crowd->startDelay());
        longest = std::max(longest, crowd->startDelay());
    }
    EXPECT_GE(shortest, 1);
    EXPECT_LE(longest, 9);
    EXPECT_LT(shortest, longest) << "the crowds do not all cheer at once";
    // After t seconds the crowds with a wait of up to t must be playing: at 3 s a wait of 3 gives
    // 3 < 3.5 and plays, a wait of 4 does not. The half keeps the whole-number waits clear of the
    // limit. The clip loops, so a crowd once started stays playing, and by 10 s every one does.
    for (double t = 1; t <= 10; t += 1) {
        stepSeconds(1);
        for (CrowdHandling* crowd : crowds)
            EXPECT_EQ(crowd->anim->isPlaying(), crowd->startDelay() < t + 0.5) << "at " << t << " s";
    }
}

// --- confetti and respawn volumes (physics trigger contacts)

class VolumeTest : public test::TriggerFixture {
protected:
    // A racer whose body is a child of a root with the tag, moved into the volume at `atSeconds`.
    SceneObject& racerEntering(const std::string& tag, const Vec3& volumeCentre) {
        // The root stays at the origin and holds the tag, while the body below it has none. A
        // volume touched by the body must therefore look upwards to learn who entered.
        SceneObject& root = engine->createObject("Racer");
        root.setTag(tag);
        // Starts 30 units away in z, outside the volumes used here, so that enter() makes a fresh
        // contact.
        SceneObject& frame = body("Frame", "", volumeCentre + Vec3(0, 0, -30));
        frame.setParent(&root);
        mover = &frame;
        return root;
    }
    // Moves only the body, not the root. The contact is noticed in the frames stepped afterwards,
    // and racerEntering() must have been called first to set `mover`.
    void enter(const Vec3& volumeCentre) { mover->transform().setPosition(volumeCentre); }
    // Points at the body of the latest racer. Once that racer is destroyed it must not be used
    // until racerEntering() sets it again.
    SceneObject* mover = nullptr;
};

TEST_F(VolumeTest, ConfettiShowsForThreeSecondsAfterThePlayersLastPass) {
    SceneObject& piece = engine->createObject("Confetti");
    piece.setActive(false);
    SceneObject& gate = box("Gate", "", Vec3(0), Vec3(6));
    gate.addComponent<ConfietieTrigger>()->Confetie = {&piece};
    racerEntering("Enemy", Vec3(0));
    enter(Vec3(0));
    stepSeconds(0.5);
    EXPECT_FALSE(piece.activeSelf()) << "an opponent does not set it off";

    // Takes the opponent's body out of the gate, and keeps the name "Racer" for a single object.
    engine->destroyImmediate(object("Racer"));
    racerEntering("Player", Vec3(0));
    enter(Vec3(0));
    stepFrames(2);
    EXPECT_TRUE(piece.activeSelf());
    stepSeconds(2);
    // The body has to leave the gate, and the two frames let that be noticed, before the next
    // enter() can count as a new pass.
    mover->transform().setPosition(Vec3(0, 0, -30));
    stepFrames(2);
    enter(Vec3(0));  // a second pass 2 s into the burst
    // This is about 4.5 s after the first pass, so confetti timed from that one would be gone
    // already. The 0.6 s that follow bring the second pass to 3.1 s.
    stepSeconds(2.5);
    EXPECT_TRUE(piece.activeSelf()) << "3 s from the second pass, not the first";
    stepSeconds(0.6);
    EXPECT_FALSE(piece.activeSelf());
}

TEST_F(VolumeTest, ARespawnVolumeResetsOnlyTheMotorcycleOneSecondLater) {
    const struct {
        const char* name;
        const char* kind;
        const char* tag;
        bool respawns;
    } cases[] = {
        {"motorcycle", vehicle_kind::Bike, "Player", true},
        {"quad bike", vehicle_kind::Atv, "Player", false},
        {"an opponent", vehicle_kind::Bike, "Enemy", false},
    };
    // The pit reaches 20 units in z from its centre, less than the 30 at which the body starts. It
    // lies 20 below the root, which never enters it.
    const Vec3 pitCentre(0, -20, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store().setString(keys::vehicleSelection, c.kind);
        // The course: the motorcycle's next waypoint is the second one.
        SceneObject& course = engine->createObject("Waypoints");
        SceneObject& first = engine->createObject("W0", &course);
        SceneObject& second = engine->createObject("W1", &course);
        // Unlike the second waypoint in place and rotation, so a respawn at the wrong index would
        // show.
        first.transform().setPosition(Vec3(50, 0, 0));
        second.transform().setPositionAndRotation(Vec3(80, 0, 10), quatFromEuler(Vec3(0, 90, 0)));
        SceneObject& pit = box("Pit", "", pitCentre, Vec3(40, 4, 40));
        pit.addComponent<RespawnTrigger>();
        SceneObject& racer = racerEntering(c.tag, pitCentre);
        auto* direction = racer.addComponent<DirectionController>();
        direction->setWaypointContainer(&course);
        // Set by hand, since the racer does not ride the course here.
        direction->currWaypointIndex = 1;
        SceneObject& cameraObject = engine->createObject("BikeCamera");
        cameraObject.addComponent<BikeCamera>()->target = &racer;
        stepFrames(1);
        enter(pitCentre);
        stepSeconds(0.9);
        // The origin is where the root was created. Only the body was moved, so a change in the
        // root's position comes from the respawn.
        EXPECT_EQ(racer.transform().position(), Vec3(0)) << "not before the second is up";
        stepSeconds(0.2);
        if (c.respawns) {
            EXPECT_EQ(racer.transform().position(), Vec3(80, 0, 10)) << "on the waypoint the bike was heading for";
            EXPECT_NEAR(racer.transform().eulerAngles().y, 90, 1e-3f);
        } else {
            EXPECT_EQ(racer.transform().position(), Vec3(0));
        }
        // No scene is reloaded between these cases, so their objects are removed by hand; a pit
        // left behind would also catch the next racer.
        for (SceneObject* o : {&racer, &pit, &course, &cameraObject}) engine->destroyImmediate(*o);
    }
}

}  // namespace
}  // namespace ks
