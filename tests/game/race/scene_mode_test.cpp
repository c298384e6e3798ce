#include <gtest/gtest.h>

#include <string>

#include "game/foundation/game_mode.h"
#include "game/foundation/settings_keys.h"
#include "game/hud/hud_rules.h"
#include "game/race/players_spawn_manager.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

// Parts of a gameplay scene that act on the mode, with nothing to set up: the spawn manager shows
// the free-ride map panel and keeps the shared scenery only in stunt, the free-ride holder shows
// its map, and the racing minimap's follower retires in free ride.
const char* kScene = R"({"objects": [
  {"name": "Root", "components": [
     {"type": "PlayersSpawnManager", "miniMapParent": "MapPanel", "MainEnvironment": "Scenery"}]},
  {"name": "MapPanel"}, {"name": "Scenery"}, {"name": "FreeMap"},
  {"name": "FreeRide", "components": [{"type": "FreeRideSpawnPoints", "FreeModeEnvironment": "FreeMap"}]},
  {"name": "RacingMapFollower", "components": [{"type": "MiniMapFollowScript"}]}
]})";

struct Flags {
    int stunt, free, super, multiplayer, currentMode;
};

void write(SettingsStore& store, const Flags& flags) {
    store.setInt(keys::StuntMode, flags.stunt);
    store.setInt(keys::FreeMode, flags.free);
    store.setInt(keys::SuperMode, flags.super);
    store.setInt(keys::MultiplayerMode, flags.multiplayer);
    store.setInt(keys::currentMode, flags.currentMode);
}

std::string label(const Flags& f) {
    return "flags " + std::to_string(f.stunt) + "," + std::to_string(f.free) + "," + std::to_string(f.super) + "," +
           std::to_string(f.multiplayer) + " currentMode " + std::to_string(f.currentMode);
}

class SceneModeTest : public EngineFixture {
protected:
    void open(const Flags& flags) {
        write(store(), flags);
        loadScene(kScene);
        stepFrames(1);
    }
    bool shown(const char* path) { return object(path).activeSelf(); }
};

// Every part of the scene answers from the one decoded mode, whatever values the flags hold; a
// part that read "MultiplayerMode" != 0 where another read == 1 disagreed on a 2 or a -1.
TEST_F(SceneModeTest, EveryPartOfTheSceneActsOnTheSameDecodedMode) {
    store().setString(keys::vehicleSelection, vehicle_kind::Bike);
    struct Case {
        Flags flags;
        GameMode mode;
        bool knockout;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0}, GameMode::Classic, false},    {{0, 0, 0, 0, 2}, GameMode::Classic, true},
        {{0, 0, 1, 0, 2}, GameMode::Super, true},       {{1, 0, 0, 0, 0}, GameMode::Stunt, false},
        {{0, 1, 0, 0, 0}, GameMode::FreeRide, false},   {{0, 0, 0, 1, 0}, GameMode::Multiplayer, false},
        {{0, 0, 0, 2, 0}, GameMode::FreeRide, false},   {{0, 0, 0, -1, 0}, GameMode::FreeRide, false},
        {{0, 0, 1, 2, 2}, GameMode::FreeRide, false},   {{1, 0, 0, 1, 2}, GameMode::FreeRide, false},
        {{1, 0, 0, -1, 0}, GameMode::FreeRide, false},  {{2, 2, 2, 0, 2}, GameMode::Classic, true},
        {{-1, -1, -1, 0, 0}, GameMode::Classic, false}, {{0, 0, -1, 1, 0}, GameMode::FreeRide, false},
    };
    for (const Case& c : cases) {
        open(c.flags);
        const std::string row = label(c.flags);
        const bool ranked = c.mode == GameMode::Classic || c.mode == GameMode::Super;
        EXPECT_EQ(sceneMode(*engine).mode, c.mode) << row;
        EXPECT_EQ(sceneMode(*engine).knockout, c.knockout) << row;
        EXPECT_EQ(object("Root").getComponent<PlayersSpawnManager>()->mode(), c.mode) << row;
        EXPECT_EQ(shown("MapPanel"), c.mode == GameMode::FreeRide) << row;
        EXPECT_EQ(shown("Scenery"), c.mode == GameMode::Stunt) << row;
        EXPECT_EQ(shown("FreeMap"), c.mode == GameMode::FreeRide) << row;
        EXPECT_EQ(shown("RacingMapFollower"), c.mode != GameMode::FreeRide) << row;
        EXPECT_EQ(careerCounterKey(store(), sceneMode(*engine).mode) != nullptr, ranked) << row;
    }
}

// Buttons rewrite the flags on their way out of a scene ("home" clears "MultiplayerMode", the
// stunt result sets "StuntMode"): the scene keeps the mode it was built in until the next one.
TEST_F(SceneModeTest, TheModeHoldsForTheSceneAndIsDecodedAfreshInTheNext) {
    open({0, 0, 0, 1, 0});
    ASSERT_EQ(sceneMode(*engine).mode, GameMode::Multiplayer);
    write(store(), {1, 0, 0, 0, 0});
    stepFrames(1);
    EXPECT_EQ(sceneMode(*engine).mode, GameMode::Multiplayer);
    EXPECT_EQ(careerCounterKey(store(), sceneMode(*engine).mode), nullptr);

    loadScene(kScene);
    stepFrames(1);
    EXPECT_EQ(sceneMode(*engine).mode, GameMode::Stunt);
    EXPECT_TRUE(shown("Scenery"));
}

}  // namespace
}  // namespace ks::test
