/*
 * Checks a mouse-driven look camera, first by calling look() directly and then through queued
 * input, and a script that spins an object at a constant rate.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "game/vehicles/cameras/look_camera.h"
#include "game/vehicles/cameras/rotation_script.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

using LookCameraTest = EngineFixture;

TEST_F(LookCameraTest, MouseTurnsHeadingAndPitchWithThePitchHeldShortOfStraightUp) {
    SceneObject& camera = engine->createObject("DevCamera");
    auto* look = camera.addComponent<LookCamera>();
    look->look(2, 1);  // 10 degrees right, 5 up
    Vec3 euler = camera.transform().localEulerAngles();
    EXPECT_NEAR(euler.y, 10, 1e-3);
    // Looking up is a negative x rotation, which Euler angles may report as 355, so it is wrapped
    // before comparing.
    EXPECT_NEAR(wrapAngle180(euler.x), -5, 1e-3);
    // At 5 degrees per unit this asks for 500 degrees more, and the pitch stops at 89.5 instead of
    // flipping over.
    look->look(0, 100);
    EXPECT_FLOAT_EQ(look->rotY, 89.5f);
    look->look(0, -1000);
    EXPECT_FLOAT_EQ(look->rotY, -89.5f);
}

TEST_F(LookCameraTest, TurnsOnlyWhileTheRightButtonIsHeldAndULiftsIt) {
    SceneObject& camera = engine->createObject("DevCamera");
    camera.addComponent<LookCamera>();
    InputService& input = engine->service<InputService>();
    const auto moveMouse = [&input](int dx) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.xrel = dx;
        input.handleEvent(event);
    };
    // Moved without the button held, so nothing may turn. The later reading of 20 also shows that
    // these 40 pixels were not saved up.
    moveMouse(40);
    stepFrames(1);
    EXPECT_EQ(camera.transform().localRotation(), Quat(1, 0, 0, 0));
    // Button 1 is the right button in this input service.
    input.queueMouseButton(1, true);
    moveMouse(40);
    stepFrames(1);
    EXPECT_NEAR(camera.transform().localEulerAngles().y, 20, 1e-3);  // 40 px = 4 axis units x 5
    input.queueKey("u", true);
    stepFrames(1);
    EXPECT_EQ(camera.transform().localPosition(), Vec3(0, 3500, 0));
}

TEST_F(LookCameraTest, RotationScriptSpinsAboutItsUpAxis) {
    SceneObject& turntable = engine->createObject("Turntable");
    turntable.addComponent<RotationScript>()->speed = 45;
    // 45 degrees per second for 2 seconds gives 90.
    stepSeconds(2);
    EXPECT_NEAR(turntable.transform().localEulerAngles().y, 90, 0.5);
}

}  // namespace
}  // namespace ks::test
