/*
 * Cycles the racing scene's bike camera through its views with two different inputs. Both inputs
 * must advance the same Switch counter, where 0 is the chase view and 1 to 3 select entries of
 * cameraSwitchView.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/scripted_input.h"
#include "engine/ui/press.h"
#include "game/vehicles/bike_camera.h"
#include "tests/game/racing_scene_fixture.h"

namespace ks::test {
namespace {

// The racing scene's bike camera after the intro, cycled by the HUD's CAM button and the C key.
class CameraViewsTest : public RacingSceneFixture {
protected:
    void SetUp() override {
        // A fatal assertion inside openRace leaves only that helper; the macro makes SetUp stop as
        // well.
        ASSERT_NO_FATAL_FAILURE(openRace(vehicle_kind::Bike));
        stepFrames(2);
        camera = BikeCamera::instance.get();
        ASSERT_NE(camera, nullptr);
    }
    BikeCamera* camera = nullptr;
};

TEST_F(CameraViewsTest, CamAndCWalkThroughEveryFixedViewAndBackToTheChaseView) {
    ASSERT_EQ(camera->cameraSwitchView.size(), 3u) << "the bike brings bumper, trackside and high views";
    const struct {
        const char* what;
        void (*next)(Engine&);
    } ways[] = {{"the CAM button", [](Engine& e) { EXPECT_TRUE(pressNamed(e, "BikeControls/CameraView")); }},
                {"the C key", [](Engine& e) { e.service<ScriptedInput>().tapKey("c"); }}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        // The second input starts where the first one ended, so the first must have come full
        // circle.
        ASSERT_EQ(camera->Switch, 0);
        for (int view = 1; view <= 4; ++view) {
            way.next(*engine);
            stepFrames(2);
            // Four presses give 1, 2, 3 and then 4 % 4 = 0. View n stands at list index n - 1, so
            // view 0 has no fixed object to compare with.
            EXPECT_EQ(camera->Switch, view % 4);
            if (view < 4) {
                const SceneObject* fixed = camera->cameraSwitchView[static_cast<size_t>(view - 1)].get();
                ASSERT_NE(fixed, nullptr);
                EXPECT_LT(glm::length(camera->transform().position() - fixed->transform().position()), 0.01f)
                    << "the camera stands at view " << view;
            }
        }
    }
}

}  // namespace
}  // namespace ks::test
