// The viewer's orbit camera under the pointer.
#include <cmath>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "game/vehicles/kit/camera_control.h"
#include "game/vehicles/kit/input_output.h"
#include "tests/game/kit/kit_fixture.h"

namespace ks::test {
namespace {

class KitCameraTest : public EngineFixture {
protected:
    // Two frames run after loading so that the components have started before a test reads the
    // camera or sends it input.
    void SetUp() override {
        loadScene(R"({"objects": [
            {"name": "Input", "components": [{"type": "InputOutput"}]},
            {"name": "Target", "position": [0, 1, 0]},
            {"name": "MainCamera", "tag": "MainCamera", "components": [
                {"type": "CameraControl", "target": "Target", "distance": 6, "x": 0, "y": 20},
                {"type": "Camera"}]}]})");
        stepFrames(2);
    }
    InputService& input() { return engine->service<InputService>(); }
    kit::CameraControl& camera() { return *object("MainCamera").getComponent<kit::CameraControl>(); }
    // Holds the button and moves the pointer by `by` over one frame.
    void drag(Vec2 by) {
        // The input queue takes absolute positions, so the running position is kept here and
        // carries over from one drag to the next.
        pointer += by;
        input().queueMouseMove(pointer);
        stepFrames(1);
    }
    Vec2 pointer{640, 360};
};

TEST_F(KitCameraTest, DraggingTheMouseOrbitsAroundTheTargetAtItsDistance) {
    // The pointer is placed and the button pressed a frame before the yaw is read, so a jump from
    // wherever the pointer was is not counted as part of the drag.
    input().queueMouseMove(pointer);
    input().queueMouseButton(0, true);
    stepFrames(1);
    const float yaw = camera().x;
    for (int k = 0; k < 10; ++k) drag({20, 0});
    EXPECT_GT(camera().x, yaw + 5);
    // The target stands at (0, 1, 0), so this is the vector from target to camera. Its length must
    // stay at the configured 6 however far the orbit has turned.
    const Vec3 offset = object("MainCamera").transform().position() - Vec3(0, 1, 0);
    EXPECT_NEAR(glm::length(offset), 6, 0.01f);
}

// With time stopped a frame lasts zero seconds. A pointer speed found by dividing by that would be
// infinite or not a number, and once stored in an angle it would spoil each later frame.
TEST_F(KitCameraTest, AFrameWithoutTimeLeavesTheOrbitUsable) {
    input().queueMouseMove(pointer);
    input().queueMouseButton(0, true);
    stepFrames(1);
    drag({10, 5});
    // Paused: the frame has no time, but the pointer still moved.
    engine->time().setTimeScale(0);
    drag({40, 30});
    engine->time().setTimeScale(1);
    // One ordinary frame without pointer movement follows, so that a bad value kept from the
    // paused frame would reach the angles and the position.
    drag({0, 0});
    EXPECT_TRUE(std::isfinite(camera().x));
    EXPECT_TRUE(std::isfinite(camera().y));
    EXPECT_TRUE(allFinite(object("MainCamera").transform().position()));
    // And it still follows the pointer afterwards.
    const float yaw = camera().x;
    for (int k = 0; k < 10; ++k) drag({20, 0});
    EXPECT_GT(camera().x, yaw + 5);
    EXPECT_TRUE(allFinite(object("MainCamera").transform().position()));
}

TEST_F(KitCameraTest, PitchStaysWithinItsLimits) {
    input().queueMouseMove(pointer);
    input().queueMouseButton(0, true);
    stepFrames(1);
    // This moves the pointer 60 x 40 = 2400 pixels one way. The second loop goes 4800 back, ending
    // 2400 beyond the start, so the pitch is pushed hard in both directions.
    for (int k = 0; k < 60; ++k) drag({0, 40});
    EXPECT_LE(camera().y, camera().yMax);
    for (int k = 0; k < 120; ++k) drag({0, -40});
    EXPECT_GE(camera().y, camera().yMin);
}

TEST_F(KitCameraTest, FollowModeSitsBehindAndAboveTheTarget) {
    camera().isFollow = true;
    object("Target").transform().setRotation(angleAxis(90, kUp));  // facing +X
    // The camera gets 240 frames to swing round. The target faces +X from x = 0, so behind it
    // means a negative x, and above it means a y over the target's own 1.
    stepFrames(240);
    const Vec3 at = object("MainCamera").transform().position();
    EXPECT_LT(at.x, -3.f) << "not behind the target";
    EXPECT_GT(at.y, 1.5f) << "not above the target";
}

}  // namespace
}  // namespace ks::test
