/*
 * Moves scripted cameras through simulated time and checks where their transforms end up. A menu
 * camera turns only after a start signal held per engine, a second mover glides toward a target
 * object, a third copies a rider's x and y, and an intro event hands over to the camera of the
 * stored vehicle kind. Objects are built in code or from inline JSON, and the engine is then
 * stepped by frames or seconds, so results depend on what was set before the first step.
 */
#include <gtest/gtest.h>

#include "game/foundation/settings_keys.h"
#include "game/race/players_spawn_manager.h"
#include "game/vehicles/cameras/camera_animation_three.h"
#include "game/vehicles/cameras/camera_follow_2d.h"
#include "game/vehicles/cameras/camera_math.h"
#include "game/vehicles/cameras/camera_move.h"
#include "game/vehicles/cameras/camera_mover.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

using CameraMoverTest = EngineFixture;

// A cosine of 0.999999 corresponds to about 0.08 degrees, so 0.01 degrees counts as no turn. A
// speed of zero or below also gives 0 rather than an infinite or negative duration.
TEST(CameraMoverRules, TurnDurationIsAngleOverSpeedAndZeroWhenThereIsNothingToTurn) {
    EXPECT_FLOAT_EQ(CameraMover::turnDuration(90, 90), 1);
    EXPECT_FLOAT_EQ(CameraMover::turnDuration(45, 90), 0.5f);
    EXPECT_FLOAT_EQ(CameraMover::turnDuration(0.01f, 90), 0);  // within the 0.999999 cosine
    EXPECT_FLOAT_EQ(CameraMover::turnDuration(90, 0), 0);
    EXPECT_FLOAT_EQ(CameraMover::turnDuration(90, -5), 0);
}

TEST_F(CameraMoverTest, WaitsForTheStartSignalThenEasesToTheTargetAndLandsExactly) {
    SceneObject& camera = engine->createObject("MenuCamera");
    // The object stays inactive while the mover is added, so the target rotation is in place
    // before the mover becomes active.
    camera.setActive(false);
    auto* mover = camera.addComponent<CameraMover>();
    mover->targetRotation = Vec3(0, 90, 0);
    camera.setActive(true);
    // Requested before the signal, the move is pending: moving() is already true while the
    // rotation is still identity.
    mover->StartCameraMovement();
    stepSeconds(0.5);
    EXPECT_EQ(camera.transform().localRotation(), Quat(1, 0, 0, 0));
    EXPECT_TRUE(mover->moving());
    CameraMover::setStart(*engine, true);
    stepSeconds(0.5);  // half of the one-second turn: the ease is symmetric
    const float halfway = camera_math::angleBetween(camera.transform().localRotation(), Quat(1, 0, 0, 0));
    // The 3 degree tolerance allows for the turn starting and being sampled on whole frames.
    EXPECT_NEAR(halfway, 45, 3);
    // 0.5 + 0.6 = 1.1 seconds have passed since the signal, just over the one-second turn. The
    // comparison below is exact, so the final pose has to be the target itself and not an
    // interpolation close to it.
    stepSeconds(0.6);
    EXPECT_FALSE(mover->moving());
    EXPECT_EQ(camera.transform().localRotation(), quatFromEuler(Vec3(0, 90, 0)));
}

// The turn is 0.0001 degrees, far inside the threshold, so its duration is 0 and progress cannot
// be computed as elapsed time over duration.
TEST_F(CameraMoverTest, NoTurnAtAllLandsAtOnceInsteadOfDividingByZero) {
    CameraMover::setStart(*engine, true);
    SceneObject& camera = engine->createObject("MenuCamera");
    camera.transform().setLocalEulerAngles(Vec3(0, 30, 0));
    auto* mover = camera.addComponent<CameraMover>();
    mover->targetRotation = Vec3(0, 30.0001f, 0);
    mover->StartCameraMovement();
    stepFrames(3);
    EXPECT_FALSE(mover->moving());
    EXPECT_EQ(camera.transform().localRotation(), quatFromEuler(Vec3(0, 30.0001f, 0)));
    const Quat rotation = camera.transform().localRotation();
    EXPECT_TRUE(std::isfinite(rotation.w) && std::isfinite(rotation.y));
}

// Speed 0 also yields a zero duration, but here 120 degrees remain, so the camera jumps the whole
// way and the log names the speed.
TEST_F(CameraMoverTest, ANonPositiveSpeedTurnsAtOnceWithAWarning) {
    CameraMover::setStart(*engine, true);
    SceneObject& camera = engine->createObject("MenuCamera");
    auto* mover = camera.addComponent<CameraMover>();
    mover->targetRotation = Vec3(0, 120, 0);
    mover->speed = 0;
    mover->StartCameraMovement();
    stepFrames(3);
    EXPECT_EQ(camera.transform().localRotation(), quatFromEuler(Vec3(0, 120, 0)));
    EXPECT_TRUE(log->contains("CameraMover: speed"));
}

// The second engine is created after the signal was raised on the first, so a process-wide flag
// would show up as true here.
TEST_F(CameraMoverTest, TheStartSignalBelongsToOneEngine) {
    CameraMover::setStart(*engine, true);
    Engine other(testConfig());
    EXPECT_FALSE(CameraMover::start(other));
    EXPECT_TRUE(CameraMover::start(*engine));
}

