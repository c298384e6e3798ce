#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/render/directional_light.h"
#include "engine/render/mesh_renderer.h"
#include "game/vehicles/surface/my_pern_anima.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

constexpr const char* kDecorations = R"({"objects": [
  {"name": "Lamp", "components": [{"type": "DirectionalLight", "intensity": 0},
                                  {"type": "MyPernAnima", "lighttoanima": "Lamp", "rangetogo": 2}]},
  {"name": "Stand", "components": [{"type": "MeshRendererShadowDelaer"}], "children": [
    {"name": "Bike", "components": [{"type": "ProceduralMesh", "shape": "Box"}, {"type": "MeshRenderer"}]},
    {"name": "Hidden", "active": false, "components": [{"type": "ProceduralMesh", "shape": "Box"}, {"type": "MeshRenderer"}]}]}]})";

TEST_F(EngineFixture, APulsingLightSwingsBetweenItsTwoLevelsAndShowroomShadowsStopAfterThreeSeconds) {
    loadScene(kDecorations);
    auto* light = object("Lamp").getComponent<DirectionalLight>();
    auto* pulse = object("Lamp").getComponent<MyPernAnima>();
    // Each swing lasts 2 s (the speed grows by half the frame time up to 1); the target swaps
    // from 0 to `rangetogo`, then to 0.5, then back to `rangetogo`.
    stepSeconds(2.05);
    EXPECT_FLOAT_EQ(pulse->currentrange, 2.0f);
    EXPECT_TRUE(object("Stand/Bike").getComponent<MeshRenderer>()->castShadows) << "still casting before 3 s";
    stepSeconds(1.9);
    EXPECT_NEAR(light->intensity, 2.0f, 0.05f) << "the light has reached the far level";
    stepSeconds(0.2);
    EXPECT_FLOAT_EQ(pulse->currentrange, 0.5f);
    stepSeconds(1.9);
    EXPECT_NEAR(light->intensity, 0.5f, 0.05f);

    // The showroom has been on screen for over 3 s now: no renderer under the stand casts shadows.
    EXPECT_FALSE(object("Stand/Bike").getComponent<MeshRenderer>()->castShadows);
    EXPECT_FALSE(object("Stand/Hidden").getComponent<MeshRenderer>()->castShadows) << "hidden ones too";
}

}  // namespace
}  // namespace ks::test
