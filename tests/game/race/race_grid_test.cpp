/*
 * Checks the first moments of a race in the full scene: nitro held during the countdown costs
 * nothing before GO, and the player's grid slot reads as first place. SetUp opens a bike race
 * through the base fixture and keeps the spawned player. The tests then step time by fixed
 * amounts, so each expected value belongs to one moment of the start sequence.
 */
#include <gtest/gtest.h>

#include "engine/input/scripted_input.h"
#include "engine/vehicles/motorcycle_controller.h"
#include "game/hud/hud_text.h"
#include "game/hud/ui_manager.h"
#include "game/race/players_spawn_manager.h"
#include "game/race/race_hud.h"
#include "tests/game/racing_scene_fixture.h"

namespace ks::test {
namespace {

// The racing scene as it ships, from the skipped intro to the start.
class RaceGridTest : public RacingSceneFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openRace(vehicle_kind::Bike));
        player = PlayersSpawnManager::instance->player.get();
        ASSERT_NE(player, nullptr);
    }
    SceneObject* player = nullptr;
};

TEST_F(RaceGridTest, NitroHeldThroughTheCountdownLeavesTheReserveFullAtGo) {
    auto* bike = player->getComponent<MotorcycleController>();
    ASSERT_NE(bike, nullptr);
    engine->service<ScriptedInput>().pressKey("n");
    // This stops at 5.4 s, just before the release at about 5.5 s. The 0.2 s step further down
    // reaches 5.6 s, just after it.
    stepSeconds(1.0 + 4.4);
    ASSERT_FALSE(RaceManager::Instance->start_timer) << "still counting down";
    EXPECT_TRUE(bike->nitro) << "the press was taken";
    EXPECT_FLOAT_EQ(bike->nitroReserve, 100.0f);
    stepSeconds(0.2);
    ASSERT_TRUE(RaceManager::Instance->start_timer);
    // The bike may already have burned nitro for about a tenth of a second, hence 95 and not
    // exactly 100.
    EXPECT_GT(bike->nitroReserve, 95.0f) << "full at GO";
    stepSeconds(1);
    EXPECT_LT(bike->nitroReserve, 95.0f) << "and it burns once the race runs";
}

TEST_F(RaceGridTest, ThePlayerOnTheFrontSlotReadsFirstOnTheGrid) {
    stepSeconds(1.5);  // the ranking builds its lists a second after the start
    const UIManager* ui = raceHudReferences(*engine);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(hudText(ui->position_text.get()), "1/4");
    EXPECT_EQ(hudText(ui->lap_text.get()), "1/1");
}

}  // namespace
}  // namespace ks::test
