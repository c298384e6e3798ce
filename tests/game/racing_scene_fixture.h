#pragma once
// RacingSceneFixture: the racing scene as it ships, for a vehicle kind and level, with its intro
// handed over as a skip would: the countdown starts a second later and GO comes 4.5 s after that.
#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "game/foundation/settings_keys.h"
#include "game/hud/canvas_on_off.h"
#include "game/race/race_manager.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {

class RacingSceneFixture : public EngineFixture {
protected:
    // Set before opening: the race is a super-hero one.
    bool superRace = false;
    // Opens the race on the grid, the intro skipped (wrap in ASSERT_NO_FATAL_FAILURE).
    void openRace(const char* kind, int level = 0) {
        recreate(testConfig());
        store().setString(keys::vehicleSelection, kind);
        store().setInt(keys::SelectedLevel, level);
        // A returning player: level 0 is an ordinary race once its lesson was seen.
        store().setInt(keys::TutorialDone, 1);
        store().setInt(keys::SuperMode, superRace ? 1 : 0);
        ASSERT_TRUE(engine->scenes().loadSceneNow("Gameplay"));
        stepFrames(1);
        ASSERT_TRUE(CanvasOn_OFF::instance) << "the raced circuit's intro runs";
        CanvasOn_OFF::instance->On_Convas();
    }
    // Opens the race and rides on past GO.
    void openReleasedRace(const char* kind, int level = 0) {
        openRace(kind, level);
        stepSeconds(6);
        ASSERT_TRUE(RaceManager::Instance && RaceManager::Instance->start_timer) << "released";
    }
};

}  // namespace ks::test
