/*
 * Checks the bike's HUD rules, the BikeCamera component on a simulated motorcycle, and the choice
 * of a free-ride respawn pose. The HUD rules are plain functions fed from tables, with no engine
 * behind them. The component tests share a fixture that builds a track, a motorcycle and four HUD
 * widgets; they set controller or store values, step the engine and read back what the camera
 * wrote. Changing the game mode takes two steps: write the store key, then call forget() on
 * SceneGameMode so that the new value is read. The respawn tests create their own Engine and pass
 * the candidates in directly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/runner_context.h"
#include "engine/input/input.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/test_track.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/vehicles/motorcycle_controller.h"
#include "engine/vehicles/vehicle_builder.h"
#include "game/foundation/game_mode.h"
#include "game/foundation/settings_keys.h"
#include "game/hud/ui_manager.h"
#include "game/race/direction_controller.h"
#include "game/race/lap_manager.h"
#include "game/vehicles/bike_camera.h"
#include "game/vehicles/bike_hud_rules.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

// --- the HUD rules, as the player reads them

TEST(BikeHudRules, SpeedGivesTheGearLetterAndItsColour) {
    struct Row {
        float speed;
        int controllerGear;
        bool neutral, automatic;
        int previousGear;
        std::string text;
        Color color;
    };
    const Row rows[] = {
        {0, 1, false, true, 0, "N", bike_hud::kCyan},      // standing, automatic
        {0.5f, 1, false, true, 1, "N", bike_hud::kCyan},   // the test is speed > 1
        {30, 1, false, true, 0, "1", bike_hud::kGreen},    // up to 30 the controller's own gear
        {45, 1, false, true, 0, "2", bike_hud::kGreen},    // whatever the controller's gear
        {81, 2, false, true, 0, "3", bike_hud::kGreen},
        {121, 6, false, true, 0, "4", bike_hud::kGreen},
        {181, 1, false, true, 0, "5", bike_hud::kGreen},
        {5, 0, false, true, 0, "R", bike_hud::kRed},       // reverse while rolling
        {0, 1, true, false, 3, "N", bike_hud::kWhite},     // manual in neutral
        {20, 2, false, false, 0, "2", bike_hud::kGreen},   // manual in gear
        {3, 0, false, false, 0, "R", bike_hud::kRed},      // manual reverse
    };
    for (const Row& row : rows) {
        // The gear number is worked out from the truncated speed, while the label gets the exact
        // one. In the 0.5 row shownGear therefore sees 0 and keeps the previous gear, and
        // gearLabel sees 0.5, which is not above 1, so it reads "N".
        const int gear = bike_hud::shownGear(static_cast<int>(row.speed), row.controllerGear, row.previousGear);
        const bike_hud::GearLabel label =
            bike_hud::gearLabel(gear, {row.speed, row.controllerGear, row.neutral, row.automatic});
        EXPECT_EQ(label.text, row.text) << "speed " << row.speed << " automatic " << row.automatic;
        EXPECT_EQ(label.color, row.color) << "speed " << row.speed << " automatic " << row.automatic;
    }
    // Below 1 km/h the gear number keeps its last value.
    EXPECT_EQ(bike_hud::shownGear(0, 1, 4), 4);
}

TEST(BikeHudRules, NeedleAngleAndNitroBar) {
    struct Row {
        float revolutions, angle;
    };
    // Between 455 and 9205 revolutions the needle moves one degree per 35: 3500 is 3045 above the
    // lower end, which is 87 degrees, and -160 + 87 = -73. Outside that range the angle is held at
    // -160 or 90, and a NaN reading rests at -160 instead of reaching the needle's transform.
    for (const Row row : {Row{0, -160}, Row{455, -160}, Row{3500, -73}, Row{9205, 90}, Row{10000, 90},
                          Row{NAN, -160}})
        EXPECT_NEAR(bike_hud::needleAngle(row.revolutions), row.angle, 1e-3) << "revolutions " << row.revolutions;
    // The limit itself still counts as usable nitro; only a reserve under 2.0 is exhausted.
    EXPECT_TRUE(bike_hud::nitroExhausted(1.9f));
    EXPECT_FALSE(bike_hud::nitroExhausted(2.0f));
    // The reserve is a percentage of the bar, so 45 fills 0.45, and anything over 100 is held at a
    // full bar.
    EXPECT_FLOAT_EQ(bike_hud::nitroFill(45), 0.45f);
    EXPECT_FLOAT_EQ(bike_hud::nitroFill(130), 1);
}

// --- the component on a real motorcycle

class BikeCameraTest : public EngineFixture {
protected:
    void SetUp() override {
        // The vehicle choice is stored before the bike and the camera exist, so nothing built
        // below can start out with another selection.
        store().setString(keys::vehicleSelection, vehicle_kind::Bike);
        TestTrack::build(*engine);
        bike = &buildMotorcycle(*engine, Vec3(0, 0.05f, 0));
        controller = bike->getComponent<MotorcycleController>();
        SceneObject& cameraObject = engine->createObject("BikeCamera");
        lens = cameraObject.addComponent<Camera>();
        camera = cameraObject.addComponent<BikeCamera>();
        camera->target = bike;
        camera->setTargetAndControls();
        SceneObject& hud = engine->createObject("Hud");
        speedText = engine->createObject("Speed", &hud).addComponent<Text>();
        gearText = engine->createObject("Gear", &hud).addComponent<Text>();
        needle = engine->createObject("Needle", &hud).addComponent<UiImage>();
        nitroBar = engine->createObject("Nitro", &hud).addComponent<UiImage>();
        // The order matters: a swap of the two images or of the two texts would still compile, and
        // the HUD test would then read the wrong widget.
        camera->BikeUI = {needle, nitroBar, speedText, gearText};
        stepFrames(2);
    }
    // The engine owns these objects and components; the pointers only borrow them and are good for
    // as long as the engine lives.
    SceneObject* bike = nullptr;
    MotorcycleController* controller = nullptr;
    Camera* lens = nullptr;
    BikeCamera* camera = nullptr;
    Text *speedText = nullptr, *gearText = nullptr;
    UiImage *needle = nullptr, *nitroBar = nullptr;
};

TEST_F(BikeCameraTest, ShiftTogglesNitroWhateverItsArgument) {
    struct Row {
        bool before, argument;
    };
    // All four pairs of earlier state and argument are tried, because a version that simply copied
    // the argument would pass two of them.
    for (const Row row : {Row{false, false}, Row{false, true}, Row{true, false}, Row{true, true}}) {
        controller->nitro = row.before;
        camera->BikeShift(row.argument);
        EXPECT_EQ(controller->nitro, !row.before) << "before " << row.before << " argument " << row.argument;
    }
}

TEST_F(BikeCameraTest, DelayedThrottleComesASecondLaterUnlessLetGo) {
    // The checks at 0.9 s and 1.1 s bracket the one-second delay, so a throttle that comes early
    // fails as well as one that never comes.
    camera->BikeCheat(1);
    stepSeconds(0.9);
    EXPECT_EQ(controller->throttle, 0);
    stepSeconds(0.2);
    EXPECT_EQ(controller->throttle, 1);

    // The first round left the throttle at 1, so it is let go before the second delayed request;
    // otherwise the final check could not tell a cancelled request from an old value.
    camera->BikeAccelForward(0);
    camera->BikeCheat(1);
    stepSeconds(0.5);
    camera->BikeAccelForward(0);
    stepSeconds(1.5);
    EXPECT_EQ(controller->throttle, 0) << "letting go within the second cancels the delayed throttle";

    store().setInt(keys::FreeMode, 1);
    engine->service<SceneGameMode>().forget();  // the scene is rebuilt in this mode
    // No time is stepped between the call and the check, so a throttle that still went through the
    // delay would read 0 here.
    camera->BikeCheat(1);
    EXPECT_EQ(controller->throttle, 1) << "free ride applies it at once";
}

TEST_F(BikeCameraTest, HudShowsSpeedGearNeedleAndNitro) {
    // The brake keeps the bike at rest, and without drain or regeneration the reserve stays
    // exactly where the test puts it, which the fill of 0.019 for a reserve of 1.9 depends on.
    controller->brake = true;
    controller->nitroDrain = 0;
    controller->nitroRegeneration = 0;
    stepSeconds(1);
    // This stops the test early, since the expected "N" holds only at a speed of 1 or less.
    ASSERT_LT(controller->speedKmh(), 0.5f) << "the bike stands still";
    controller->nitro = true;
    controller->nitroReserve = 1.9f;
    stepFrames(1);
    EXPECT_EQ(speedText->getText(), std::to_string(static_cast<int>(controller->speedKmh())));
    EXPECT_EQ(gearText->getText(), "N");
    EXPECT_EQ(gearText->color, bike_hud::kCyan);
    EXPECT_NEAR(camera->thisAngle, bike_hud::needleAngle(controller->revolutions()), 1e-4);
    // The needle is turned by minus thisAngle, and the transform reports angles from 0 to 360. An
    // angle of -160 gives 360 + 160 = 520, which fmod brings to 160.
    EXPECT_NEAR(needle->transform().localEulerAngles().z, std::fmod(360 - camera->thisAngle, 360.0f), 1e-2);
    EXPECT_FALSE(controller->nitro) << "a reserve below 2 clears the nitro flag";
    EXPECT_FLOAT_EQ(nitroBar->fillAmountValue(), 0.019f);

    controller->nitro = true;
    controller->nitroReserve = 2.0f;
    stepFrames(1);
    EXPECT_TRUE(controller->nitro) << "2.0 keeps it";

    store().setInt(keys::FreeMode, 1);
    engine->service<SceneGameMode>().forget();  // the scene is rebuilt in this mode
    // A marker that no speed could produce: if the HUD were still updated, the next frame would
    // replace it with a number.
    speedText->setText("untouched");
    stepFrames(1);
    EXPECT_EQ(speedText->getText(), "untouched") << "free ride shows no bike HUD";
}

TEST_F(BikeCameraTest, FieldOfViewFollowsTheBikesSpeed) {
    controller->setSpeedKmh(75);
    stepFrames(1);
    // The expected value uses the speed read after the frame, because the simulation may have
    // changed the 75 set above. The lower bound of 55 keeps the test from passing with a bike that
    // has lost its speed, where both sides would be near 50.
    EXPECT_NEAR(lens->fieldOfView, BikeChaseCamera::fieldOfViewForSpeed(controller->speedKmh()), 1e-4);
    EXPECT_GT(lens->fieldOfView, 55);
}

TEST_F(BikeCameraTest, KnockoutCrashFailsTheLevelOnceTwoSecondsLater) {
    store().setInt(keys::currentMode, 2);
    engine->service<SceneGameMode>().forget();  // the scene is rebuilt in this mode
    SceneObject& references = engine->createObject("ObjectReferences");
    auto* ui = references.addComponent<UIManager>();
    SceneObject& failPanel = engine->createObject("LevelFail1", &references);
    failPanel.setActive(false);
    ui->LevelFail1 = &failPanel;
    auto* laps = engine->createObject("LapManager").addComponent<LapManager>();
    // The failure travels from the camera through the lap manager and the UI manager to the panel,
    // so each link is set by hand here; a missing one would leave the panel hidden.
    laps->ui_manager = ui;
    camera->lap_manager = laps;

    controller->crash();
    stepSeconds(1.9);
    EXPECT_FALSE(failPanel.activeInHierarchy());
    stepSeconds(0.2);
    EXPECT_TRUE(failPanel.activeInHierarchy());
    // The crash flag stays set; the level must not fail a second time.
    failPanel.setActive(false);
    // Game time must run during the next three seconds, or a second failure would never come due
    // and the check below would prove nothing.
    engine->time().setTimeScale(1);
    stepSeconds(3);
    // Shows that the panel stays hidden although the cause is still present, and not because the
    // bike has recovered.
    EXPECT_TRUE(controller->crashed());
    EXPECT_FALSE(failPanel.activeInHierarchy());
}

TEST_F(BikeCameraTest, CrashOutsideKnockoutNeverFailsTheLevel) {
    store().setInt(keys::currentMode, 0);
    controller->crash();
    // Three seconds outlast the two-second delay that a knockout crash has.
    stepSeconds(3);
    EXPECT_FALSE(camera->crash_check);
    EXPECT_FALSE(camera->isCallPending("failPanel"));
}

// Knockout is a ranked-race variant: a "currentMode" 2 left from an earlier knockout race must
// not fail a stunt level, a ride or a one-opponent race when the rider falls.
TEST_F(BikeCameraTest, AKnockoutLeftInTheStoreFailsNoCrashInTheOtherModes) {
    store().setInt(keys::currentMode, 2);
    for (const char* flag : {keys::StuntMode, keys::FreeMode, keys::MultiplayerMode}) {
        store().setInt(flag, 1);
        engine->service<SceneGameMode>().forget();  // the scene is rebuilt in this mode
        controller->crash();
        stepSeconds(3);
        EXPECT_FALSE(camera->crash_check) << flag;
        EXPECT_FALSE(camera->isCallPending("failPanel")) << flag;
        // Each flag is cleared again so that the next round tests its mode alone, while
        // "currentMode" stays 2 throughout.
        store().setInt(flag, 0);
    }
}

TEST_F(BikeCameraTest, UprightResetHasATwoSecondCoolDown) {
    bike->transform().setRotation(quatFromEuler(Vec3(0, 0, 80)));
    camera->RestBike();
    EXPECT_FLOAT_EQ(camera->restTime, 2);
    EXPECT_NEAR(bike->transform().eulerAngles().z, 0, 1e-3);

    // One second into the two-second cool-down, the bike is laid over again and the call must
    // leave it at 80 degrees.
    stepSeconds(1);
    bike->transform().setRotation(quatFromEuler(Vec3(0, 0, 80)));
    camera->RestBike();
    EXPECT_NEAR(bike->transform().eulerAngles().z, 80, 1e-2) << "ignored inside the cool-down";
    EXPECT_GT(camera->restTime, 0);

    // With the second above this makes 2.1 s, so a timer that simply counted down would stand at
    // about -0.1 instead of 0.
    stepSeconds(1.1);
    EXPECT_EQ(camera->restTime, 0) << "the cool-down stops at 0";
    // Clears what the bike picked up while it was lying over, so the upward speed measured below
    // comes from the push alone.
    bike->getComponent<RigidBody>()->setVelocity(Vec3(0));
    camera->RestBike();
    EXPECT_NEAR(bike->transform().eulerAngles().z, 0, 1e-3);
    stepFrames(1);
    const float upwards = bike->getComponent<RigidBody>()->velocity().y;
    EXPECT_GT(upwards, 1) << "the push lifts the bike";
    EXPECT_LE(upwards, camera->restLiftSpeed + 0.01f) << "and does not launch it";
}

TEST_F(BikeCameraTest, RaceRespawnChecksTheWaypointIndex) {
    SceneObject& course = engine->createObject("Course");
    // The checkpoints stand at z 0, 20 and 40, so index 2 must put the bike at z 40.
    for (int k = 0; k < 3; ++k)
        engine->createObject("Checkpoint " + std::to_string(k), &course).transform().setPosition(Vec3(0, 0, 20.0f * k));
    auto* direction = bike->addComponent<DirectionController>();
    direction->setWaypointContainer(&course);

    direction->currWaypointIndex = 2;
    camera->reset();
    EXPECT_NEAR(bike->transform().position().z, 40, 1e-4);

    // One past the last waypoint and one before the first. The bike is parked away from every
    // checkpoint, so an unchanged position shows that no respawn took place.
    for (int index : {3, -1}) {
        bike->transform().setPosition(Vec3(5, 0, 5));
        direction->currWaypointIndex = index;
        camera->reset();
        EXPECT_EQ(bike->transform().position(), Vec3(5, 0, 5)) << "index " << index << " skips the respawn";
    }
    EXPECT_TRUE(log->contains("outside the 3 waypoints"));
}

TEST_F(BikeCameraTest, TiltSteersFromTheDeviceOnlyWhenChosen) {
    InputService& input = engine->service<InputService>();
    // Replaces the device reading for the whole test; its x value is what tilt steering passes on
    // unchanged.
    input.setAccelerationOverride(Vec3(0.4f, -0.9f, 0));
    store().setInt(keys::controls, 0);
    stepFrames(1);
    EXPECT_EQ(controller->steering, 0) << "buttons chosen: the device is not read";
    store().setInt(keys::controls, 1);
    stepFrames(1);
    EXPECT_FLOAT_EQ(controller->steering, 0.4f);
    // Tilt is still chosen and the device still reads 0.4, so only the autopilot flag can protect
    // the -0.2 set here.
    engine->service<RunnerContext>().autopilot = true;
    controller->steering = -0.2f;
    stepFrames(1);
    EXPECT_FLOAT_EQ(controller->steering, -0.2f) << "the runner's autopilot keeps its own steering";
}

// --- the free-ride respawn choice

TEST(BikeRespawn, FreeRideChoosesUphillThenDownhillThenCheckpointThenAStartPoint) {
    Engine engine(testConfig());
    SceneObject& uphill = engine.createObject("Uphill");
    uphill.transform().setPosition(Vec3(1, 0, 0));
    SceneObject& downhill = engine.createObject("Downhill");
    downhill.transform().setPosition(Vec3(2, 0, 0));
    SceneObject& start = engine.createObject("Start");
    // The pitch, yaw and roll differ so that the checks at the end can tell which of them
    // survives.
    start.transform().setPositionAndRotation(Vec3(4, 0, 0), quatFromEuler(Vec3(10, 30, 45)));
    const std::vector<Ref<SceneObject>> starts{&start};
    const RespawnPose checkpoint{Vec3(3, 0, 0), Quat(1, 0, 0, 0)};
    struct Row {
        bool up, down, withCheckpoint;
        float x;
    };
    for (const Row row : {Row{true, true, true, 1}, Row{false, true, true, 2}, Row{false, false, true, 3},
                          Row{false, false, false, 4}}) {
        // Every candidate except the checkpoint is supplied in each row, and the flags alone rule
        // them out. Each stands at its own x, from 1 to 4, so the resulting x names the one that
        // was chosen.
        FreeModeRespawnChoice choice{row.up, &uphill, row.down, &downhill, std::nullopt, &starts};
        if (row.withCheckpoint) choice.checkpoint = checkpoint;
        int drawn = -1;
        const auto pose = pickFreeModeRespawn(choice, engine.random(), drawn);
        ASSERT_TRUE(pose) << "expected x " << row.x;
        EXPECT_FLOAT_EQ(pose->position.x, row.x);
    }
    int drawn = -1;
    const auto fromStart = pickFreeModeRespawn({false, nullptr, false, nullptr, std::nullopt, &starts}, engine.random(), drawn);
    // With a single start point the random draw has only index 0 to return, which makes the result
    // repeatable.
    EXPECT_EQ(drawn, 0);
    EXPECT_NEAR(eulerFromQuat(fromStart->rotation).z, 0, 1e-3) << "the start point's roll is dropped";
    EXPECT_NEAR(eulerFromQuat(fromStart->rotation).y, 30, 1e-3);
}

TEST(BikeRespawn, AnEmptyStartListSkipsTheRespawn) {
    Engine engine(testConfig());
    LogCapture log;
    const std::vector<Ref<SceneObject>> none;
    int drawn = 7;
    EXPECT_FALSE(pickFreeModeRespawn({false, nullptr, false, nullptr, std::nullopt, &none}, engine.random(), drawn));
    // A default choice names no start list at all, which must end the same way as an empty list:
    // no pose, and the caller's index left at 7.
    EXPECT_FALSE(pickFreeModeRespawn({}, engine.random(), drawn));
    EXPECT_EQ(drawn, 7);
    EXPECT_TRUE(log.contains("no free-ride spawn points"));
}

}  // namespace
}  // namespace ks::test
