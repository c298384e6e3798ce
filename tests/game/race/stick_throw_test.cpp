#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "game/foundation/settings_keys.h"
#include "game/hud/ui_controller.h"
#include "game/race/ai/bike_animation.h"
#include "game/race/ai/opponent_controller.h"
#include "game/race/combat/kick_state.h"
#include "game/race/players_spawn_manager.h"
#include "game/race/race_manager.h"
#include "tests/game/racing_scene_fixture.h"

namespace ks::test {
namespace {

// The racing scene as it ships, a super-hero motorcycle race past GO, the player standing on the grid.
class StickThrowTest : public RacingSceneFixture {
protected:
    void SetUp() override {
        superRace = true;
        ASSERT_NO_FATAL_FAILURE(openReleasedRace(vehicle_kind::Bike, 1));
        ASSERT_TRUE(UIController::instance);
    }
    UIController& hud() { return *UIController::instance; }
    int throws() { return engine->service<KickState>().stickThrows; }
    SceneObject& stick() { return object("Gameplay/ObjectReferences/Stick"); }
    SceneObject& player() { return *PlayersSpawnManager::instance->player; }
    SceneObject& opponent(size_t k) { return PlayersSpawnManager::instance->opponents->child(k); }
    BikeAnimation& rider(size_t k) { return *opponent(k).getComponent<BikeAnimation>(); }
    // Stops opponent k `ahead` metres straight in front of the player, its driver idle.
    void parkAhead(size_t k, float ahead) {
        opponent(k).getComponent<OpponentController>()->setEnabled(false);
        const Transform& frame = player().transform();
        opponent(k).transform().setPositionAndRotation(frame.transformPoint(Vec3(0, 0.2f, ahead)), frame.rotation());
        if (RigidBody* body = opponent(k).getComponent<RigidBody>()) body->setVelocity(Vec3(0, 0, 0));
    }
};

TEST_F(StickThrowTest, TheThrowWaitsEightSecondsForAReleaseAndOneStickAtATime) {
    struct Case {
        const char* name;
        float timer;
        bool held;
        int counter;
        bool stickInTheAir;
        bool throws;
    };
    const Case cases[] = {
        {"7.9 s after the start", 7.9f, false, 0, false, false},
        {"8.0 s after the start", 8.0f, false, 0, false, true},
        {"the button still held", 20.0f, true, 0, false, false},
        {"the counter at its most", 20.0f, false, 9'999'999, false, true},
        {"the counter past its most", 20.0f, false, 10'000'000, false, false},
        {"the last stick still flying", 20.0f, false, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hud().attack_counter = c.counter;
        if (c.stickInTheAir) {
            hud().timer = 20.0f;
            hud().stickEvent(false);
            stepSeconds(0.5);
            ASSERT_TRUE(stick().activeSelf());
        }
        const int before = throws();
        hud().timer = c.timer;
        hud().stickEvent(c.held);
        stepSeconds(0.5);
        EXPECT_EQ(throws() - before, c.throws ? 1 : 0);
        stepSeconds(1.2);
        EXPECT_FALSE(stick().activeSelf()) << "a thrown stick is put away a second later";
    }
}

TEST_F(StickThrowTest, NothingIsThrownOnTheGridBeforeGo) {
    ASSERT_NO_FATAL_FAILURE(openRace(vehicle_kind::Bike, 1));
    stepSeconds(1);
    ASSERT_FALSE(RaceManager::Instance->start_timer) << "still counting down";
    hud().timer = 9.0f;
    hud().stickEvent(false);
    stepSeconds(0.5);
    EXPECT_EQ(throws(), 0);
    EXPECT_FALSE(stick().activeSelf());
}

TEST_F(StickThrowTest, AThrowCountsOnTheIndicatorFliesAndIsPutAwayAfterASecond) {
    hud().timer = 9.0f;
    hud().stickEvent(false);
    stepSeconds(0.4);
    ASSERT_EQ(throws(), 1);
    EXPECT_EQ(hud().attack_counter, 1);
    EXPECT_TRUE(object("Gameplay/ObjectReferences/Canvas/StickImage/Throws 1").activeSelf());
    EXPECT_FALSE(object("Gameplay/ObjectReferences/Canvas/StickImage/Throws 0").activeSelf());
    ASSERT_TRUE(stick().activeSelf());
    RigidBody& body = *stick().getComponent<RigidBody>();
    EXPECT_FALSE(body.isKinematic());
    const float along = dot(body.velocity(), player().transform().forward());
    EXPECT_GT(along, 10.0f) << "thrown forward";
    stepSeconds(1.0);
    EXPECT_FALSE(stick().activeSelf());
    EXPECT_TRUE(body.isKinematic());
    hud().onRewardedVideoComplete();
    EXPECT_EQ(hud().attack_counter, 0);
    EXPECT_TRUE(object("Gameplay/ObjectReferences/Canvas/StickImage/Throws 0").activeSelf());
}

TEST_F(StickThrowTest, AStickKnocksTheRiderAheadOffOnceAndNeverThePlayer) {
    parkAhead(0, 7.0f);
    const int fallsBefore = rider(0).falls;
    hud().timer = 9.0f;
    hud().stickEvent(false);
    stepSeconds(1.5);
    EXPECT_EQ(rider(0).falls, fallsBefore + 1) << "one throw, one fall, however long the stick rubs it";
    EXPECT_EQ(engine->service<KickState>().stickHits, 1);
    EXPECT_EQ(player().getComponent<BikeAnimation>()->falls, 0) << "the thrower's own stick passes through it";
    for (size_t k = 1; k < 3; ++k) EXPECT_EQ(rider(k).falls, 0) << "opponent " << k << " was not in line";
}

}  // namespace
}  // namespace ks::test
