/*
 * Loads small JSON scenes and checks trackside triggers, a first-run time stamp and a few panel
 * helpers. The trigger tests skip physics: they hand a rider's collider straight to a volume's
 * component, then read which objects are active and whether the volume's collider is still
 * enabled. The other tests switch objects on or write the settings store and read the outcome
 * back. Delays are played out with stepSeconds, so the order of steps in a test is its timeline.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/dressing/road_sign_and_props.h"
#include "game/foundation/settings_keys.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

// The HUD's road-sign image, three signs, and the volumes a player rides into.
constexpr const char* kSigns = R"({"objects": [
  {"name": "Hud", "components": [{"type": "UIController", "directionalImage": "Sign", "leftTurn": "left.png",
                                  "rightTurn": "right.png", "BumpyRoad": "bumps.png"}]},
  {"name": "Sign", "active": false, "components": [{"type": "UiImage"}]},
  {"name": "LeftAndBumps", "components": [{"type": "BoxCollider", "isTrigger": true},
                                          {"type": "showDirectionIndication", "isLeftTurn": true, "isBumpyRoad": true}]},
  {"name": "Bumps", "components": [{"type": "BoxCollider", "isTrigger": true},
                                   {"type": "showDirectionIndication", "isBumpyRoad": true}]},
  {"name": "Blank", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "showDirectionIndication"}]},
  {"name": "Props", "components": [{"type": "BoxCollider", "isTrigger": true},
                                   {"type": "PropsActivator", "ObjectToActivate": ["Marshal"]}]},
  {"name": "Marshal", "active": false},
  {"name": "Player", "tag": "Player", "children": [{"name": "Wheel", "components": [{"type": "BoxCollider"}]}]},
  {"name": "Opponent", "tag": "Enemy", "components": [{"type": "BoxCollider"}]}]})";

class TracksideVolumesTest : public EngineFixture {
protected:
    void SetUp() override { loadScene(kSigns); }
    // Calls the trigger hook directly instead of moving a rider through the volume. Both pointers
    // are dereferenced unchecked, so the volume must carry a T and the named rider must itself
    // hold a Collider, which Player does not but Player/Wheel does.
    template <class T>
    void ride(const char* rider, const char* volume) {
        object(volume).getComponent<T>()->onTriggerEnter(*object(rider).getComponent<Collider>());
    }
    bool triggerOn(const char* volume) { return object(volume).getComponent<Collider>()->enabled(); }
    SceneObject& sign() { return object("Sign"); }
    std::string signPicture() { return sign().getComponent<UiImage>()->sprite.name; }
};

TEST_F(TracksideVolumesTest, ARoadSignBlinksItsWarningOnceForThePlayerOnly) {
    ride<showDirectionIndication>("Opponent", "LeftAndBumps");
    EXPECT_TRUE(triggerOn("LeftAndBumps")) << "an opponent is not warned";
    EXPECT_FALSE(sign().activeSelf());

    // The wheel has the collider but no tag; the Player tag sits on its parent, so the check has
    // to look beyond the collider's own object.
    ride<showDirectionIndication>("Player/Wheel", "LeftAndBumps");
    EXPECT_FALSE(triggerOn("LeftAndBumps"));
    EXPECT_EQ(signPicture(), "left.png") << "a left turn comes before bumps";
    // Shown at once, hidden at 0.5 s, shown at 1.0 s, hidden at 1.5 s.
    const bool expected[] = {true, false, true, false, false};
    // Each pass reads first and steps afterwards, so the readings fall at 0, 0.5, 1.0, 1.5 and 2.0
    // s; the last one shows that the blink does not start again.
    for (int step = 0; step < 5; ++step) {
        EXPECT_EQ(sign().activeSelf(), expected[step]) << "at " << 0.5 * step << " s";
        stepSeconds(0.5);
    }
    ride<showDirectionIndication>("Player/Wheel", "Bumps");
    EXPECT_EQ(signPicture(), "bumps.png");

    ride<showDirectionIndication>("Player/Wheel", "Blank");
    EXPECT_FALSE(triggerOn("Blank")) << "a sign with no warning still switches its trigger off";
    // The bump warning began just before this ride, so 2 s lets its 1.5 s of blinking run out. The
    // sign is then hidden by hand, and one more second shows that nothing turns it on again.
    stepSeconds(2);
    sign().setActive(false);
    stepSeconds(1);
    EXPECT_FALSE(sign().activeSelf()) << "and shows nothing";
}

TEST_F(TracksideVolumesTest, PropsShowForFiveSecondsOncePerLoad) {
    ride<PropsActivator>("Opponent", "Props");
    EXPECT_FALSE(object("Marshal").activeSelf());
    ride<PropsActivator>("Player/Wheel", "Props");
    EXPECT_TRUE(object("Marshal").activeSelf());
    EXPECT_TRUE(log->contains("<b>Object Activated : </b>Marshal"));
    EXPECT_FALSE(triggerOn("Props")) << "it fires once per load";
    // Readings at 4.8 s and 5.2 s bracket the five-second limit, leaving 0.2 s on either side for
    // frame steps.
    stepSeconds(4.8);
    EXPECT_TRUE(object("Marshal").activeSelf());
    stepSeconds(0.4);
    EXPECT_FALSE(object("Marshal").activeSelf());
}

TEST_F(EngineFixture, TheFirstRunStampIsTheStoresSixtyFourBitDateAndIsNeverRewritten) {
    const DateTime now = *DateTime::fromCivil(2026, 12, 25, 9, 30, 15);
    // The fixed clock has to be in the engine before the scene loads and the counter takes its
    // stamp. A stamp of local time would read 11:30:15 here instead of 9:30:15.
    EngineConfig config = testConfig();
    config.clock = std::make_shared<ManualClock>(now, 120);  // two hours east of UTC
    recreate(config);
    loadScene(R"({"objects": [{"name": "Counter", "components": [{"type": "CounterScript"}]}]})");
    const std::string stamp = store().getString(keys::sysTime);
    const auto read = parseBinaryText(stamp);
    ASSERT_TRUE(read) << "'" << stamp << "' reads back in the 64-bit form";
    EXPECT_EQ(*read, now) << "the instant itself, not shifted by the local offset";

    // With a manual clock a rewrite could produce the same text as the first stamp, so a different
    // value is planted to make one visible.
    store().setString(keys::sysTime, "-8585000000000000000");
    loadScene(R"({"objects": [{"name": "Counter", "components": [{"type": "CounterScript"}]}]})");
    EXPECT_EQ(store().getString(keys::sysTime), "-8585000000000000000");
}

constexpr const char* kPanel = R"({"objects": [
  {"name": "Popup", "active": false},
  {"name": "Play", "components": [{"type": "Button"}, {"type": "BtnDisabler", "yourObject": "Popup"}]},
  {"name": "Toast", "active": false, "components": [{"type": "SelfDeactivate"}]},
  {"name": "List", "active": false, "components": [{"type": "NameChanger"}],
   "children": [{"name": "a"}, {"name": "b"}, {"name": "c"}]},
  {"name": "Target", "position": [10, 0, 0], "rotation": [0, 90, 0]},
  {"name": "Glider", "active": false, "components": [{"type": "LerpToPosition", "positionToMoveTo": "Target", "time": 2}]}]})";

TEST_F(EngineFixture, PanelHelpersDoWhatTheirPanelsCountOn) {
    loadScene(kPanel);
    auto* play = object("Play").getComponent<Button>();
    stepFrames(1);
    EXPECT_TRUE(play->interactable);
    object("Popup").setActive(true);
    stepFrames(1);
    EXPECT_FALSE(play->interactable) << "idle while the other object shows";

    // Shown again within its 2 s, a toast still gets its whole 2 s from the new showing.
    object("Toast").setActive(true);
    stepSeconds(1.5);
    // Shown at 0 s and again at 1.5 s. The next reading is at 2.5 s, past the first showing's end
    // at 2.0 s, and the last at 3.7 s, past the second's end at 3.5 s.
    object("Toast").setActive(false);
    object("Toast").setActive(true);
    stepSeconds(1.0);
    EXPECT_TRUE(object("Toast").activeSelf());
    stepSeconds(1.2);
    EXPECT_FALSE(object("Toast").activeSelf());

    object("List").setActive(true);
    // Switching the list on renames it as well as its children, so it has to be found under the
    // new name; the children count up from 21 in order.
    SceneObject* list = engine->find("Content_Parent");
    ASSERT_TRUE(list);
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(list->child(k).name(), std::to_string(21 + k));

    SceneObject& glider = object("Glider");
    glider.setActive(true);
    stepSeconds(1.0);
    EXPECT_NEAR(glider.transform().position().x, 5.0f, 0.3f) << "halfway at half time";
    // 2.5 s in total overruns the 2 s glide; at 5 units a second, x would reach 12.5 without a
    // stop at the target.
    stepSeconds(1.5);
    EXPECT_FLOAT_EQ(glider.transform().position().x, 10.0f) << "ends exactly on the target";
    EXPECT_NEAR(glider.transform().eulerAngles().y, 90.0f, 0.5f);
}

}  // namespace
}  // namespace ks::test
