// Free ride: the hill challenges' windows, pickups that pay once, the missions' pay, clock and
// lent vehicle, mission 6's barrier swap and the cargo run's clock.
#include <gtest/gtest.h>

#include "engine/physics/sphere_collider.h"
#include "game/foundation/settings_keys.h"
#include "game/hud/ui_controller.h"
#include "game/modes/freeride/call_panel.h"
#include "game/modes/freeride/free_mode_manager.h"
#include "game/modes/freeride/free_mode_missions.h"
#include "game/modes/freeride/mission_rules.h"
#include "game/modes/freeride/mission_transport_ui.h"
#include "game/modes/freeride/objects_for_transport.h"
#include "game/modes/freeride/pickup_objects.h"
#include "game/pickups/items_manager.h"
#include "game/pickups/crate_boxes_effect.h"
#include "game/pickups/nos_manager.h"
#include "game/pickups/random_nos_spawner.h"
#include "tests/game/triggers/trigger_test_support.h"
#include "tests/support/temp_content.h"

namespace ks {
namespace {

// --- the rules on their own

TEST(MissionRunRule, AFinishPaysOncePerRunAndNeverWithoutARun) {
    MissionRun run;
    EXPECT_FALSE(run.finish()) << "no mission running";
    run.start(0, 5);
    // finish() does not depend on the count: the run was started with 5 items, none has been
    // counted, and it still pays.
    EXPECT_TRUE(run.finish());
    EXPECT_FALSE(run.finish()) << "the same finish reported again";
    EXPECT_FALSE(run.count(5)) << "a completed run counts no further";
    run.start(1, 0);
    EXPECT_TRUE(run.finish()) << "a new run pays again";
}

TEST(MissionRunRule, CompletesWhenTheCountReachesOrPassesTheItems) {
    struct Case {
        int items;
        std::vector<int> counts;
        int completesAt;  // index into counts, -1 never
    };
    // The total may pass the goal: with 3 items and counts of 2 and 2 it goes from 2 to 4 and
    // completes at index 1. A mission with 0 items never completes by counting, although a plain
    // "count >= items" would be true at once.
    const Case cases[] = {{3, {1, 1, 1, 1}, 2}, {3, {2, 2}, 1}, {1, {1}, 0}, {4, {1, 1}, -1}, {0, {1, 1}, -1}};
    for (const Case& c : cases) {
        MissionRun run;
        run.start(2, c.items);
        int completedAt = -1;
        for (size_t k = 0; k < c.counts.size(); ++k)
            if (run.count(c.counts[k])) {
                // Checked inside the loop so that a second completion is caught. The first case
                // needs this, as its fourth count arrives after the goal was reached at the third.
                EXPECT_EQ(completedAt, -1) << "completes once";
                completedAt = static_cast<int>(k);
            }
        EXPECT_EQ(completedAt, c.completesAt) << "items " << c.items;
    }
}

TEST(MissionRunRule, StoredMissionNumbersAreRangeChecked) {
    // Pairs of stored number and expected index. Valid numbers run from 0 to 5, and anything else
    // becomes -1 instead of being clamped to a neighbour.
    const int cases[][2] = {{0, 0}, {5, 5}, {6, -1}, {-1, -1}, {99, -1}};
    for (const auto& c : cases) EXPECT_EQ(missionIndexOrNone(c[0]), c[1]) << c[0];
    // The last mission, 5, is followed by 0. A negative number also gives 0, where a plain
    // remainder of -3 + 1 by 6 would stay negative.
    const int next[][2] = {{0, 1}, {4, 5}, {5, 0}, {-3, 0}};
    for (const auto& c : next) EXPECT_EQ(nextMission(c[0]), c[1]) << c[0];
}

TEST(CargoRunClockRule, EndsWhenTheTimeReachesZeroExactlyAndTakesNoZonesAfter) {
    CargoRunClock clock;
    EXPECT_FALSE(clock.takesZones()) << "no run going";
    // 1.0 and 0.5 have exact float values, so the second tick lands on zero itself and not
    // slightly beside it. That tick must already report TimeUp, and the one after it Idle, so the
    // end is handled a single time.
    clock.start(1.0f);
    EXPECT_EQ(clock.tick(0.5f), CargoRunClock::Tick::Running);
    EXPECT_TRUE(clock.takesZones());
    EXPECT_EQ(clock.tick(0.5f), CargoRunClock::Tick::TimeUp) << "exactly on zero";
    EXPECT_FALSE(clock.takesZones());
    EXPECT_EQ(clock.tick(0.5f), CargoRunClock::Tick::Idle) << "time up only once";
}

TEST(CargoRunRule, TheFifthDeliveryCompletesTheRun) {
    float fill = 0;
    for (int delivery = 1; delivery <= 5; ++delivery) {
        // Summed step by step, not computed as a product, so the value tested carries the same
        // kind of rounding that repeated additions build up. The fifth sum has to count as
        // complete in spite of it.
        fill += kDeliveryFill;
        EXPECT_EQ(cargoGoodsComplete(fill), delivery == 5) << delivery;
    }
}

TEST(CargoTargetsRule, DropPointsRunFromOneAndComeBackToOneAfterTheLast) {
    // The result is an index into the drop points, and index 0 is never returned. With 7 points, 5
    // leads to 6, and 6 leads back to 1. Counts out of range, such as 9 or -4, also restart at 1,
    // and with fewer than two points the answer is -1.
    struct Case {
        int count, points, next;
    };
    for (const Case& c : {Case{0, 7, 1}, Case{1, 7, 2}, Case{5, 7, 6}, Case{6, 7, 1}, Case{9, 7, 1}, Case{-4, 7, 1},
                          Case{0, 2, 1}, Case{1, 2, 1}, Case{0, 1, -1}, Case{0, 0, -1}})
        EXPECT_EQ(nextDropPoint(c.count, c.points), c.next) << c.count << " of " << c.points;
}

TEST(PickupRules, BottleCountsAndSinkingStayInBounds) {
    // At least one bottle is shown and at most as many as are placed: 0 drawn gives 1, and 9 drawn
    // of 4 gives 4. With none placed the upper bound wins over the minimum, so 2 of 0 gives 0.
    struct Bottles {
        int drawn;
        size_t placed;
        int shown;
    };
    for (const Bottles& c : {Bottles{0, 5, 1}, Bottles{3, 5, 3}, Bottles{9, 4, 4}, Bottles{2, 0, 0}})
        EXPECT_EQ(RandomNOSSpawner::bottlesShown(c.drawn, c.placed), c.shown) << c.drawn << " of " << c.placed;
    // The step is divided by the second argument, 0.1 / 2 = 0.05. For 0 the division is left out
    // and the step is used as it is.
    EXPECT_FLOAT_EQ(BarrelsDestroy::sinkStep(0.1f, 2.0f), 0.05f);
    EXPECT_FLOAT_EQ(BarrelsDestroy::sinkStep(0.1f, 0.0f), 0.1f) << "a flat piece sinks by the step, not to infinity";
}

// --- components in a small world

class FreeRideTest : public test::TriggerFixture {
protected:
    FreeModeManager& manager() {
        SceneObject& o = engine->createObject("FreeMode");
        auto* m = o.addComponent<FreeModeManager>();
        // The shared pointer is set by hand, so it is valid before the first frame has run. Each
        // of these helpers points it at the newest object.
        FreeModeManager::instance = m;
        return *m;
    }
    // The HUD controller only as the holder of the mission countdown.
    UIController& clockHolder() {
        SceneObject& o = engine->createObject("HUD");
        auto* hud = o.addComponent<UIController>();
        // Disabled before its first frame, so the HUD needs none of its usual parts here. The
        // tests read and write its clock fields directly.
        hud->setEnabled(false);
        UIController::instance = hud;
        return *hud;
    }
    // A record's place in the vector is its stored mission number. Tests of a later mission
    // therefore fill the places before it with empty records.
    FreeModeMissions& missions(std::vector<Missions> records) {
        SceneObject& o = engine->createObject("Missions");
        auto* m = o.addComponent<FreeModeMissions>();
        m->mission = std::move(records);
        FreeModeMissions::instance = m;
        return *m;
    }
    // Answers 100 when nothing is stored, so tests that compare amounts store a starting value
    // first.
    int coins() { return store().getInt(keys::GameRewardS, 100); }
    // A minute's cargo run on 100 coins, and the trolley behind its first zone.
    missionTransportUI* cargoRun() {
        // Only sets the run up; the caller still has to call beginRun(). The player waits at z =
        // -3, and callers place their zones from z = 0 upwards and drive it forward at 6 units a
        // second.
        auto* cargo = engine->createObject("Transport").addComponent<missionTransportUI>();
        cargo->maxTime = 60;
        store().setInt(keys::GameRewardS, 100);
        body("Player", "Player", Vec3(0, 0, -3)).addComponent<NOSManager>();
        return cargo;
    }
};

TEST_F(FreeRideTest, AHillChallengeStartedInsideTheLastOnesWindowKeepsItsOwnNinetySeconds) {
    FreeModeManager& m = manager();
    SceneObject& finish = box("Finish", "Untagged", Vec3(0, 0, 50), Vec3(4));
    // Listed as a completion collider, the finish is switched on and off with the challenge, so
    // its active state shows whether the course is open.
    m.completeColliders.emplace_back(&finish);
    stepFrames(1);

    m.UpHillRide();
    stepSeconds(60);
    // The first window would close at 90 s, which is 30 s into this challenge. A leftover timer
    // from the first start would therefore fire within the next 40 s step.
    m.DownHillRide();
    stepSeconds(40);  // 100 s after the first start, 40 s after the second
    EXPECT_TRUE(m.downhillChallengeRunning()) << "the first challenge's expiry must not end the second";
    EXPECT_TRUE(finish.activeSelf());
    // 60 + 40 + 51 = 151 s, one second past the end of the second window at 60 + 90 = 150 s.
    stepSeconds(51);
    EXPECT_FALSE(m.downhillChallengeRunning()) << "the second challenge ends after its own window";
    EXPECT_FALSE(finish.activeSelf());
}

TEST_F(FreeRideTest, AWonChallengePays500OnceAfterTheBanner) {
    FreeModeManager& m = manager();
    store().setInt(keys::GameRewardS, 1250);
    stepFrames(1);
    m.UpHillRide();
    m.HillStuntComplete();
    // Comes while the first payment is still waiting. If each call queued its own payment, the
    // total would be 2250 instead of 1750.
    m.HillStuntComplete();  // a second finish trigger in the same run
    EXPECT_EQ(coins(), 1250) << "paid after the banner";
    stepSeconds(FreeModeManager::kChallengePayDelay + 0.1);
    EXPECT_EQ(coins(), 1750);
}

TEST_F(FreeRideTest, APickupWithThreeCollidersPaysOnce) {
    struct Case {
        const char* tag;
        bool counted;
        int pay;
    };
    // The same object pays differently depending on whether it has an ItemsManager, so both kinds
    // go through the identical collision.
    for (const Case& c : {Case{"Coin", false, NOSManager::kLooseCoinPay}, Case{"Coin", true, NOSManager::kCountedCoinPay}}) {
        store().setInt(keys::GameRewardS, 100);
        SceneObject& player = body("Player", "Player", Vec3(0, 0, -3));
        player.addComponent<NOSManager>();
        SceneObject& coin = engine->createObject("Coin");
        coin.setTag(c.tag);
        coin.transform().setPosition(Vec3(0, 0, 0));
        if (c.counted) coin.addComponent<ItemsManager>();
        for (int k = 0; k < 3; ++k) {
            SceneObject& part = engine->createObject("Part", &coin);
            part.setTag(c.tag);
            // The parts sit at x = -0.3, 0 and 0.3 with radius 0.5, so they overlap and the
            // player, coming along z, meets all three at nearly the same moment.
            part.transform().setLocalPosition(Vec3(0.3f * static_cast<float>(k - 1), 0, 0));
            auto* shape = part.addComponent<SphereCollider>();
            shape->radius = 0.5f;
            shape->setIsTrigger(true);
        }
        // The coin is 3 units ahead, about half a second at this speed. The 1.5 s step takes the
        // player right through, so each collider gets its chance to pay.
        player.getComponent<RigidBody>()->setVelocity(Vec3(0, 0, 6));
        stepSeconds(1.5);
        EXPECT_EQ(coins(), 100 + c.pay) << (c.counted ? "counted coin" : "loose coin");
        EXPECT_FALSE(coin.activeSelf());
        // Both objects go at the end of a row, leaving one player and one coin in the next.
        engine->destroyImmediate(player);
        engine->destroyImmediate(coin);
    }
}

TEST_F(FreeRideTest, AMissionFinishPaysOnceAndStopsTheClock) {
    UIController& hud = clockHolder();
    Missions timed;
    timed.hasTime = true;
    timed.timer = 30;
    // The empty record puts the timed mission at index 1, the number stored on the next line. Its
    // message below counts from one and calls it mission 2.
    FreeModeMissions& m = missions({Missions{}, timed});
    store().setInt(keys::Missions, 1);
    store().setInt(keys::GameRewardS, 100);
    stepFrames(1);

    m.missionFinish();
    // Payment is not expected at once, so an amount is compared only after a second has passed; an
    // immediate check could miss a late payment.
    stepSeconds(1);
    EXPECT_EQ(coins(), 100) << "a finish with no mission running pays nothing";

    m.okMissionObjective();
    EXPECT_TRUE(hud.timerStart);
    m.missionFinish();
    EXPECT_FALSE(hud.timerStart) << "the clock stops at the line";
    // Repeated before the first payment has arrived, and once more after it further down, so both
    // moments are covered. A double payment would make 1300 instead of 100 + 600 = 700.
    m.missionFinish();
    stepSeconds(1);
    EXPECT_EQ(coins(), 700) << "mission 2 pays 600 once";
    hud.timeRemaining = 0;  // the clock cannot fail a paid mission afterwards
    stepFrames(2);
    m.missionFinish();
    stepSeconds(1);
    EXPECT_EQ(coins(), 700);
}

TEST_F(FreeRideTest, MissionSixSwapsItsBarriersAt98CoinsBeforeCompleting) {
    Missions coinsRun;
    coinsRun.items = 100;
    // Five empty records put the coin run at index 5, the sixth mission.
    FreeModeMissions& m = missions({{}, {}, {}, {}, {}, coinsRun});
    SceneObject& block1 = engine->createObject("RouteBlock1");
    SceneObject& block2 = engine->createObject("RouteBlock2");
    SceneObject& done = engine->createObject("Complete");
    done.setActive(false);
    // Both barriers are active when created. Starting the mission has to hide the second, which
    // the checks after okMissionObjective() confirm.
    m.routeBlock1 = &block1;
    m.routeBlock2 = &block2;
    m.completePanel = &done;
    store().setInt(keys::Missions, 5);
    stepFrames(1);
    m.okMissionObjective();
    EXPECT_TRUE(block1.activeSelf());
    EXPECT_FALSE(block2.activeSelf());
    // Counted one at a time, as coins come in, so the swap must happen on the step from 97 to 98
    // and not merely for a large total.
    for (int k = 0; k < 97; ++k) m.countItems(1);
    EXPECT_TRUE(block1.activeSelf()) << "97 coins";
    m.countItems(1);
    EXPECT_FALSE(block1.activeSelf()) << "98 coins";
    EXPECT_TRUE(block2.activeSelf());
    EXPECT_FALSE(done.activeSelf());
    // 98 + 2 = 100 reaches the goal. The swap and the completion are separate events, which is why
    // the panel was checked as hidden just before.
    m.countItems(2);
    EXPECT_TRUE(done.activeSelf()) << "100 coins complete the mission";
}

TEST_F(FreeRideTest, AFallGoesBackToTheLastCheckpointOrBeforeAnyToTheMissionStart) {
    Missions course;
    course.hasAttempts = true;
    // Each fall costs one attempt, so the two falls of this test leave 2 and then 1, and the
    // mission does not run out of them.
    course.attempts = 3;
    course.items = 10;
    FreeModeMissions& m = missions({course});
    SceneObject& onRamp = engine->createObject("OnRamp");
    onRamp.transform().setPosition(Vec3(50, 0, 0));
    m.missionOnRampPositions = {Ref<SceneObject>(&onRamp)};
    store().setInt(keys::Missions, 0);
    SceneObject& player = body("Player", "Player", Vec3(0, 0, -3));
    player.addComponent<NOSManager>();
    box("Fall", "felldown", Vec3(0, 0, 0), Vec3(2));
    stepFrames(1);
    m.okMissionObjective();
    // Puts the player in front of the fall volume after the mission start, whatever the start did
    // to its position.
    player.transform().setPosition(Vec3(0, 0, -3));
    player.getComponent<RigidBody>()->setVelocity(Vec3(0, 0, 6));
    stepSeconds(1);
    // The drive goes along z at x = 0, so an x near 50 can only come from being put back at the
    // ramp.
    EXPECT_NEAR(player.transform().position().x, 50, 0.5) << "no checkpoint yet: the mission's start";
    EXPECT_FLOAT_EQ(m.mission[0].attempts, 2);

    // Both volumes lie ahead of the ramp, the checkpoint at z = 3 before the fall at z = 8, so the
    // point is stored before it is needed. The fall is met after roughly 1.3 s of the 2 s; the
    // player must then stay near z = 3, as driving on would bring a second fall and cost another
    // attempt.
    box("Check", "checkPointsMission", Vec3(50, 0, 3), Vec3(2));
    box("Fall2", "felldown", Vec3(50, 0, 8), Vec3(2));
    player.getComponent<RigidBody>()->setVelocity(Vec3(0, 0, 6));
    stepSeconds(2);
    EXPECT_NEAR(player.transform().position().z, 3, 1.5) << "back at the checkpoint";
    EXPECT_FLOAT_EQ(m.mission[0].attempts, 1);
}

TEST_F(FreeRideTest, OutOfRangeStoredMissionsStartNothing) {
    FreeModeMissions& m = missions({Missions{}});
    // The values just outside 0 to 5 on both sides, and one far off. Completing must not advance
    // them either: the step to the next mission would turn 6 into 0 and overwrite what was stored.
    for (int stored : {-1, 6, 42}) {
        store().setInt(keys::Missions, stored);
        m.okMissionObjective();
        EXPECT_EQ(m.runningMission(), -1) << stored;
        m.okBtnCompleteMission();
        EXPECT_EQ(store().getInt(keys::Missions), stored) << "left as it was";
    }
}

TEST_F(FreeRideTest, ThePhoneRingsOnlyWithNoMissionAndBriefsTheNextOne) {
    FreeModeMissions& m = missions({Missions{}, Missions{}, Missions{}, Missions{}});
    SceneObject& phoneObject = engine->createObject("Phone");
    auto* phone = phoneObject.addComponent<CallPanel>();
    SceneObject& screen = engine->createObject("Bg");
    screen.setActive(false);
    phone->Bg = &screen;
    // One briefing for each of the four missions. They start hidden, so an active one later shows
    // which mission the call picked.
    for (int k = 0; k < 4; ++k) {
        SceneObject& briefing = engine->createObject("Briefing");
        briefing.setActive(false);
        phone->missionExplanationUI.emplace_back(&briefing);
    }
    phone->afterAdsTrigger = true;
    // The countdown of 5 s and the call time of 1 s make 6 s in all. The waits below are chosen
    // around that sum: 8 s would be enough for a call if no mission were running, and 6.5 s is
    // enough once none is.
    phone->timeRemaining = phone->tempTime = 5;
    phone->callTime = 1;
    phone->num = 2;
    CallPanel::Instance = phone;
    store().setInt(keys::FreeMode, 1);
    store().setInt(keys::Missions, 1);
    stepFrames(1);
    m.okMissionObjective();
    stepSeconds(8);
    EXPECT_FALSE(screen.activeSelf()) << "no call while a mission runs";
    // Ends the running mission, without which the phone would stay silent.
    m.okBtnTimeUpMission();
    stepSeconds(6.5);
    EXPECT_TRUE(screen.activeSelf()) << "the countdown, then the ring";

    // Each received call moves num on by one and stores it as the mission: from 2 to 3, then round
    // to 0, since four missions are set up here.
    for (int expected : {3, 0}) {
        phone->receiveCall();
        EXPECT_EQ(phone->num, expected);
        EXPECT_EQ(store().getInt(keys::Missions), expected);
        EXPECT_TRUE(phone->missionExplanationUI[static_cast<size_t>(expected)]->activeSelf());
        EXPECT_FALSE(screen.activeSelf());
    }
}

class LentVehicleTest : public FreeRideTest {
protected:
    void SetUp() override {
        content.write("scenes/index.json", R"({"scenes": []})");
        // The file's name and the name inside it match the TemplateRef that the test gives the
        // spawn manager; the lent vehicle is made from this template.
        content.write("templates/SuperBike.json", R"({"name": "SuperBike", "tag": "Player"})");
        EngineConfig config = test::testConfig();
        config.contentDir = content.root;
        recreate(config);
    }
    test::TempContent content;
};

TEST_F(LentVehicleTest, MissionFiveGivesThePlayersVehicleBackOnEveryExit) {
    using Exit = void (FreeModeMissions::*)();
    // Every way out of the mission is held as a member function pointer, so all of them go through
    // the same start and the same checks.
    struct Case {
        const char* name;
        Exit exit;
    };
    const Case exits[] = {{"complete", &FreeModeMissions::okBtnCompleteMission},
                          {"time up", &FreeModeMissions::okBtnTimeUpMission},
                          {"restart after failing", &FreeModeMissions::restartBtnOfMissionFailed}};
    store().setString(keys::vehicleSelection, vehicle_kind::Bike);
    PlayersSpawnManager& spawn = spawner();
    spawn.Super_player_templates = {TemplateRef{"SuperBike"}};
    clockHolder();
    // Mission five is index 4, behind four empty records.
    FreeModeMissions& m = missions({{}, {}, {}, {}, Missions{}});
    SceneObject& own = engine->createObject("OwnBike");
    stepFrames(1);
    for (const Case& c : exits) {
        // Set again for each round, so that every exit starts from the player's own bike.
        spawn.player = &own;
        store().setInt(keys::Missions, 4);
        m.okMissionObjective();
        ASSERT_TRUE(m.lending()) << c.name;
        // Held as a Ref and not as a plain pointer, because a Ref tests false once its object is
        // destroyed, which the last checks rely on.
        Ref<SceneObject> lent = spawn.player;
        EXPECT_NE(lent.get(), &own);
        EXPECT_FALSE(own.activeSelf());
        (m.*c.exit)();
        // Gives the destruction of the lent vehicle a frame to take effect before the Ref is
        // tested.
        stepFrames(1);
        EXPECT_EQ(spawn.player.get(), &own) << c.name;
        EXPECT_TRUE(own.activeSelf()) << c.name;
        EXPECT_FALSE(lent) << c.name << ": the lent vehicle is destroyed";
        EXPECT_FALSE(m.lending());
    }
}

TEST_F(FreeRideTest, CargoZonesAfterTimeUpPayNothing) {
    SceneObject& hud = engine->createObject("Transport");
    auto* cargo = hud.addComponent<missionTransportUI>();
    // A run of one second, short enough for a load to be picked up within it and still be under
    // way when it ends.
    cargo->maxTime = 1;
    store().setInt(keys::GameRewardS, 100);
    stepFrames(1);
    EXPECT_FALSE(cargo->onTextAnim()) << "no run going";
    cargo->beginRun();
    EXPECT_TRUE(cargo->onTextAnim());
    EXPECT_EQ(coins(), 110);
    stepSeconds(1.2);
    EXPECT_FALSE(cargo->takesZones()) << "time is up";
    EXPECT_FALSE(cargo->onTextAnim());
    EXPECT_EQ(coins(), 110) << "a drop after time up pays nothing";

    // A load picked up in time and brought to its drop zone after time up pays nothing.
    cargo->beginRun();
    SceneObject& player = body("Player", "Player", Vec3(0, 0, -3));
    player.addComponent<NOSManager>();
    SceneObject& pick = box("Pick", "pick", Vec3(0), Vec3(2));
    // Pick-up and drop carry the same kind, so a mismatch cannot be the reason why nothing is
    // paid; only the clock can.
    pick.addComponent<PickupObjects>()->objName = "Box";
    SceneObject& drop = box("Drop", "drop", Vec3(0, 0, 9), Vec3(2));
    drop.addComponent<PickupObjects>()->objName = "Box";
    player.getComponent<RigidBody>()->setVelocity(Vec3(0, 0, 6));
    // From z = -3 at 6 units a second the player is at about z = 1.8 after 0.8 s, past the pick-up
    // and still within the one-second run. The next 1.6 s bring it to about 11.4, so the drop zone
    // at 9 is crossed well after the time has run out.
    stepSeconds(0.8);
    EXPECT_FALSE(pick.activeSelf()) << "loaded while the run was on";
    stepSeconds(1.6);
    EXPECT_FALSE(cargo->running()) << "the time ran out before the drop";
    EXPECT_EQ(coins(), 110);
}

TEST_F(FreeRideTest, OnlyTheLoadedKindIsDeliveredOncePerLoad) {
    missionTransportUI* cargo = cargoRun();
    SceneObject& player = *engine->findWithTag("Player");
    SceneObject& area = engine->createObject("Area");
    struct Zone {
        const char* tag;
        const char* kind;
        float z;
    };
    // The zones lie in driving order, 4 units apart: a drop with nothing loaded, the pick-up of
    // barrels, a drop for the wrong kind, the right drop, and a second right drop when the load is
    // already gone. Only the fourth may pay.
    for (const Zone& z : {Zone{"drop", "Box", 0}, Zone{"pick", "Barrels", 4}, Zone{"drop", "Box", 8},
                          Zone{"drop", "Barrels", 12}, Zone{"drop", "Barrels", 16}}) {
        SceneObject& zone = box(std::string(z.tag) + z.kind, z.tag, Vec3(0, 0, z.z), Vec3(2));
        zone.setParent(&area);
        zone.addComponent<PickupObjects>()->objName = z.kind;
    }
    stepFrames(1);
    cargo->beginRun();
    player.getComponent<RigidBody>()->setVelocity(Vec3(0, 0, 6));
    // 3.5 s at 6 units a second cover 21 units, from z = -3 to 18, which is past the last zone at
    // 16.
    stepSeconds(3.5);
    EXPECT_EQ(coins(), 100 + missionTransportUI::kDeliveryPay)
        << "nothing before the load, not the wrong kind, and the barrels once";
    // The fill has to match the single payment, so a delivery that moved the bar without paying
    // would also be caught.
    EXPECT_FLOAT_EQ(cargo->fill(), kDeliveryFill);
}

TEST_F(FreeRideTest, TheLoadLightsItsKindsNextDropPointAndTheDeliveryLightsAPickupAgain) {
    missionTransportUI* cargo = cargoRun();
    SceneObject& player = *engine->findWithTag("Player");
    auto* targets = engine->createObject("Targets").addComponent<ObjectsForTransport>();
    // Builds a zone with a child object, which stands for the delivered load and is shown or
    // hidden by the delivery code. Since child(0) is read later, the child must be the zone's
    // first.
    auto zone = [&](const std::string& name, const char* tag, const char* kind, float z) -> SceneObject& {
        SceneObject& o = box(name, tag, Vec3(0, 0, z), Vec3(2));
        o.addComponent<PickupObjects>()->objName = kind;
        engine->createObject("Delivered").setParent(&o);
        return o;
    };
    SceneObject& pick = zone("Pick", "pick", "Box", 4);
    targets->highlightPickupObj.emplace_back(&pick);
    // On the way: the kind's drop point 0 (never lit), its drop point 1, another kind's point 1,
    // and the kind's drop point 2.
    for (auto [name, z] : {std::pair{"Box 0", 8.0f}, {"Box 1", 12.0f}, {"Box 2", 20.0f}})
        targets->dropHighLightObjBox.emplace_back(&zone(name, "drop", "Box", z));
    targets->dropHighLightObjBarrels.emplace_back(&zone("Barrels 0", "drop", "Barrels", 30));
    targets->dropHighLightObjBarrels.emplace_back(&zone("Barrels 1", "drop", "Barrels", 16));
    // Runs the first frame, in which the target list switches its points off; the zones are active
    // when created.
    stepFrames(1);
    EXPECT_FALSE(pick.activeSelf()) << "nothing is lit before a run";
    for (const auto& point : targets->dropHighLightObjBox) EXPECT_FALSE(point->activeSelf());

    cargo->beginRun();
    targets->onRandomlyObj();
    EXPECT_TRUE(pick.activeSelf());
    EXPECT_EQ(targets->currentObj.get(), &pick);
    player.getComponent<RigidBody>()->setVelocity(Vec3(0, 0, 6));
    // 1.2 s brings the player from z = -3 to about 4.2, into the pick-up zone at 4 but still short
    // of the first drop point at 8. The load is on and nothing has been delivered.
    stepSeconds(1.2);
    SceneObject& lit = *targets->dropHighLightObjBox[1];
    EXPECT_EQ(targets->countBox, 1);
    EXPECT_EQ(targets->currentObj.get(), &lit) << "the arrow turns to the lit drop point";
    EXPECT_TRUE(lit.activeSelf());
    EXPECT_FALSE(targets->dropHighLightObjBox[0]->activeSelf()) << "drop point 0 is never lit";
    EXPECT_FALSE(targets->dropHighLightObjBarrels[1]->activeSelf()) << "another kind's point stays dark";

    // Four seconds in all take the player to about z = 21, through drop point 0 at 8, the lit one
    // at 12, the barrels' point at 16 and point 2 at 20. Just one payment shows that the dark
    // points took nothing.
    stepSeconds(2.8);
    EXPECT_EQ(coins(), 100 + missionTransportUI::kDeliveryPay) << "delivered once, at the lit point only";
    EXPECT_TRUE(lit.activeSelf()) << "the delivered load stays in view";
    EXPECT_TRUE(lit.child(0).activeSelf());
    // The point stays visible with its load, so its collider is switched off to keep it from
    // acting as a drop zone again.
    EXPECT_FALSE(lit.getComponent<Collider>()->enabled());
    EXPECT_FALSE(targets->dropHighLightObjBox[2]->activeSelf());
    EXPECT_TRUE(pick.activeSelf()) << "a pick-up point is lit for the next load";
    EXPECT_EQ(targets->currentObj.get(), &pick);

    // The next load of the kind puts the delivered point back as it was and lights point 2.
    targets->loaded("Box");
    // The point is reused when the list comes round again, so its object, its load and its
    // collider must all return to the state before the delivery.
    EXPECT_FALSE(lit.activeSelf());
    EXPECT_FALSE(lit.child(0).activeSelf());
    EXPECT_TRUE(lit.getComponent<Collider>()->enabled());
    EXPECT_TRUE(targets->dropHighLightObjBox[2]->activeSelf());
}

TEST_F(FreeRideTest, StartShowsTheRunsHudWhoseClockThenRunsOut) {
    SceneObject& hud = engine->createObject("Transport");
    auto* cargo = hud.addComponent<missionTransportUI>();
    cargo->maxTime = 1;
    // Hidden before the first frame, as the HUD is until a run starts. The start button has to
    // show the object as well as begin the run, because the clock advances with the active HUD.
    hud.setActive(false);
    stepFrames(1);
    cargo->okMissionBtnATVON();
    EXPECT_TRUE(hud.activeSelf());
    EXPECT_TRUE(cargo->takesZones());
    // Longer than the maxTime of 1 s, so the run must end by its own clock before the HUD is
    // hidden again.
    stepSeconds(1.5);
    EXPECT_FALSE(cargo->running()) << "the clock ran while the HUD was shown";
    cargo->okMissionBtnATVTrolleyOff();
    EXPECT_FALSE(hud.activeSelf());
}

TEST_F(FreeRideTest, LeavingTheCargoStartZoneWithoutConfirmingLetsTheVehicleGo) {
    SceneObject& hud = engine->createObject("Transport");
    auto* cargo = hud.addComponent<missionTransportUI>();
    // This local name hides the fixture's box() helper for the rest of the test.
    SceneObject& box = engine->createObject("StartBox");
    box.setActive(false);
    cargo->startObjective = &box;
    SceneObject& player = body("Player", "Player", Vec3(0));
    stepFrames(1);
    // Entering holds the vehicle by making its body kinematic while the objective is shown. If
    // leaving did not undo this, a player who never confirms would be stuck.
    cargo->startZoneEntered(player);
    EXPECT_TRUE(player.getComponent<RigidBody>()->isKinematic());
    EXPECT_TRUE(box.activeSelf());
    cargo->startZoneLeft();
    EXPECT_FALSE(player.getComponent<RigidBody>()->isKinematic());
    EXPECT_FALSE(box.activeSelf());
    EXPECT_FALSE(cargo->running());
}

}  // namespace
}  // namespace ks
