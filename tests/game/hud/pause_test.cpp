/*
 * Checks that the pause and resume button events stop and restart the race clock, the physics and
 * the audio together. Setup opens the HUD first, then adds a race object with the manager and
 * clock, and loads a falling box whose height shows whether physics runs. The test takes both
 * readings, pauses, steps two seconds and compares, then resumes and measures again from the same
 * readings.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_service.h"
#include "engine/core/scene_object.h"
#include "game/foundation/settings_keys.h"
#include "game/race/race_manager.h"
#include "game/race/time_manager.h"
#include "tests/game/hud/hud_fixture.h"

namespace ks::test {
namespace {

// A race in progress: the HUD, a running race clock and a box falling freely.
class PauseTest : public HudFixture {
protected:
    void SetUp() override {
        store().setString(keys::vehicleSelection, vehicle_kind::Bike);
        controller = &openRace();
        SceneObject& race = engine->createObject("Race");
        RaceManager* manager = race.addComponent<RaceManager>();
        clock = race.addComponent<TimeManager>();
        ASSERT_TRUE(engine->scenes().loadDocumentNow(nlohmann::json::parse(R"({"objects": [{"name": "Falling",
            "position": [0, 100, 0], "components": [{"type": "BoxCollider"}, {"type": "RigidBody", "mass": 1}]}]})"),
            "scenes/Falling.json", LoadMode::Additive));
        stepFrames(1);
        manager->stopAllRoutines();  // no intro or countdown here: the race is already running
        manager->start_timer = true;
        // A second of running brings the clock above 0.5 and the box below 99, the two
        // preconditions asserted before the pause.
        stepSeconds(1);
    }
    float height() { return object("Falling").transform().position().y; }

    UIController* controller = nullptr;
    TimeManager* clock = nullptr;
};

TEST_F(PauseTest, PauseFreezesTheRaceClockAndPhysicsAndResumeRestoresBoth) {
    const float clockBefore = clock->game_timer;
    const float heightBefore = height();
    ASSERT_GT(clockBefore, 0.5f);
    // A box that had never begun to fall would also keep its height during the pause, so its
    // motion is proven first.
    ASSERT_LT(heightBefore, 99.0f);

    controller->btnEvents("pause");
    EXPECT_TRUE(engine->service<AudioService>().paused());
    stepSeconds(2);
    EXPECT_FLOAT_EQ(clock->game_timer, clockBefore);
    EXPECT_FLOAT_EQ(height(), heightBefore);
    EXPECT_EQ(shownSlot(), 4);
    EXPECT_FALSE(shown("ObjectReferences/Ads321"));

    controller->btnEvents("resume");
    EXPECT_FALSE(engine->service<AudioService>().paused());
    stepSeconds(1);
    // The clock carries on from its frozen reading. Had the two paused seconds counted, it would
    // stand about 3 s ahead instead of 1, far outside the tolerance of 0.05.
    EXPECT_NEAR(clock->game_timer, clockBefore + 1.0f, 0.05f);
    EXPECT_LT(height(), heightBefore - 1.0f);
    EXPECT_EQ(shownSlot(), 0);
    EXPECT_TRUE(shown("ObjectReferences/Ads321"));
}

}  // namespace
}  // namespace ks::test
