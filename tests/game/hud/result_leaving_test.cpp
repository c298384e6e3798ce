// Leaving a result: every leaving button keeps the win, and the stunt result buttons of the lap
// manager reach the grid and the stunt fail trigger.
#include <gtest/gtest.h>

#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "game/foundation/settings_keys.h"
#include "game/race/lap_manager.h"
#include "tests/game/hud/hud_fixture.h"

namespace ks::test {
namespace {

// Stands in for the stunt fail trigger: notes which of its buttons' operations ran.
class ReviveOfferProbe : public Component {
public:
    // Both counters start at zero, so a final value of 1 proves one call and no repeat.
    int watched = 0, later = 0;
    void ShowRewardedVideo() { ++watched; }
    void Later() { ++later; }
};

// The lap manager is handed just the scene object and knows nothing of this type, so the two
// operations have to be reachable through their registered names.
KS_REGISTER_COMPONENT(ReviveOfferProbe) {
    type.op("ShowRewardedVideo", &ReviveOfferProbe::ShowRewardedVideo).op("Later", &ReviveOfferProbe::Later);
}

class ResultLeavingTest : public HudFixture {};

TEST_F(ResultLeavingTest, EveryButtonThatLeavesAWonLevelOpensTheNextOne) {
    struct Case {
        const char* button;
        const char* scene;
    } cases[] = {{"home", "MainMenu"}, {"map", "LevelSelection"}, {"continue", "LoadingScreen"},
                 {"retry", "LoadingScreen"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Each case starts over and writes its keys again, because the case before it left the
        // counter at 4 and another scene active.
        start();
        store().setString(keys::vehicleSelection, "Bike");
        // The selected index counts from 0 and the career counter from 1, so index 2 with counter
        // 3 is the newest open level. Winning it moves the counter to 4.
        store().setInt(keys::SelectedLevel, 2);
        store().setInt(keys::mode1Level, 3);
        UIController& hud = openRace();
        // The active Complete panel is what makes this a won level. The loss test below uses the
        // same keys without it, and its counter stays at 3.
        object("ObjectReferences/Complete").setActive(true);
        hud.btnEvents(c.button);
        stepFrames(1);
        EXPECT_EQ(store().getInt(keys::mode1Level), 4);
        EXPECT_EQ(activeScene(), c.scene);
    }
}

TEST_F(ResultLeavingTest, TheLevelsButtonAfterALossOpensNothing) {
    store().setString(keys::vehicleSelection, "Bike");
    store().setInt(keys::SelectedLevel, 2);
    store().setInt(keys::mode1Level, 3);
    openRace().btnEvents("map");
    stepFrames(1);
    EXPECT_EQ(store().getInt(keys::mode1Level), 3);
    EXPECT_EQ(activeScene(), "LevelSelection");
}

TEST_F(ResultLeavingTest, TheStuntResultButtonsReachTheGridAndTheFailTrigger) {
    store().setInt(keys::StuntMode, 1);
    openRace();
    LapManager* laps = engine->createObject("Laps").addComponent<LapManager>();
    SceneObject& trigger = engine->createObject("FailTrigger");
    ReviveOfferProbe* probe = trigger.addComponent<ReviveOfferProbe>();
    // The probe's object takes the trigger's place before either button operation is called, since
    // both are passed on through this field.
    laps->stunt_fail_trigger = &trigger;
    laps->ShowReviveVideo();
    laps->ReviveLater();
    EXPECT_EQ(probe->watched, 1);
    EXPECT_EQ(probe->later, 1);

    // Time is stopped first so that the final check of 1.0 shows that leaving restored it, rather
    // than that it had never changed.
    engine->time().setTimeScale(0);
    laps->GotToStuntModeLevelSelection();
    stepFrames(1);
    EXPECT_EQ(activeScene(), "LevelSelection_StuntMode");
    EXPECT_DOUBLE_EQ(engine->time().timeScale(), 1.0);
}

// No stunt_fail_trigger is assigned here, so ReviveLater has no object to pass the choice to. It
// then has to hide the revive panel itself and leave time stopped at 0.
TEST_F(ResultLeavingTest, LaterWithoutAStuntFlowGivesWayToTheFailPanel) {
    store().setInt(keys::StuntMode, 1);
    UIController& hud = openRace();
    SceneObject& revive = engine->createObject("Revive");
    hud.RevivePanel = &revive;
    LapManager* laps = engine->createObject("Laps").addComponent<LapManager>();
    laps->ReviveLater();
    EXPECT_FALSE(revive.activeSelf());
    EXPECT_DOUBLE_EQ(engine->time().timeScale(), 0.0) << "the stunt fail result holds the scene";
}

}  // namespace
}  // namespace ks::test