using CameraMoveTest = EngineFixture;

TEST_F(CameraMoveTest, GlidesFivePercentAStepAndStopsWhenTheTargetIsCleared) {
    loadScene(R"({"objects": [
      {"name": "Start", "position": [10, 0, 0], "rotation": [0, 90, 0]},
      {"name": "Camera", "components": [{"type": "CameraMove", "initial_position": "Start"}]}]})");
    auto* move = object("Camera").getComponent<CameraMove>();
    // The scene's initial_position reference has become the glide target without any call from the
    // test.
    ASSERT_EQ(move->target.get(), &object("Start"));
    stepFrames(1);
    const float first = object("Camera").transform().position().x;
    // One step covers 10 * 0.05 = 0.5. The tolerance reaches 1.01, which also admits a second step
    // in the same frame: 10 * (1 - 0.95 * 0.95) = 0.975.
    EXPECT_NEAR(first, 0.5f, 0.51f);
    // The remaining distance shrinks to 0.95 of itself per step, so 10 units drop below 0.01 after
    // about 135 steps.
    stepSeconds(3);
    EXPECT_NEAR(object("Camera").transform().position().x, 10, 0.01);
    EXPECT_LT(camera_math::angleBetween(object("Camera").transform().rotation(), quatFromEuler(Vec3(0, 90, 0))), 0.1f);

    move->target.reset();
    stepFrames(2);
    EXPECT_FALSE(move->gliding());
    SceneObject& shop = engine->createObject("Shop");
    shop.transform().setPosition(Vec3(0, 0, 20));
    // CameraUpdate supplies a new target and sets a stopped mover gliding again.
    move->CameraUpdate(&shop);
    EXPECT_TRUE(move->gliding());
    stepSeconds(3);
    EXPECT_NEAR(object("Camera").transform().position().z, 20, 0.01);
}

using CameraFollow2DTest = EngineFixture;

TEST_F(CameraFollow2DTest, TracksXAndYKeepsItsDepth) {
    SceneObject& rider = engine->createObject("Rider");
    SceneObject& camera = engine->createObject("Camera");
    camera.transform().setPosition(Vec3(0, 0, -12));
    auto* follow = camera.addComponent<CameraFollow2D>();
    // The camera to move defaults to the component's own object; the test never assigns it.
    EXPECT_EQ(follow->cam.get(), &camera);
    follow->target = &rider;
    // The rider's depth of 30 must not leak into the camera, which stays at -12. A single frame
    // suffices because x and y are copied without smoothing.
    rider.transform().setPosition(Vec3(4, 7, 30));
    stepFrames(1);
    EXPECT_EQ(camera.transform().position(), Vec3(4, 7, -12));
}

class CameraAnimationThreeTest : public EngineFixture {
protected:
    // Both vehicle cameras start inactive and are known to the spawn manager, while the countdown
    // overlay is a child of the intro object.
    void SetUp() override {
        loadScene(R"({"objects": [
          {"name": "Root", "components": [
             {"type": "PlayersSpawnManager", "bike_camera": "BikeCamera", "atv_Camera": "AtvCamera"}]},
          {"name": "BikeCamera", "active": false}, {"name": "AtvCamera", "active": false},
          {"name": "Intro", "components": [{"type": "CameraAnimation_three", "three_Two_ONE_Anim": "Intro/321"}],
           "children": [{"name": "321"}]}]})");
    }
};

TEST_F(CameraAnimationThreeTest, HandsOverToTheCameraOfTheChosenKind) {
    struct Row {
        const char* kind;
        bool bikeOn, atvOn;
    };
    for (const Row row : {Row{"Bike", true, false}, Row{"Atv", false, true}}) {
        // Each camera starts in the opposite of its expected state, so a row passes only if the
        // event switches both. The overlay is shown again because the previous row hid it.
        object("BikeCamera").setActive(!row.bikeOn);
        object("AtvCamera").setActive(!row.atvOn);
        object("Intro/321").setActive(true);
        store().setString(keys::vehicleSelection, row.kind);
        ASSERT_TRUE(CameraAnimation_three::Instance);
        CameraAnimation_three::Instance->Animation_Camera_Event();
        EXPECT_EQ(object("BikeCamera").activeSelf(), row.bikeOn) << row.kind;
        EXPECT_EQ(object("AtvCamera").activeSelf(), row.atvOn) << row.kind;
        EXPECT_FALSE(object("Intro/321").activeSelf()) << row.kind;
    }
}

// No vehicle kind is stored. The bike camera is switched on first so that an unwanted hand-over
// would be visible in either camera.
TEST_F(CameraAnimationThreeTest, WithoutAVehicleKindOnlyTheOverlayGoes) {
    object("BikeCamera").setActive(true);
    CameraAnimation_three::Instance->Animation_Camera_Event();
    EXPECT_TRUE(object("BikeCamera").activeSelf());
    EXPECT_FALSE(object("AtvCamera").activeSelf());
    EXPECT_FALSE(object("Intro/321").activeSelf());
}

}  // namespace
}  // namespace ks::test
