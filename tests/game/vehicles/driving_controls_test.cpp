/*
 * Plays the racing scene on past its countdown and drives the vehicle through the same inputs a
 * player has: touches at button positions, queued keys and a HUD press. The fixture stores the
 * vehicle kind, loads the scene, then keeps pointers to the spawned player and its RaceVehicle for
 * the tests to measure. Deriving from the fixture and overriding kind() repeats the set-up with
 * the quad bike.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_service.h"
#include "game/foundation/settings_keys.h"
#include "game/race/players_spawn_manager.h"
#include "game/race/race_vehicle.h"
#include "game/vehicles/bike_camera.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

// Path prefix of the HUD canvas, shared by the object lookups and the UI press.
const std::string kCanvas = "Gameplay/ObjectReferences/Canvas";

// The racing scene with a bike (or a quad bike) on a touch-screen device, started past the
// countdown with nobody touching anything since one tap on the sky.
class DrivingControlsTest : public EngineFixture {
protected:
    // Read from SetUp, which runs after construction, so a derived fixture's override takes
    // effect.
    virtual const char* kind() const { return vehicle_kind::Bike; }
    void SetUp() override {
        // Kind and level are stored before the scene is loaded, because the vehicle is already
        // chosen by the time the scene has run.
        store().setString(keys::vehicleSelection, kind());
        store().setInt(keys::SelectedLevel, 4);
        ASSERT_TRUE(engine->scenes().loadSceneNow("Gameplay"));
        // The on-screen buttons show once the screen has been touched (a desktop hides them).
        engine->service<ScriptedInput>().tap({640, 60});
        // Long enough to outlast the countdown; activeControl() below confirms that the vehicle
        // now accepts input.
        stepSeconds(31);
        player = PlayersSpawnManager::instance->player.get();
        ASSERT_TRUE(player);
        vehicle = findRaceVehicle(*player);
        ASSERT_TRUE(vehicle);
        ASSERT_TRUE(vehicle->activeControl()) << "the countdown is over";
    }
    // Gives touches a real screen position, the rectangle's corner plus half its size, so a press
    // also depends on the button's layout.
    Vec2 centreOf(const std::string& path) {
        const ScreenRect r = object(path).getComponent<UiRect>()->screenRect();
        return Vec2(r.x + r.width / 2, r.y + r.height / 2);
    }
    // Degrees clockwise from +Z seen from above (turning right grows it).
    float heading() const {
        // With x as the first argument, +Z gives 0 and +X gives 90. Results lie between -180 and
        // 180, so differences need wrapping.
        const Vec3 f = player->transform().forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }
    SceneObject* player = nullptr;
    RaceVehicle* vehicle = nullptr;
};

TEST_F(DrivingControlsTest, TheBikeCameraFilmsThePlayerAndTheHudIsWired) {
    BikeCamera* camera = BikeCamera::instance.get();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->target.get(), player);
    EXPECT_TRUE(camera->BikeUI.speedText && camera->BikeUI.GearText && camera->BikeUI.tachometerNeedle &&
                camera->BikeUI.barShiftGUI);
    EXPECT_TRUE(object(kCanvas + "/BikeGauges").activeInHierarchy());
    EXPECT_TRUE(object(kCanvas + "/BikeControls").activeInHierarchy());
    for (const char* tilt : {"TiltControls", "TiltAtvControls", "TiltBikeControls"})
        EXPECT_FALSE(object(kCanvas + "/" + tilt).activeSelf()) << tilt;
    // A dot product above 0.8 means the player lies within about 37 degrees of the camera's
    // viewing direction.
    const Vec3 behind = player->transform().position() - camera->transform().position();
    EXPECT_GT(glm::dot(glm::normalize(behind), camera->transform().forward()), 0.8f);
    EXPECT_TRUE(log->warnings().empty()) << log->warnings().front();
}

TEST_F(DrivingControlsTest, HoldingOnScreenButtonsWithTwoFingersDrivesAndSteers) {
    UiService& ui = engine->service<UiService>();
    // The pointer id identifies the finger. Accelerator and steering use different ids, so both
    // buttons can be held at once.
    ui.pointerDown(1, centreOf(kCanvas + "/BikeControls/Accelerator"));
    stepSeconds(2);
    EXPECT_GT(vehicle->forwardSpeed(), 5) << "held accelerator";
    const float straight = heading();
    ui.pointerDown(2, centreOf(kCanvas + "/BikeControls/Left"));
    stepSeconds(0.3);
    // remainder wraps the difference: from -178 to 177 is 355 raw but -5 wrapped, a left turn.
    EXPECT_LT(std::remainder(heading() - straight, 360.0f), -3) << "a second finger on left turns left";
    ui.pointerUp(2, centreOf(kCanvas + "/BikeControls/Left"));
    // Finger 1 lets go of the accelerator before the same id presses the brake.
    ui.pointerUp(1, centreOf(kCanvas + "/BikeControls/Accelerator"));
    const float released = vehicle->forwardSpeed();
    ui.pointerDown(1, centreOf(kCanvas + "/BikeControls/Brake"));
    stepSeconds(1);
    EXPECT_LT(vehicle->forwardSpeed(), released * 0.6f) << "held brake slows";
}

TEST_F(DrivingControlsTest, TheKeyboardDrivesTheSameOperations) {
    InputService& input = engine->service<InputService>();
    // A queued key stays down until its release is queued, so the throttle is held for the full
    // two seconds.
    input.queueKey("up", true);
    stepSeconds(2);
    EXPECT_GT(vehicle->forwardSpeed(), 5);
    input.queueKey("up", false);
    input.queueKey("down", true);
    // Measured before stepping, so it is the speed at the moment braking begins.
    const float released = vehicle->forwardSpeed();
    stepSeconds(1);
    EXPECT_LT(vehicle->forwardSpeed(), released * 0.6f);
}

TEST_F(DrivingControlsTest, ThePauseButtonPausesThroughTheHudController) {
    ASSERT_TRUE(engine->service<UiService>().press(kCanvas + "/Pause"));
    stepFrames(1);
    // The pause shows as a time scale of zero, one frame after the press.
    EXPECT_EQ(engine->time().timeScale(), 0);
}

// Reruns the set-up with the quad bike; the inherited bike tests are not repeated for this
// fixture.
class QuadBikeControlsTest : public DrivingControlsTest {
protected:
    const char* kind() const override { return vehicle_kind::Atv; }
};

TEST_F(QuadBikeControlsTest, TheQuadBikesButtonsDriveItsCarControllerFilmedByItsOwnCamera) {
    EXPECT_TRUE(object(kCanvas + "/AtvControls").activeInHierarchy());
    EXPECT_FALSE(object(kCanvas + "/BikeControls").activeInHierarchy());
    EXPECT_FALSE(object(kCanvas + "/BikeGauges").activeInHierarchy()) << "the bike gauges belong to the bike camera";
    UiService& ui = engine->service<UiService>();
    // The quad is driven through its own button group, and the speed is read through the same
    // RaceVehicle interface as for the bike.
    ui.pointerDown(1, centreOf(kCanvas + "/AtvControls/Accelerator"));
    stepSeconds(2);
    EXPECT_GT(vehicle->forwardSpeed(), 3) << "held accelerator";
    const Transform& camera = object("Gameplay/AtvCamera").transform();
    const Vec3 behind = player->transform().position() - camera.position();
    EXPECT_GT(glm::dot(glm::normalize(behind), camera.forward()), 0.8f) << "the quad bike's camera follows it";
    EXPECT_TRUE(log->warnings().empty()) << log->warnings().front();
}

}  // namespace
}  // namespace ks::test
