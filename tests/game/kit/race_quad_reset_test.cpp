// The race's quad-bike reset button asks the quad's own VehicleResset, which puts it back where
// it last stood upright.
#include "game/race/players_spawn_manager.h"
#include "game/vehicles/kit/vehicle_resset.h"
#include "tests/game/racing_scene_fixture.h"

namespace ks::test {
namespace {

class RaceQuadResetTest : public RacingSceneFixture {};

TEST_F(RaceQuadResetTest, TheResetButtonPutsATippedQuadBikeBackWhereItLastStood) {
    ASSERT_NO_FATAL_FAILURE(openReleasedRace("Atv"));
    PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get();
    ASSERT_NE(spawn, nullptr);
    SceneObject* quad = spawn->player.get();
    ASSERT_NE(quad, nullptr);
    ASSERT_NE(quad->getComponent<kit::VehicleResset>(), nullptr) << "the race's quad bike has no VehicleResset";
    const Vec3 stood = quad->transform().position();
    // Knocked over and thrown a few metres aside.
    quad->transform().setPositionAndRotation(stood + Vec3(6, 0.8f, 0), quad->transform().rotation() * angleAxis(90, kForward));
    stepFrames(2);
    spawn->resetATVQuadBike();
    stepSeconds(2);
    const Vec3 at = quad->transform().position();
    EXPECT_GT(glm::dot(quad->transform().up(), kUp), 0.9f);
    EXPECT_LT(glm::length(Vec2(at.x, at.z) - Vec2(stood.x, stood.z)), 2.5f) << "not back where it stood";
}

}  // namespace
}  // namespace ks::test
