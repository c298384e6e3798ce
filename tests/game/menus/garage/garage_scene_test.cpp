// The garage scenes as the player meets them: browsing, buying, where "play" leads for every
// mode, the roulette of the race against one opponent, and purchases that survive a kill.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/content.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/game_mode.h"
#include "game/foundation/settings_keys.h"
#include "game/menus/garage/multiplayer_selection.h"
#include "game/menus/garage/vehicle_selection.h"
#include "tests/game/menus/menu_fixture.h"

namespace ks::test {
namespace {

// Drives the garage scenes mostly as a player would, by pressing buttons and keys, and judges the
// outcome from the settings store, the current scene and the text on screen. The store is the
// shared state: a test writes the mode flags, vehicle kind, coins and unlocks first and then opens
// the scene, which shows what they call for. Tests that loop over cases with different stored
// state call recreate before each one, so nothing carries over. One test uses no scene and checks
// the decoding of the mode flags alone, and the last one kills a child process to see what reached
// the disk.
constexpr const char* kPlay = "Canvas/Vehicles/Play";
constexpr const char* kBuy = "Canvas/Vehicles/Buy";
constexpr const char* kNext = "Canvas/Vehicles/Next";
// The second simple motorcycle's price in the scene.
constexpr int kSecondBikePrice = 4000;

class GarageTest : public MenuFixture {
protected:
    // Writes all five flags on every call, so none keeps a value from before. The order of the
    // arguments is the same as in decodeGaragePlay.
    void modeFlags(int stunt, int free, int adventure, int super, int multiplayer) {
        store().setInt(keys::StuntMode, stunt);
        store().setInt(keys::FreeMode, free);
        store().setInt(keys::AdvetureMode, adventure);
        store().setInt(keys::SuperMode, super);
        store().setInt(keys::MultiplayerMode, multiplayer);
    }
    // Looked up on each call instead of being kept, since tests rebuild the engine and open scenes
    // between uses. It dereferences the result, so a garage scene must be open.
    VehicleSelection& garage() { return *engine->findComponent<VehicleSelection>(true); }
    int coins() { return store().getInt(keys::GameRewardS); }
};

TEST_F(GarageTest, PlayGoesOnWhereEachModeContinues) {
    struct Case {
        const char* what;
        int stunt, free, adventure, super, multiplayer;
        const char* garageScene;
        const char* target;  // "" = a mode still to come: the notice; "roulette" = the rival draw
        // The key that play must write: the super heroes' garage stores its choice apart from the
        // simple one.
        const char* vehicleKey;
        // Whether the button to the variants is on show; among these modes only the classic one
        // has it.
        bool variants;
    };
    // Classic is the row with no flag set; each of the others sets exactly one.
    const Case cases[] = {
        {"classic", 0, 0, 0, 0, 0, "VehicleSelection", "LevelSelection", keys::currentPlayer, true},
        {"stunt", 1, 0, 0, 0, 0, "VehicleSelection", "LevelSelection_StuntMode", keys::currentPlayer, false},
        {"free ride", 0, 1, 0, 0, 0, "VehicleSelection", "Gameplay", keys::currentPlayer, false},
        {"adventure", 0, 0, 1, 0, 0, "VehicleSelection", "LevelSelection_AdventureMode 1", keys::currentPlayer, false},
        {"super heroes", 0, 0, 0, 1, 0, "Super VehicleSelection", "LevelSelection", keys::Super_currentPlayer, false},
        {"one rival", 0, 0, 0, 0, 1, "VehicleSelection", "roulette", keys::currentPlayer, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        recreate(testConfig());
        store().setString(keys::vehicleSelection, "Atv");
        modeFlags(c.stunt, c.free, c.adventure, c.super, c.multiplayer);
        // Vehicle 2 is unlocked in both rosters, so play can be pressed on it whichever garage the
        // row opens.
        store().setInt(keys::unlockATVQuadBike(2), 1);
        store().setInt(keys::Super_unlockATVQuadBike(2), 1);
        open(c.garageScene);
        EXPECT_EQ(shown("Canvas/Vehicles/Variants"), c.variants);
        press(kNext);
        press(kNext);
        // Index 2 differs from the 0 an unset key would most likely give, so finding it stored
        // later shows that play wrote it.
        ASSERT_EQ(garage().current_player, 2);
        press(kPlay);
        EXPECT_EQ(store().getInt(c.vehicleKey), 2) << "play stores the shown vehicle";
        const std::string target = c.target;
        // The expected outcome follows from the row and from the content: a named scene must open
        // if the content has it, and otherwise the notice must appear. A row for a mode still to
        // come therefore stays valid once its scene is added.
        if (target == "roulette") {
            EXPECT_EQ(scene(), "VehicleSelection");
            EXPECT_TRUE(shown("Canvas/Roulette"));
        } else if (target == "Gameplay") {
            EXPECT_EQ(scene(), "LoadingScreen") << "free ride starts through the loading scene";
            EXPECT_EQ(store().getString(keys::NextSceneName), "Gameplay");
        } else if (!target.empty() && engine->content().sceneByName(target)) {
            EXPECT_EQ(scene(), target);
        } else {
            EXPECT_EQ(scene(), c.garageScene);
            EXPECT_TRUE(shown("Canvas/Coming")) << "a press on a mode still to come answers";
            press("Canvas/Coming/Close");
            EXPECT_FALSE(shown("Canvas/Coming"));
        }
    }
}

TEST(GaragePlayTest, EachModeNeedsItsFlagAlone) {
    struct Case {
        int stunt, free, adventure, super, multiplayer;
        GaragePlay play;
    };
    // No flag at all means classic. Two flags together give None, and so does a flag of 2, so a
    // flag counts only when it is exactly 1.
    const Case cases[] = {
        {0, 0, 0, 0, 0, GaragePlay::Classic},     {1, 0, 0, 0, 0, GaragePlay::Stunt},
        {0, 1, 0, 0, 0, GaragePlay::FreeRide},    {0, 0, 1, 0, 0, GaragePlay::Adventure},
        {0, 0, 0, 1, 0, GaragePlay::Super},       {0, 0, 0, 0, 1, GaragePlay::Multiplayer},
        {1, 0, 0, 0, 1, GaragePlay::None},        {0, 1, 1, 0, 0, GaragePlay::None},
        {0, 0, 0, 2, 0, GaragePlay::None},
    };
    // A failure prints the five flags run together, for example 10001 for stunt with multiplayer.
    for (const Case& c : cases)
        EXPECT_EQ(decodeGaragePlay(c.stunt, c.free, c.adventure, c.super, c.multiplayer), c.play)
            << c.stunt << c.free << c.adventure << c.super << c.multiplayer;
}

TEST_F(GarageTest, BackTheVariantsAndEscLeaveTheScreen) {
    // Each button is tried from a freshly opened garage, because the first press has already left
    // the scene.
    for (auto [button, target] : {std::pair{"Canvas/Vehicles/Back", "GameModeSelection"},
                                  std::pair{"Canvas/Vehicles/Variants", "ModeSelection"}}) {
        open("VehicleSelection");
        press(button);
        EXPECT_EQ(scene(), target);
    }
    open("Super VehicleSelection");
    // The press helper takes key names as well as button paths.
    press("escape");
    stepFrames(1);
    EXPECT_EQ(scene(), "GameModeSelection") << "Esc goes back too";
}

TEST_F(GarageTest, EachRosterShowsItsOwnVehiclesAndRiders) {
    struct Case {
        const char* scene;
        const char* kind;
        size_t vehicles, riders;
    };
    for (const Case& c : {Case{"VehicleSelection", "Bike", 7, 6}, Case{"VehicleSelection", "Atv", 4, 6},
                          Case{"Super VehicleSelection", "Bike", 4, 4}, Case{"Super VehicleSelection", "Atv", 4, 4}}) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.kind);
        recreate(testConfig());
        store().setString(keys::vehicleSelection, c.kind);
        // The comparison turns into 1 for the super scene and 0 for the simple one, so the mode
        // flag matches the scene being opened.
        modeFlags(0, 0, 0, std::string(c.scene) == "Super VehicleSelection", 0);
        open(c.scene);
        EXPECT_EQ(static_cast<size_t>(garage().vehicleCount()), c.vehicles);
        EXPECT_EQ(garage().characters.size(), c.riders);
        // Every vehicle must have a price, even one the player may already own, so a roster entry
        // added without one fails here with its index.
        for (int v = 0; v < garage().vehicleCount(); ++v) EXPECT_TRUE(garage().vehiclePrice(v).has_value()) << v;
    }
}

TEST_F(GarageTest, AVehicleNeedsMoreCoinsThanItsPrice) {
    // The two balances sit on either side of the rule. With 4000 coins the purchase is refused and
    // the balance stays; with 4001 it goes through and leaves 1.
    for (int balance : {kSecondBikePrice, kSecondBikePrice + 1}) {
        SCOPED_TRACE(balance);
        recreate(testConfig());
        store().setString(keys::vehicleSelection, "Bike");
        store().setInt(keys::GameRewardS, balance);
        open("VehicleSelection");
        press(kNext);
        // Buy is offered in both cases; whether the coins suffice is decided only when it is
        // pressed.
        ASSERT_TRUE(shown(kBuy));
        EXPECT_FALSE(shown(kPlay));
        press(kBuy);
        const bool affordable = balance > kSecondBikePrice;
        EXPECT_EQ(store().getInt(keys::unlockBike(1)), affordable ? 1 : 0);
        EXPECT_EQ(coins(), affordable ? 1 : balance);
        EXPECT_EQ(shown("Canvas/NotEnoughCoins"), !affordable);
        EXPECT_EQ(shown(kPlay), affordable);
        EXPECT_EQ(textAt("Canvas/Coins/Amount"), std::to_string(coins()));
    }
}

TEST_F(GarageTest, AVehicleBoughtForTheSuperRivalRaceIsNeverChargedTwice) {
    store().setString(keys::vehicleSelection, "Bike");
    // The flags say a race against one rival, yet the scene opened is the super one, so the roster
    // has to come from the character keys set below.
    modeFlags(0, 0, 0, 0, 1);
    store().setInt(keys::MultiPlayerChar, 1);
    store().setInt(keys::SuperCharacter, 1);
    store().setInt(keys::SimpleCharacter, 0);
    store().setInt(keys::GameRewardS, 30000);
    open("Super VehicleSelection");
    press(kNext);
    press(kBuy);
    // The price is not written into this test. The balance after the first purchase is kept and
    // must not change again.
    const int afterPurchase = coins();
    ASSERT_LT(afterPurchase, 30000);
    EXPECT_EQ(store().getInt(keys::Super_unlockBike(1)), 1) << "the roster the race reads";
    open("Super VehicleSelection");
    press(kNext);
    EXPECT_TRUE(shown(kPlay)) << "shown owned under the key the purchase wrote";
    EXPECT_FALSE(shown(kBuy));
    // The buy button is hidden by now, so the event is sent directly: the handler itself has to
    // refuse a vehicle that is already owned.
    garage().btnEvent("buy");
    EXPECT_EQ(coins(), afterPurchase);
}

TEST_F(GarageTest, ARiderIsBoughtOnlyWithARosterAndOnlyOwnedRidersAreStored) {
    store().setString(keys::vehicleSelection, "Bike");
    store().setInt(keys::GameRewardS, 5000);
    // With both roster flags at 0 there is no roster to record a rider in, so the purchase must be
    // refused although 5000 coins would cover it.
    store().setInt(keys::SimpleCharacter, 0);
    store().setInt(keys::SuperCharacter, 0);
    open("VehicleSelection");
    press("Canvas/Vehicles/Riders");
    press("Canvas/Riders/Next");
    press("Canvas/Riders/BuyRider");
    EXPECT_EQ(coins(), 5000) << "no roster: nothing is taken";
    EXPECT_EQ(store().getInt(keys::SimpleBiker(1)), 0);
    EXPECT_TRUE(shown("Canvas/Coming")) << "the refusal says so";
    press("Canvas/Coming/Close");

    // Only the store changes here; the scene stays open, so the roster has to be read again at the
    // next press.
    store().setInt(keys::SimpleCharacter, 1);
    store().setInt(keys::currentSimpleCharacter, 0);
    press("Canvas/Riders/Next");  // rider 2, not owned
    press("Canvas/Riders/Back");
    press(kPlay);
    EXPECT_EQ(store().getInt(keys::currentSimpleCharacter), 0) << "a rider only looked at is not stored";

    // Play stored nothing new, so the reopened garage starts from rider 0 and a single Next
    // reaches rider 1.
    open("VehicleSelection");
    press("Canvas/Vehicles/Riders");
    press("Canvas/Riders/Next");
    press("Canvas/Riders/BuyRider");
    EXPECT_EQ(coins(), 3000) << "rider 1 costs 2000";
    EXPECT_EQ(store().getInt(keys::SimpleBiker(1)), 1);
    // Buying alone is not relied on to choose the rider; it is selected before play stores it.
    press("Canvas/Riders/SelectRider");
    press(kPlay);
    EXPECT_EQ(store().getInt(keys::currentSimpleCharacter), 1);
}

TEST_F(GarageTest, AStoredIndexPastTheListShowsTheFirstVehicle) {
    store().setString(keys::vehicleSelection, "Atv");
    store().setInt(keys::currentPlayer, 6);  // a motorcycle index: the quad list has four
    open("VehicleSelection");
    // Index 6 is past the end of a list of four, so the garage falls back to 0, a vehicle that
    // shows as owned though this test unlocks nothing.
    EXPECT_EQ(garage().current_player, 0);
    EXPECT_TRUE(shown(kPlay));
    EXPECT_EQ(textAt("Canvas/Vehicles/Card/Status"), "OWNED");
    EXPECT_FALSE(shown("Canvas/Vehicles/PriceTag")) << "an owned vehicle shows no price";
}

TEST_F(GarageTest, AnEngineUpgradeShowsTheRaceNumbersOfTheNextLevel) {
    store().setString(keys::vehicleSelection, "Bike");
    // Exactly the price of the upgrade. Unlike a vehicle, which needs more coins than it costs, an
    // upgrade is allowed to bring the balance to 0.
    store().setInt(keys::GameRewardS, 600);
    open("VehicleSelection");
    const std::string before = textAt("Canvas/Vehicles/Card/Numbers");
    // Only a part of the text is matched, so the card's other numbers may change freely. The
    // engine's first level takes the power from 180 to 190 and the count from 0/3 to 1/3.
    EXPECT_NE(before.find("POWER 180 0/3"), std::string::npos) << before;
    press("Canvas/Vehicles/Card/Bar0/Upgrade");
    ASSERT_TRUE(shown("Canvas/PartDialog"));
    EXPECT_EQ(textAt("Canvas/PartDialog/Text"), "would you like to upgrade the Engine for 600?");
    press("Canvas/PartDialog/Yes");
    EXPECT_EQ(coins(), 0) << "an upgrade may spend the whole balance";
    EXPECT_EQ(store().getInt(keys::Engine(0)), 1);
    EXPECT_FALSE(shown("Canvas/PartDialog"));
    const std::string after = textAt("Canvas/Vehicles/Card/Numbers");
    EXPECT_NE(after.find("POWER 190 1/3"), std::string::npos) << after;
}

TEST_F(GarageTest, TheSecondAndThirdVehiclesCountDownToTheirFreeDay) {
    store().setString(keys::vehicleSelection, "Bike");
    open("VehicleSelection");
    press(kNext);
    EXPECT_EQ(textAt("Canvas/Vehicles/Card/Unlock"), "FREE IN 1 DAY");
    press(kNext);
    EXPECT_EQ(textAt("Canvas/Vehicles/Card/Unlock"), "FREE IN 14 DAYS");
    press(kNext);
    // Passes over vehicle 3 without checking it and lands on vehicle 4.
    press(kNext);
    EXPECT_EQ(textAt("Canvas/Vehicles/Card/Unlock"), "") << "vehicle 4 is only sold";
}

TEST_F(GarageTest, LeftAndRightBrowseAndEnterBuys) {
    store().setString(keys::vehicleSelection, "Bike");
    store().setInt(keys::GameRewardS, 10000);
    open("VehicleSelection");
    press("right");
    stepFrames(2);
    EXPECT_EQ(garage().current_player, 1);
    press("return");
    stepFrames(2);
    EXPECT_EQ(store().getInt(keys::unlockBike(1)), 1) << "Enter pressed the buy button";
    press("left");
    // From vehicle 1, the first press goes to 0 and the second wraps to 6, the last of seven
    // motorcycles.
    press("left");
    stepFrames(2);
    EXPECT_EQ(garage().current_player, 6) << "left from the first wraps to the last";
}

TEST_F(GarageTest, TheNextRaceOfARivalSeriesGoesStraightToTheRoulette) {
    store().setString(keys::vehicleSelection, "Bike");
    modeFlags(0, 0, 0, 0, 1);
    // Set before the scene opens, because it is opening the scene that consumes the flag and shows
    // the roulette.
    store().setInt(keys::Next_Race, 1);
    store().setInt(keys::GameRewardS, 1000);
    open("VehicleSelection");
    EXPECT_TRUE(shown("Canvas/Roulette"));
    EXPECT_EQ(store().getInt(keys::Next_Race), 0) << "spent, so a later visit shows the garage";
    auto& roulette = *engine->findComponent<MultiplayerSelection>(true);
    // Long enough for the draw to finish. The rival's race is pressed only after the check below
    // confirms that the wheel has stopped.
    stepSeconds(5);
    ASSERT_FALSE(roulette.spinning());
    // The fee is 200, taken from the 1000 coins without any press by the player.
    EXPECT_EQ(coins(), 800) << "the fee";
    EXPECT_EQ(textAt("Canvas/Coins/Amount"), "800");
    press("Canvas/Roulette/RaceRival");
    EXPECT_EQ(scene(), "LoadingScreen");
    EXPECT_EQ(store().getString(keys::NextSceneName), "Gameplay");
}

TEST_F(GarageTest, FreeCoinsComeOnlyFromAWatchedVideo) {
    store().setString(keys::vehicleSelection, "Bike");
    store().setInt(keys::GameRewardS, 100);
    open("VehicleSelection");
    press("Canvas/FreeCoins");
    ASSERT_TRUE(shown("Canvas/FreeCoinsPanel"));
    press("Canvas/FreeCoinsPanel/Watch");
    EXPECT_TRUE(shown("Canvas/Coming")) << "no video in this run: the press says so";
    EXPECT_EQ(coins(), 100);
    // Called directly because no video can play here. It adds 3000 to the 100 coins, refreshes the
    // amount on screen and closes the panel.
    garage().GiveReward();  // what the video's completion runs
    EXPECT_EQ(coins(), 3100);
    EXPECT_EQ(textAt("Canvas/Coins/Amount"), "3100");
    EXPECT_FALSE(shown("Canvas/FreeCoinsPanel"));
}

TEST_F(GarageTest, APurchaseSurvivesTheGameBeingKilledRightAfterIt) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // store.
    const auto directory = std::filesystem::temp_directory_path() / ("ks_showroom_" + std::to_string(getpid()));
    std::filesystem::create_directories(directory);
    const auto file = directory / "store.db";
    // The purchase runs in a child process, so the kill ends only the child and the parent can
    // inspect the file afterwards.
    const pid_t buyer = fork();
    ASSERT_GE(buyer, 0);
    if (buyer == 0) {
        EngineConfig config = testConfig();
        config.storeFile = file;
        recreate(config);
        store().setString(keys::vehicleSelection, "Bike");
        store().setInt(keys::GameRewardS, 5000);
        engine->scenes().loadSceneNow("VehicleSelection");
        engine->runFrames(1);
        // The garage is called directly here, without going through the buttons: step to the
        // second motorcycle, then buy it.
        garage().VehicleChange(1);
        garage().btnEvent("buy");
        (void)engine.release();  // killed with the store open, as a crash would leave it
        // This signal cannot be caught, so no destructor or exit handler gets to write anything;
        // only what the purchase itself saved can survive.
        raise(SIGKILL);
        // Reached only if the signal did not end the process. A normal exit then fails the
        // WIFSIGNALED check in the parent.
        _exit(99);
    }
    int status = 0;
    ASSERT_EQ(waitpid(buyer, &status, 0), buyer);
    ASSERT_TRUE(WIFSIGNALED(status));
    // A new store on the same file reads what is on disk, not the child's memory: 1000 coins left
    // of 5000, and the motorcycle unlocked.
    SettingsStore reopened(file);
    EXPECT_EQ(reopened.getInt(keys::GameRewardS), 5000 - kSecondBikePrice);
    EXPECT_EQ(reopened.getInt(keys::unlockBike(1)), 1);
    std::filesystem::remove_all(directory);
}

}  // namespace
}  // namespace ks::test
