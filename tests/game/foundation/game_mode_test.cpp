/*
 * Pins down how the stored integer flags become one game mode, when a race counts as a knockout,
 * and how the settings keys are spelled. The mode tests feed rows of flags to the decoder, either
 * directly or through a settings store, and compare the mode that comes out. The key tests compare
 * finished strings with literals, so a change to a constant or to the way an index is appended
 * shows up here.
 */
#include "game/foundation/game_mode.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>

#include "engine/core/store/settings_store.h"
#include "game/foundation/settings_keys.h"

namespace ks {
namespace {

TEST(GameModeTest, FlagsDecodeByTheOrderedRules) {
    struct Case {
        int stunt, free, super, multiplayer;
        GameMode expected;
    };
    // Stunt, Super and Classic need multiplayer to be exactly 0, and Multiplayer needs it to be
    // exactly 1 with the other flags clear. Whatever fits no rule ends as FreeRide: in {0, 0, 0,
    // 2} the 2 is neither 0 nor 1, so neither Classic nor Multiplayer applies. A stray 2 in the
    // stunt flag alone only counts as unset, which leaves Classic.
    const Case cases[] = {
        {0, 0, 0, 0, GameMode::Classic},      // a fresh install
        {1, 0, 0, 0, GameMode::Stunt},
        {0, 1, 0, 0, GameMode::FreeRide},
        {0, 0, 1, 0, GameMode::Super},
        {0, 0, 0, 1, GameMode::Multiplayer},
        {1, 0, 0, 1, GameMode::FreeRide},     // stunt with multiplayer is not stunt
        {1, 1, 1, 0, GameMode::Stunt},        // stunt is tested first
        {0, 1, 1, 0, GameMode::FreeRide},
        {0, 0, 1, 1, GameMode::FreeRide},     // multiplayer needs super = 0, not just != 1
        {0, 1, 0, 1, GameMode::FreeRide},
        {2, 0, 0, 0, GameMode::Classic},      // only exactly 1 counts as set
        {0, 2, 2, 0, GameMode::Classic},
        {0, 0, 2, 1, GameMode::FreeRide},
        {0, 0, 0, 2, GameMode::FreeRide},
        {1, 0, 0, -1, GameMode::FreeRide},
        {-1, -1, -1, 0, GameMode::Classic},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeGameMode(c.stunt, c.free, c.super, c.multiplayer), c.expected)
            << c.stunt << c.free << c.super << c.multiplayer << " gave "
            << gameModeName(decodeGameMode(c.stunt, c.free, c.super, c.multiplayer));
}

TEST(GameModeTest, StoreFlagsReadWithDefaultZero) {
    // One store is used throughout, so each step builds on the last: stunt alone, then stunt with
    // multiplayer, then multiplayer alone once the stunt key is deleted and reads as 0.
    SettingsStore store;
    EXPECT_EQ(decodeGameMode(store), GameMode::Classic);
    store.setInt(keys::StuntMode, 1);
    EXPECT_EQ(decodeGameMode(store), GameMode::Stunt);
    store.setInt(keys::MultiplayerMode, 1);
    EXPECT_EQ(decodeGameMode(store), GameMode::FreeRide);
    store.deleteKey(keys::StuntMode);
    EXPECT_EQ(decodeGameMode(store), GameMode::Multiplayer);
    // The string takes the place of the integer under the same key, so the flag falls back to its
    // default 0.
    store.setString(keys::MultiplayerMode, "1");  // a string is no integer flag
    EXPECT_EQ(decodeGameMode(store), GameMode::Classic);
    store.setInt(keys::AdvetureMode, 1);  // adventure does not take part
    EXPECT_EQ(decodeGameMode(store), GameMode::Classic);
}

// Knockout is a variant of the ranked races only: a "currentMode" 2 left behind by an earlier
// knockout race must not turn a stunt level, a ride or a one-opponent race into one.
TEST(GameModeTest, KnockoutIsAVariantOfTheRankedRacesOnly) {
    struct Case {
        int stunt, free, super, multiplayer, currentMode;
        GameMode mode;
        bool knockout;
    };
    // Knockout needs currentMode to be exactly 2 and the decoded mode to be Classic or Super. The
    // last row shows that the decoded mode counts and not the raw flags: stunt 2 and super -1 are
    // both unset, so the mode is Classic and the 2 makes it a knockout.
    const Case cases[] = {
        {0, 0, 0, 0, 2, GameMode::Classic, true},
        {0, 0, 1, 0, 2, GameMode::Super, true},
        {0, 0, 0, 0, 1, GameMode::Classic, false},
        {0, 0, 0, 0, 0, GameMode::Classic, false},
        {0, 0, 0, 0, -1, GameMode::Classic, false},
        {0, 0, 0, 0, 3, GameMode::Classic, false},
        {1, 0, 0, 0, 2, GameMode::Stunt, false},
        {0, 1, 0, 0, 2, GameMode::FreeRide, false},
        {0, 0, 0, 1, 2, GameMode::Multiplayer, false},
        {0, 0, 0, 2, 2, GameMode::FreeRide, false},
        {2, 0, -1, 0, 2, GameMode::Classic, true},
    };
    for (const auto& c : cases) {
        // A new store for each row keeps one row's flags out of the next.
        SettingsStore store;
        store.setInt(keys::StuntMode, c.stunt);
        store.setInt(keys::FreeMode, c.free);
        store.setInt(keys::SuperMode, c.super);
        store.setInt(keys::MultiplayerMode, c.multiplayer);
        store.setInt(keys::currentMode, c.currentMode);
        const SceneMode decoded = decodeSceneMode(store);
        const std::string row = std::to_string(c.stunt) + "," + std::to_string(c.free) + "," +
                                std::to_string(c.super) + "," + std::to_string(c.multiplayer) + " currentMode " +
                                std::to_string(c.currentMode);
        EXPECT_EQ(decoded.mode, c.mode) << row << " gave " << gameModeName(decoded.mode);
        EXPECT_EQ(decoded.knockout, c.knockout) << row;
    }
}

TEST(GameModeTest, EveryModeHasADistinctName) {
    const GameMode modes[] = {GameMode::Stunt, GameMode::Classic, GameMode::Super, GameMode::Multiplayer,
                              GameMode::FreeRide};
    // Held as std::string so that the set compares text; a set of raw pointers could count two
    // equal names as different.
    std::set<std::string> names;
    for (GameMode mode : modes) names.insert(gameModeName(mode));
    EXPECT_EQ(names.size(), std::size(modes));
    EXPECT_STREQ(gameModeName(GameMode::FreeRide), "FreeRide");
}

// The key strings are the save format: a renamed constant would silently orphan players' data.
TEST(SettingsKeysTest, IndexedFamiliesAppendTheDecimalIndex) {
    struct Case {
        std::string key;
        const char* expected;
    };
    // The index is added as plain decimal with no padding or separator, so 12 gives two digits and
    // 0 is still written. In the ATV upgrade keys the ATV part comes before the number:
    // EngineATV3, beside Engine3 for the same index.
    const Case cases[] = {
        {keys::unlockBike(3), "unlockBike3"},
        {keys::Super_unlockBike(0), "Super_unlockBike0"},
        {keys::unlockATVQuadBike(12), "unlockATVQuadBike12"},
        {keys::Super_unlockATVQuadBike(4), "Super_unlockATVQuadBike4"},
        {keys::Engine(3), "Engine3"},
        {keys::Tyre(1), "Tyre1"},
        {keys::Brake(2), "Brake2"},
        {keys::EngineATV(3), "EngineATV3"},
        {keys::TyreATV(0), "TyreATV0"},
        {keys::BrakeATV(5), "BrakeATV5"},
        {keys::SimpleBiker(2), "SimpleBiker2"},
        {keys::SuperHeros(1), "SuperHeros1"},
        {keys::StaminaSimpleBiker(0), "StaminaSimpleBiker0"},
        {keys::HealthSimpleBiker(1), "HealthSimpleBiker1"},
        {keys::SkillsSimpleBiker(2), "SkillsSimpleBiker2"},
        {keys::StaminaSuperBiker(3), "StaminaSuperBiker3"},
        {keys::HealthSuperBiker(4), "HealthSuperBiker4"},
        {keys::SkillsSuperBiker(5), "SkillsSuperBiker5"},
        {keys::PosLevel(0), "PosLevel0"},
        {keys::PosLevel(29), "PosLevel29"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.key, c.expected);
}

TEST(SettingsKeysTest, NamesKeepTheirSpellingAndCase) {
    struct Case {
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {keys::AdvetureMode, "AdvetureMode"},
        {keys::Opponenet_Name_Index, "Opponenet_Name_Index"},
        {keys::vehicleSelection, "vehicleSelection"},
        {keys::Super_mode1Level, "Super_mode1Level"},
        {keys::atv_Super_mode1Level, "atv_Super_mode1Level"},
        {keys::GameRewardS, "GameRewardS"},
        {keys::ISGamePlayTriggerAds, "ISGamePlayTriggerAds"},
        {keys::FFFF, "FFFF"},
        {keys::ScreenResolutionCounter, "ScreenResolutionCounter"},
        {vehicle_kind::Bike, "Bike"},
        {vehicle_kind::Atv, "Atv"},
    };
    // EXPECT_STREQ compares the characters, case included; EXPECT_EQ on two char pointers would
    // compare their addresses.
    for (const auto& c : cases) EXPECT_STREQ(c.key, c.expected);
}

}  // namespace
}  // namespace ks
