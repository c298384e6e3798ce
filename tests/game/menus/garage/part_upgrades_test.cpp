// The garage's part upgrades, ratings and timed unlocks, on an in-memory store and a clock the
// tests move.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/settings_keys.h"
#include "game/menus/garage/garage_roster.h"
#include "game/menus/garage/part_upgrade_shop.h"
#include "game/menus/garage/timed_unlocks.h"
#include "game/menus/garage/upgrade_records.h"

namespace ks::test {
namespace {

// The look adds 40 to the rating and divides by 140, so a part rated 0 still shows a bar. A rating
// of 25 gives 65 / 140 = 0.464 and the label "46%"; a rating of 0 gives 0.2857, which rounds up to
// "29%".
TEST(UpgradeRating, BarAndLabelFollowTheShareOfOneHundredAndForty) {
    struct Case {
        float percent;
        float bar;
        const char* label;
    };
    const Case cases[] = {{0, 40.0f / 140, "29%"}, {60, 0.714f, "71%"}, {100, 1.0f, "100%"}, {25, 65.0f / 140, "46%"}};
    for (const Case& c : cases) {
        const RatingLook look = ratingLook(c.percent);
        EXPECT_NEAR(look.bar, c.bar, 0.0005f) << c.percent;
        EXPECT_EQ(look.label, c.label) << c.percent;
    }
    // One call covers 0.05 of the 0.5 between the shown bar and its target, so the bar has to be
    // glided repeatedly to arrive.
    EXPECT_FLOAT_EQ(glideBar(0.2f, 0.7f), 0.25f);
}

// The two lookups index differently. A price is read one entry ahead of the current level, so
// level 3 of five prices costs entry 4, while a rating is read at the level itself. Both answer
// nullopt past the end of the list they are given.
TEST(UpgradeRating, EachListIsBoundedByItsOwnLength) {
    const std::vector<int> prices = {0, 100, 200, 300, 400};
    const std::vector<int> shortPrices = {0, 100};
    EXPECT_EQ(nextLevelPrice(prices, 0), 100);
    EXPECT_EQ(nextLevelPrice(prices, 3), 400);
    EXPECT_EQ(nextLevelPrice(shortPrices, 0), 100);
    EXPECT_EQ(nextLevelPrice(shortPrices, 1), std::nullopt);
    // Level -1 would land on entry 0 if only the looked-up index were checked; the level itself
    // must not be negative.
    EXPECT_EQ(nextLevelPrice(prices, -1), std::nullopt);
    EXPECT_EQ(ratingAtLevel({10, 20, 40, 60}, 3), 60.0f);
    EXPECT_EQ(ratingAtLevel({10, 20}, 2), std::nullopt);
}

// Bike 0 is owned and bike 1 is not, though both have records, so a refusal for bike 1 comes from
// ownership and not from a missing list. The store has no file behind it, and each test gets its
// own store and shop.
class PartUpgradeTest : public ::testing::Test {
protected:
    void SetUp() override {
        store.setString(keys::vehicleSelection, vehicle_kind::Bike);
        store.setInt(keys::unlockBike(0), 1);
        // The second list holds prices and the third ratings. There are five prices but four
        // ratings, so level 3 is the top level even though a price of 400 follows it.
        const BikeUpgrade record{{}, {0, 100, 200, 300, 400}, {0, 25, 60, 100}};
        shop.engine_upgarde = {record, record};
        shop.brake_upgrade = {record, record};
        // The tyre list of bike 0 is shorter than the engine's: its price stops on its own.
        shop.tyres_upgarde = {BikeUpgrade{{}, {0, 50}, {0, 50}}, record};
        // The shop keeps the next price of each part in its own fields, so a test that changes
        // levels or the vehicle kind in the store refreshes them again before opening an offer.
        shop.refreshPrices(store, 0);
    }
    int coins() const { return store.getInt(keys::GameRewardS); }
    SettingsStore store;
    PartUpgradeShop shop;
};

TEST_F(PartUpgradeTest, AnUpgradeNeedsABalanceAtLeastItsPrice) {
    struct Case {
        int balance;
        UpgradeOutcome outcome;
        int coinsAfter;
        int levelAfter;
    };
    // The price is 100: one coin short changes neither coins nor level, the exact amount leaves 0,
    // and 250 leaves 150.
    const Case cases[] = {{99, UpgradeOutcome::NoMoney, 99, 0},
                          {100, UpgradeOutcome::Raised, 0, 1},
                          {250, UpgradeOutcome::Raised, 150, 1}};
    for (const Case& c : cases) {
        store.setInt(keys::GameRewardS, c.balance);
        // The level goes back to 0 for each case. After the second case it would otherwise stay at
        // 1, and the offer would ask 200 where the text below expects 100.
        store.setInt(keys::Engine(0), 0);
        shop.refreshPrices(store, 0);
        ASSERT_TRUE(shop.open(store, 0, UpgradePart::Engine));
        EXPECT_EQ(shop.upgrade_text, "would you like to upgrade the Engine for 100?");
        EXPECT_EQ(shop.buy(store, 0), c.outcome) << c.balance;
        EXPECT_EQ(coins(), c.coinsAfter) << c.balance;
        EXPECT_EQ(store.getInt(keys::Engine(0)), c.levelAfter) << c.balance;
        // -1 means that no part is selected. The selection is cleared after a refusal for lack of
        // coins as well as after a purchase.
        EXPECT_EQ(shop.current_selection, -1);
    }
    // The last case left the engine at level 1, so the next price is entry 2. No refresh is called
    // here: buy updates the shown prices itself.
    EXPECT_EQ(shop.engine, 200) << "the next price shows after a purchase";
}

TEST_F(PartUpgradeTest, TheTopLevelOpensNothingAndBuysNothing) {
    store.setInt(keys::GameRewardS, 5000);
    // Level 3 still has a price of 400 in the list and 5000 coins would cover it, so the refusals
    // below come from the top level alone.
    store.setInt(keys::Engine(0), 3);
    shop.refreshPrices(store, 0);
    EXPECT_FALSE(shop.open(store, 0, UpgradePart::Engine));
    EXPECT_FALSE(shop.claim(store, 0)) << "a free level past the top would read past the race's tables";
    // Even a selection left over from another part pays nothing at the top level.
    shop.current_selection = static_cast<int>(UpgradePart::Engine);
    // buy checks the level for itself and does not rely on open having refused before it.
    EXPECT_EQ(shop.buy(store, 0), UpgradeOutcome::Nothing);
    EXPECT_EQ(coins(), 5000);
    EXPECT_EQ(store.getInt(keys::Engine(0)), 3);
}

TEST_F(PartUpgradeTest, NothingIsSoldForAVehicleNotOwnedOrWithoutSelection) {
    store.setInt(keys::GameRewardS, 5000);
    EXPECT_FALSE(shop.open(store, 1, UpgradePart::Brakes));
    EXPECT_FALSE(shop.claim(store, 1));
    // The selection is forced because open refused to set it; this way buy's own ownership check
    // is reached.
    shop.current_selection = static_cast<int>(UpgradePart::Brakes);
    EXPECT_EQ(shop.buy(store, 1), UpgradeOutcome::Nothing);
    EXPECT_EQ(shop.buy(store, 0), UpgradeOutcome::Nothing) << "the selection was cleared by the last yes";
    EXPECT_EQ(coins(), 5000);
    EXPECT_EQ(store.getInt(keys::Brake(1)), 0);
    EXPECT_EQ(store.getInt(keys::Brake(0)), 0);
}

// claim prepares the same kind of offer as open, but for the engine and at no price. The level
// rises only when buy confirms it, and a balance of 0 is enough.
TEST_F(PartUpgradeTest, AClaimRaisesTheEngineForNothing) {
    store.setInt(keys::GameRewardS, 0);
    ASSERT_TRUE(shop.claim(store, 0));
    EXPECT_EQ(shop.upgrade_text, "would you like to upgrade the Engine for Free?");
    EXPECT_EQ(shop.buy(store, 0), UpgradeOutcome::Raised);
    EXPECT_EQ(store.getInt(keys::Engine(0)), 1);
    EXPECT_EQ(coins(), 0);
}

// The tyre list {0, 50} has one level to sell. Raising it to level 1 would need entry 2 for the
// next price, which does not exist, and the engine and brake prices must not be disturbed by that.
TEST_F(PartUpgradeTest, TyrePricesStopAtTheEndOfTheTyreList) {
    store.setInt(keys::GameRewardS, 1000);
    EXPECT_EQ(shop.tyre, 50);
    ASSERT_TRUE(shop.open(store, 0, UpgradePart::Tyres));
    EXPECT_EQ(shop.upgrade_text, "would you like to upgrade the Tyres for 50?");
    EXPECT_EQ(shop.buy(store, 0), UpgradeOutcome::Raised);
    EXPECT_EQ(shop.tyre, 50) << "no entry past the list: the price keeps its value";
    EXPECT_EQ(shop.engine, 100);
    EXPECT_EQ(shop.brake, 100);
}

TEST_F(PartUpgradeTest, QuadBikeLevelsUseTheirOwnKeysAndRecords) {
    // The kind decides what vehicle index 0 refers to: from here on the shop reads the quad bike
    // records and keys, and bike 0 must keep its brake level.
    store.setString(keys::vehicleSelection, vehicle_kind::Atv);
    store.setInt(keys::unlockATVQuadBike(0), 1);
    store.setInt(keys::GameRewardS, 70);
    shop.brake_upgradeATV = {ATVQuadBikeUpgrade{{}, {0, 70, 90, 110, 130}, {0, 10, 20, 30}}};
    shop.refreshPrices(store, 0);
    ASSERT_TRUE(shop.open(store, 0, UpgradePart::Brakes));
    // The quad bike wording has a small "brakes", unlike the capitalised "Engine" and "Tyres" of
    // the bike texts, and the comparison is exact.
    EXPECT_EQ(shop.upgrade_text, "would you like to upgrade the brakes for 70?");
    EXPECT_EQ(shop.buy(store, 0), UpgradeOutcome::Raised);
    EXPECT_EQ(store.getInt(keys::BrakeATV(0)), 1);
    EXPECT_EQ(store.getInt(keys::Brake(0)), 0);
    EXPECT_EQ(coins(), 0);
}

TEST_F(PartUpgradeTest, TheShownVehicleRatesEachPartByItsOwnLevel) {
    store.setInt(keys::Engine(0), 2);
    store.setInt(keys::Tyre(0), 1);
    // Follows the chain a rating takes: the vehicle's list, the stored level of that part, the
    // entry at that level, then the label. A missing list or entry ends it as "none".
    const auto rate = [&](UpgradePart part) {
        const std::vector<float>* list = shop.ratings(store, 0, part);
        const auto rating = list ? ratingAtLevel(*list, PartUpgradeShop::level(store, 0, part)) : std::nullopt;
        return rating ? ratingLook(*rating).label : std::string("none");
    };
    // Engine level 2 reads 60, giving 100 / 140 = 71%. Tyre level 1 reads 50, giving 90 / 140 =
    // 64%. The brakes have no stored level, count as level 0 and show 29%.
    EXPECT_EQ(rate(UpgradePart::Engine), "71%");
    EXPECT_EQ(rate(UpgradePart::Tyres), "64%");
    EXPECT_EQ(rate(UpgradePart::Brakes), "29%");
    EXPECT_EQ(shop.ratings(store, 2, UpgradePart::Engine), nullptr) << "no record past the list";
}

// The purchase runs in a child process that dies by SIGKILL, so no destructor, exit handler or
// late flush can help it. What the parent then reads was already written when buy returned.
TEST_F(PartUpgradeTest, AnUpgradeSurvivesTheGameBeingKilledRightAfterIt) {
    // The process id in the name keeps test runs that overlap from sharing a store file.
    const auto directory = std::filesystem::temp_directory_path() / ("ks_garage_" + std::to_string(getpid()));
    std::filesystem::create_directories(directory);
    const auto file = directory / "store.db";
    const pid_t buyer = fork();
    ASSERT_GE(buyer, 0);
    if (buyer == 0) {
        auto* onDisk = new SettingsStore(file);  // never closed: killed with the store open
        onDisk->setString(keys::vehicleSelection, vehicle_kind::Bike);
        onDisk->setInt(keys::unlockBike(0), 1);
        onDisk->setInt(keys::GameRewardS, 150);
        shop.refreshPrices(*onDisk, 0);
        const bool bought = shop.open(*onDisk, 0, UpgradePart::Engine) && shop.buy(*onDisk, 0) == UpgradeOutcome::Raised;
        // The child reports through the way it ends: a signal means the purchase succeeded, exit
        // code 99 means it did not. _exit also keeps the child from running the exit handlers it
        // inherited from the test process.
        if (bought) raise(SIGKILL);
        _exit(99);
    }
    int status = 0;
    // The parent waits for the child's death before it opens the file, so the two never hold the
    // store at the same time.
    ASSERT_EQ(waitpid(buyer, &status, 0), buyer);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the purchase went through before the kill";
    SettingsStore reopened(file);
    // 150 - 100 = 50: the payment and the new level must both be there, since one without the
    // other would cheat the player or the game.
    EXPECT_EQ(reopened.getInt(keys::GameRewardS), 50);
    EXPECT_EQ(reopened.getInt(keys::Engine(0)), 1);
    std::filesystem::remove_all(directory);
}

TEST(GarageRosterTest, OwnershipFollowsTheRosterOfThePurchase) {
    struct Case {
        int stunt, freeRide, super, oneOpponent, superRosterPicked;
        GarageRoster roster;
    };
    // No flag, or one of stunt, free ride and one opponent, uses the simple roster. Super racing
    // uses the super one, and so does one opponent once the super roster was picked. Two modes set
    // together match no roster.
    const Case cases[] = {
        {0, 0, 0, 0, 0, GarageRoster::Simple}, {1, 0, 0, 0, 0, GarageRoster::Simple},
        {0, 1, 0, 0, 0, GarageRoster::Simple}, {0, 0, 0, 1, 0, GarageRoster::Simple},
        {0, 0, 1, 0, 0, GarageRoster::Super},  {0, 0, 0, 1, 1, GarageRoster::Super},
        {1, 1, 0, 0, 0, GarageRoster::None},   {0, 0, 1, 1, 0, GarageRoster::None},
    };
    for (const Case& c : cases) {
        SettingsStore store;
        store.setInt(keys::StuntMode, c.stunt);
        store.setInt(keys::FreeMode, c.freeRide);
        store.setInt(keys::SuperMode, c.super);
        store.setInt(keys::MultiplayerMode, c.oneOpponent);
        store.setInt(keys::MultiPlayerChar, c.superRosterPicked);
        EXPECT_EQ(vehicleRoster(store), c.roster) << c.stunt << c.freeRide << c.super << c.oneOpponent << c.superRosterPicked;
    }
    // The key is built from the roster's prefix, the kind of vehicle (true for a quad bike) and
    // the vehicle index.
    EXPECT_EQ(ownershipKey(GarageRoster::Super, false, 2), "Super_unlockBike2");
    EXPECT_EQ(ownershipKey(GarageRoster::Simple, true, 1), "unlockATVQuadBike1");
}

// SetUp stores the first visit while the clock stands at firstVisit, and tests then move the clock
// to make days pass. Unlocks are therefore measured between the stored text and the clock, with no
// real waiting.
class TimedUnlockTest : public ::testing::Test {
protected:
    static DateTime firstVisit() { return *DateTime::fromCivil(2027, 3, 1, 9, 30); }
    void SetUp() override {
        store.setString(keys::vehicleSelection, vehicle_kind::Bike);
        saveEnergyRefillTime(store, clock);
    }
    // A fresh showing of the garage, a few frames long; returns what became owned.
    std::vector<int> showGarage() {
        // A new TimedUnlocks stands for a new showing. Results are gathered over four frames and
        // sorted, so a test does not depend on the frame or the order in which vehicles are
        // reported.
        TimedUnlocks unlocks;
        std::vector<int> all;
        for (int frame = 0; frame < 4; ++frame)
            for (int v : unlocks.step(store, clock)) all.push_back(v);
        std::sort(all.begin(), all.end());
        return all;
    }
    ManualClock clock{firstVisit(), 120};
    SettingsStore store;
};

TEST_F(TimedUnlockTest, VehiclesUnlockAfterOneFourteenAndThirtyWholeDays) {
    struct Case {
        double days;
        std::vector<int> owned;
    };
    // Days must be complete: 0.99 of a day unlocks nothing and 13.9 days are not rounded up to 14.
    // The lists are cumulative, so a first look after 30 days grants all three vehicles together.
    const Case cases[] = {{0, {}},     {0.99, {}},    {1, {1}},        {13, {1}},
                          {13.9, {1}}, {14, {1, 2}},  {29, {1, 2}},    {30, {1, 2, 3}}};
    for (const Case& c : cases) {
        // Each case has its own store, holding just the vehicle kind and the first visit, so
        // vehicles granted in an earlier case are not already owned here.
        SettingsStore fresh;
        fresh.setString(keys::vehicleSelection, vehicle_kind::Bike);
        fresh.setString(keys::sysString, store.getString(keys::sysString));
        clock.setUtc(firstVisit().addSeconds(c.days * 86'400));
        TimedUnlocks unlocks;
        std::vector<int> all;
        for (int frame = 0; frame < 4; ++frame)
            for (int v : unlocks.step(fresh, clock)) all.push_back(v);
        std::sort(all.begin(), all.end());
        EXPECT_EQ(all, c.owned) << c.days << " days";
        // The store must agree with the returned list: count gives 1 for a vehicle that should be
        // owned and 0 for the others.
        for (int v = 1; v <= 3; ++v)
            EXPECT_EQ(fresh.getInt(keys::unlockBike(v)), std::count(c.owned.begin(), c.owned.end(), v)) << c.days;
    }
}

TEST_F(TimedUnlockTest, AClockSetBackUnlocksNothingAndNeverCountsBelowZero) {
    // Forty days before the first visit would be a difference of -40 days; it is reported as 0.
    clock.setUtc(firstVisit().addSeconds(-40.0 * 86'400));
    EXPECT_EQ(calculateTimeDifference(store, clock), 0.0);
    EXPECT_TRUE(showGarage().empty());
    // The first visit stays where it was: moving the clock forward again counts from it.
    clock.setUtc(firstVisit().addSeconds(1.5 * 86'400));
    EXPECT_EQ(showGarage(), std::vector<int>{1});
}

TEST_F(TimedUnlockTest, AnUnreadableDateCountsAsMissingAndIsReplaced) {
    // Among these are plain words, a number with too many digits for 64 bits, and a hexadecimal
    // form. None of them may be read as a date, not even in part.
    for (const char* stored : {"", "yesterday", "12345678901234567890123", "-0x10"}) {
        store.setString(keys::sysString, stored);
        // Forty days would be enough for all three vehicles if the stored text were taken for the
        // first visit.
        clock.setUtc(firstVisit().addSeconds(40.0 * 86'400));
        EXPECT_EQ(calculateTimeDifference(store, clock), 0.0) << stored;
        EXPECT_TRUE(showGarage().empty()) << stored;
        // Saving normally keeps an existing date, but an unreadable one is overwritten with the
        // current time. One day later the difference is exactly 86,400 s, counted from this
        // replacement.
        saveEnergyRefillTime(store, clock);
        ASSERT_TRUE(parseBinaryText(store.getString(keys::sysString))) << stored;
        clock.advanceSeconds(86'400);
        EXPECT_EQ(calculateTimeDifference(store, clock), 86'400.0) << stored;
        clock.setUtc(firstVisit());
    }
}

// The date is written once. If a later visit replaced it, the count would restart and a regular
// player would not reach 14 or 30 days.
TEST_F(TimedUnlockTest, TheFirstVisitIsKeptAndStoredAsTheNegativeBinaryText) {
    const std::string stored = store.getString(keys::sysString);
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored.front(), '-');
    clock.advanceSeconds(3 * 86'400);
    saveEnergyRefillTime(store, clock);
    EXPECT_EQ(store.getString(keys::sysString), stored);
}

TEST_F(TimedUnlockTest, NothingUnlocksInStuntFreeRideOrSuperRacing) {
    // 31 days are past the last threshold, so an empty result below is due to the mode flag and
    // not to the date.
    clock.setUtc(firstVisit().addSeconds(31.0 * 86'400));
    for (const char* flag : {keys::StuntMode, keys::FreeMode, keys::SuperMode}) {
        store.setInt(flag, 1);
        EXPECT_TRUE(showGarage().empty()) << flag;
        // The flag is taken back so that each mode is tested alone and the final showing runs with
        // none of them set.
        store.setInt(flag, 0);
    }
    store.setString(keys::vehicleSelection, vehicle_kind::Atv);
    // The same date now grants all three, but to the quad bikes. Bike 2 is still locked, which
    // also shows that the blocked showings wrote nothing.
    EXPECT_EQ(showGarage(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(store.getInt(keys::unlockATVQuadBike(2)), 1);
    EXPECT_EQ(store.getInt(keys::unlockBike(2)), 0);
}

}  // namespace
}  // namespace ks::test
