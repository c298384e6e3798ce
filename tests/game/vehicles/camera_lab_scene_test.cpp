#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "engine/render/camera.h"
#include "game/vehicles/cameras/camera_lab_driver.h"
#include "game/vehicles/minimap/mini_map_widget.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

using CameraLabSceneTest = EngineFixture;

// The lab scene is how the cameras are looked at by eye; it must load and film its bike.
TEST_F(CameraLabSceneTest, LoadsAndFilmsTheStandInBikeWithAMinimapOfAllThree) {
    ASSERT_TRUE(engine->scenes().loadSceneNow("CameraLab"));
    stepSeconds(4);
    EXPECT_TRUE(log->warnings().empty()) << log->warnings().front();
    auto* bike = object("Bike").getComponent<CameraLabDriver>();
    const Transform& camera = object("MainCamera").transform();
    const Vec3 behind = object("Bike").transform().position() - camera.position();
    EXPECT_GT(glm::dot(glm::normalize(behind), camera.forward()), 0.8f);
    EXPECT_NE(bike->Angle, 20);  // CheckingBikeAngle has been at work
    EXPECT_NEAR(object("MainCamera").getComponent<Camera>()->fieldOfView, 56, 1e-3);
    auto* map = object("MiniMap").getComponent<MiniMapWidget>();
    EXPECT_TRUE(map->iconOf(object("Bike")));
    EXPECT_TRUE(map->iconOf(object("Opponents/Rival A")));
    EXPECT_TRUE(map->iconOf(object("Opponents/Rival B")));
}

}  // namespace
}  // namespace ks::test
