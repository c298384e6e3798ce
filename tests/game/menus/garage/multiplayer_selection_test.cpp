// The opponent roulette of the race against one opponent: what it shows, what it stores and the
// fee it takes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/store/settings_store.h"
#include "game/foundation/settings_keys.h"
#include "game/menus/garage/multiplayer_selection.h"
#include "tests/game/menus/menu_fixture.h"

namespace ks::test {
namespace {

// The panel loads inactive and is switched on in SetUp, so a random spin is already turning when a
// test body begins. A test either lets that spin run out or replaces it through spinOut, which
// restarts the roulette from known places.
class RouletteTest : public MenuFixture {
protected:
    void SetUp() override {
        loadScene(R"({"objects": [
            {"name": "Roulette", "active": false, "components": [{"type": "MultiplayerSelection",
                "Opponent_Image": "Flag", "Opponent_Name": "Name", "PlayButton": "Play",
                "Flags": ["generated/ui/star.png", "generated/ui/coin.png", "generated/ui/lock.png"],
                "Names": ["Ann", "Bo", "Cy"]}]},
            {"name": "Flag", "components": [{"type": "UiImage"}]},
            {"name": "Name", "components": [{"type": "Text"}]},
            {"name": "Play"}]})");
        // Activating the object counts as a showing and starts the spin, so it has to come after
        // the load.
        object("Roulette").setActive(true);
        stepFrames(1);
        roulette = engine->findComponent<MultiplayerSelection>();
        ASSERT_NE(roulette, nullptr);
    }
    // Runs the spin out; returns the names shown, one per step.
    std::vector<std::string> spinOut(int imageStart, int nameStart, int steps) {
        std::vector<std::string> names;
        // The starts are the places before the first step: from name 2 of three, step one shows
        // index 0. That step happens inside spin, so its name is read before a frame runs.
        roulette->spin(imageStart, nameStart, steps);
        names.push_back(textAt("Name"));
        // 400 frames of 0.025 s cap the wait at ten seconds of game time, so a roulette that does
        // not settle fails the check below instead of hanging the run.
        for (int frame = 0; frame < 400 && roulette->spinning(); ++frame) {
            EXPECT_FALSE(shown("Play")) << "no play while the roulette turns";
            stepFrames(1, 0.025);
            // A name is recorded when it differs from the last one, which counts steps correctly
            // only while neighbouring names differ.
            if (roulette->spinning() && textAt("Name") != names.back()) names.push_back(textAt("Name"));
        }
        EXPECT_FALSE(roulette->spinning());
        return names;
    }
    MultiplayerSelection* roulette = nullptr;
};

TEST_F(RouletteTest, StepsWrapAroundTheNamesAndTheLastShownIsStored) {
    store().setInt(keys::GameRewardS, 1000);
    const std::vector<std::string> shownNames = spinOut(2, 2, 7);
    EXPECT_EQ(shownNames, (std::vector<std::string>{"Ann", "Bo", "Cy", "Ann", "Bo", "Cy", "Ann"}));
    EXPECT_EQ(textAt("Name"), "Ann");
    EXPECT_EQ(store().getInt(keys::Opponenet_Name_Index), 0);
    EXPECT_EQ(store().getInt(keys::Opponent_flag_Index), 0);
    EXPECT_TRUE(shown("Play"));

    // Flag and name advance separately: the name ends at (1 + 4) % 3 = 2, the flag at (0 + 4) % 3
    // = 1.
    spinOut(0, 1, 4);
    EXPECT_EQ(textAt("Name"), "Cy");
    EXPECT_EQ(store().getInt(keys::Opponenet_Name_Index), 2);
    EXPECT_EQ(store().getInt(keys::Opponent_flag_Index), 1);
}

TEST_F(RouletteTest, TheFeeIsTakenOnlyFromMoreThanTwoHundredCoins) {
    struct Case {
        int balance, after;
    };
    // The fee is 200 and the comparison is strict: 200 coins stay untouched, 201 leave 1. The spin
    // settles in either case.
    for (const Case& c : {Case{199, 199}, Case{200, 200}, Case{201, 1}, Case{1000, 800}}) {
        store().setInt(keys::GameRewardS, c.balance);
        spinOut(0, 0, 3);
        EXPECT_EQ(store().getInt(keys::GameRewardS), c.after) << c.balance;
    }
}

TEST_F(RouletteTest, TheFirstShowingDrawsAWholeSpinAndPlayWaitsForIt) {
    // The showing in SetUp spun from a random start: it runs 26 to 40 steps before settling.
    store().setInt(keys::GameRewardS, 500);
    roulette->PLayButton_selection();
    stepFrames(1);
    EXPECT_FALSE(store().hasKey(keys::NextSceneName)) << "a press mid-spin races no stranger";
    // With three names every step shows a new one; the first step showed before this count.
    int laterSteps = 0;
    std::string last = textAt("Name");
    for (int frame = 0; frame < 1000 && roulette->spinning(); ++frame) {
        stepFrames(1, 0.025);
        if (textAt("Name") != last) last = textAt("Name"), ++laterSteps;
    }
    // One step fewer than the spin's own 26 to 40, as the first was already on screen.
    EXPECT_GE(laterSteps, 25);
    EXPECT_LE(laterSteps, 39);
    EXPECT_EQ(store().getInt(keys::GameRewardS), 300);
    EXPECT_EQ(textAt("Name"), std::vector<std::string>({"Ann", "Bo", "Cy"})[store().getInt(keys::Opponenet_Name_Index)]);
    roulette->PLayButton_selection();
    EXPECT_EQ(store().getString(keys::NextSceneName), "Gameplay");
}

TEST_F(RouletteTest, HidingThePanelMidSpinTakesNoFeeAndTheNextShowingSpinsAgain) {
    store().setInt(keys::GameRewardS, 500);
    // These 0.15 s end well inside the spin. Hiding has to drop it: after five hidden seconds
    // there is neither a fee nor a stored name.
    stepFrames(3, 0.05);
    object("Roulette").setActive(false);
    stepSeconds(5);
    EXPECT_EQ(store().getInt(keys::GameRewardS), 500);
    EXPECT_FALSE(store().hasKey(keys::Opponenet_Name_Index));
    object("Roulette").setActive(true);
    EXPECT_TRUE(roulette->spinning());
    stepSeconds(5);
    EXPECT_FALSE(roulette->spinning());
    // 500 - 200 = 300: the abandoned spin and the finished one together cost one fee.
    EXPECT_EQ(store().getInt(keys::GameRewardS), 300);
}

}  // namespace
}  // namespace ks::test
