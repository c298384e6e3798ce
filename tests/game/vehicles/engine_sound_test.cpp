/*
 * Runs a motorcycle on the test track and checks that its engine loop's pitch and volume rise when
 * the throttle opens.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/test_track.h"
#include "engine/vehicles/motorcycle_controller.h"
#include "engine/vehicles/vehicle_builder.h"
#include "game/vehicles/vehicle_engine_sound.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

class EngineSoundTest : public EngineFixture {};

TEST_F(EngineSoundTest, TheEngineLoopRisesWithTheRevolutionsAndTheThrottle) {
    TestTrack::build(*engine);
    SceneObject& bike = buildMotorcycle(*engine, Vec3(0, 0.05f, 0));
    auto* controller = bike.getComponent<MotorcycleController>();
    ASSERT_NE(controller, nullptr);
    SceneObject& soundObject = engine->createObject("EngineSound", &bike);
    auto* loop = soundObject.addComponent<AudioSource>();
    // The loop must be listed in the controller's engineSounds before stepping, as the test adds
    // no other link between the source and the bike.
    controller->engineSounds.emplace_back(soundObject);
    bike.addComponent<VehicleEngineSound>();

    // Half a second at rest provides the idle baseline for the later comparisons.
    stepSeconds(0.5);
    const float idlePitch = loop->pitch;
    const float idleVolume = loop->volume;
    controller->throttle = 1;
    stepSeconds(2.0);
    // Confirms that the engine really revved up, without which the pitch comparison would prove
    // little.
    EXPECT_GT(controller->revolutions(), controller->idleRevolutions + 1000);
    EXPECT_GT(loop->pitch, idlePitch + 0.2f) << "pitch follows the revolutions";
    EXPECT_GT(loop->volume, idleVolume) << "volume follows the throttle";
    // Pitch also has a ceiling of 2.
    EXPECT_LE(loop->pitch, 2.0f);
}

}  // namespace
}  // namespace ks::test
