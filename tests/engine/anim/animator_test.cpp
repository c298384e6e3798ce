/*
 * Checks the animator's state machine and the poses it writes. Most tests load a small rider
 * scene, drive its animator through bools, triggers or direct play calls, step the engine and then
 * read back the current state or the object's transform. The blend test builds its own animator in
 * code instead, with clips simple enough for the mixed position to be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "tests/engine/anim/anim_test_components.h"
#include "tests/support/engine_fixture.h"

namespace ks {
namespace {

// The accelerator button's animator: idle, "Race" while held; a one-shot "Stunt1" trick from
// any state on a trigger, back to idle when it has played; a pose state sampled by time.
constexpr const char* kRiderScene = R"({"objects": [{"name": "Rider", "components": [
    {"type": "EventRecorder"},
    {"type": "Animator", "defaultState": "Idle",
     "states": [{"name": "Idle", "clip": "idle"}, {"name": "Race", "clip": "race"},
                {"name": "Stunt1", "clip": "stunt"}, {"name": "FrontBack", "clip": "lean", "speed": 0}],
     "transitions": [
       {"from": "Idle", "to": "Race", "conditions": [{"parameter": "Race", "mode": "true"}]},
       {"from": "Race", "to": "Idle", "conditions": [{"parameter": "Race", "mode": "false"}]},
       {"from": "Any", "to": "Stunt1", "conditions": [{"parameter": "Stunt1", "mode": "trigger"}]},
       {"from": "Stunt1", "to": "Idle", "exitTime": 1}],
     "clips": [
       {"name": "idle", "wrap": "loop", "curves": [{"property": "position", "keys": [[0, [0, 0, 0]], [1, [0, 0, 0]]]}]},
       {"name": "race", "wrap": "loop", "curves": [{"property": "position", "keys": [[0, [0, 0, 1]], [1, [0, 0, 1]]]}]},
       {"name": "stunt", "curves": [{"property": "rotation", "keys": [[0, [0, 0, 0]], [0.5, [180, 0, 0]]]}],
        "events": [{"time": 0.25, "op": "Hit"}]},
       {"name": "lean", "curves": [{"property": "position", "keys": [[0, [0, 0, 0]], [1, [0, 10, 0]]]}]}]}]}]})";

class AnimatorTest : public test::EngineFixture {
protected:
    void SetUp() override { loadScene(kRiderScene); }
    Animator& animator() { return *object("Rider").getComponent<Animator>(); }
};

TEST_F(AnimatorTest, StartsInItsDefaultState) {
    EXPECT_EQ(animator().currentState(), "Idle");
}

TEST_F(AnimatorTest, BoolsMoveBetweenStatesBothWays) {
    animator().setBool("Race", true);
    EXPECT_TRUE(animator().getBool("Race"));
    stepFrames(1);
    EXPECT_EQ(animator().currentState(), "Race");
    // The idle clip holds z at 0 and the race clip at 1, so this shows that the new state's clip
    // was applied, not just that its name changed.
    EXPECT_FLOAT_EQ(object("Rider").transform().localPosition().z, 1.0f);
    stepFrames(5);
    EXPECT_EQ(animator().currentState(), "Race") << "a held bool does not re-enter the state";
    animator().setBool("Race", false);
    stepFrames(1);
    EXPECT_EQ(animator().currentState(), "Idle");
    EXPECT_FALSE(animator().getBool("never set"));
}

TEST_F(AnimatorTest, TriggersAreUsedOnceAndExitTimesReturn) {
    animator().setTrigger("Stunt1");
    stepFrames(1);
    EXPECT_EQ(animator().currentState(), "Stunt1");
    EXPECT_FALSE(animator().getTrigger("Stunt1")) << "the transition used the trigger";
    // The stunt clip is 0.5 s long with its event at 0.25 s. This step passes the event once; the
    // next brings the total to about 0.6 s, beyond the clip's end, where the exit time of 1 leads
    // back to idle.
    stepSeconds(0.3);
    EXPECT_EQ(object("Rider").getComponent<test::EventRecorder>()->count("Hit"), 1u);
    stepSeconds(0.3);
    EXPECT_EQ(animator().currentState(), "Idle") << "left after one full pass";

    // A reset trigger fires nothing.
    animator().setTrigger("Stunt1");
    animator().resetTrigger("Stunt1");
    stepFrames(2);
    EXPECT_EQ(animator().currentState(), "Idle");
    // Operations by name set triggers too (buttons, events).
    EXPECT_TRUE(animator().invoke("SetTrigger", OpArg("Stunt1")));
    stepFrames(1);
    EXPECT_EQ(animator().currentState(), "Stunt1");
}

TEST_F(AnimatorTest, PlayAtNormalizedTimeSamplesThatPose) {
    struct Case {
        float time;
        float expectedY;
    };
    // The lean clip rises from 0 to 10 over one second, so each expected height is ten times the
    // time. The times jump back and forth so that a pose left from the case before cannot pass.
    for (const Case c : {Case{0.5f, 5.0f}, Case{0.0f, 0.0f}, Case{1.0f, 10.0f}, Case{0.25f, 2.5f}}) {
        ASSERT_TRUE(animator().play("FrontBack", c.time));
        // Read before any frame is stepped, so the play call itself has to write the pose.
        EXPECT_NEAR(object("Rider").transform().localPosition().y, c.expectedY, 1e-4) << c.time;
        stepFrames(1);  // a state of speed 0 holds the pose
        EXPECT_NEAR(object("Rider").transform().localPosition().y, c.expectedY, 1e-4) << c.time;
    }
    EXPECT_TRUE(animator().isInState("FrontBack"));
    EXPECT_FALSE(animator().play("Sideways"));
    EXPECT_TRUE(log->contains("no state 'Sideways'"));
}

TEST_F(AnimatorTest, ReactivationStartsAgainInTheDefaultState) {
    animator().setBool("Race", true);
    stepFrames(1);
    ASSERT_EQ(animator().currentState(), "Race");
    object("Rider").setActive(false);
    object("Rider").setActive(true);
    // No frame has run since the object came back, so the return to the default state must happen
    // on reactivation, although the "Race" bool was set earlier.
    EXPECT_EQ(animator().currentState(), "Idle") << "a coin-count animation shown again plays again";
    animator().keepStateOnDisable = true;
    // The bool is not set again here: its earlier value has to survive the switch off and on for
    // this frame to reach "Race".
    stepFrames(1);
    ASSERT_EQ(animator().currentState(), "Race");
    object("Rider").setActive(false);
    object("Rider").setActive(true);
    EXPECT_EQ(animator().currentState(), "Race");
}

TEST_F(AnimatorTest, TransitionsWithADurationBlendThePoses) {
    auto& bike = engine->createObject("Bike");
    auto* a = bike.addComponent<Animator>();
    auto clipAt = [](const char* name, float x) {
        AnimationClip clip;
        clip.name = name;
        clip.wrap = WrapMode::Loop;
        AnimationCurve curve;
        curve.target = CurveTarget::LocalPosition;
        // Both keys hold the same x, so each clip is a constant pose and any value between 0 and
        // 10 can come only from the blend.
        curve.keys = {{0, Vec4(x, 0, 0, 0)}, {1, Vec4(x, 0, 0, 0)}};
        clip.curves.push_back(curve);
        return clip;
    };
    a->addClip(clipAt("left", 0));
    a->addClip(clipAt("right", 10));
    a->states = {{"Left", "left", 1}, {"Right", "right", 1}};
    a->transitions.push_back({"Left", "Right", {{"go", ConditionMode::IfTrue}}, -1, 0.5f, false});
    a->play("Left");
    a->setBool("go", true);
    stepSeconds(0.25);
    EXPECT_EQ(a->currentState(), "Right") << "the new state is current from the start of the blend";
    // Halfway through the 0.5 s blend, the mix of 0 and 10 is 5.
    EXPECT_NEAR(bike.transform().localPosition().x, 5.0f, 0.2f);
    // This brings the total to 0.55 s, past the end of the blend, so the old pose no longer
    // contributes and x is exactly 10.
    stepSeconds(0.3);
    EXPECT_FLOAT_EQ(bike.transform().localPosition().x, 10.0f);
}

TEST_F(AnimatorTest, TheIKPassRunsAfterThePose) {
    // The lean clip never goes below 0, so a pass that did not run would leave -1 and fail the
    // check.
    float seenY = -1;
    animator().play("FrontBack", 0.5f);
    animator().setIKPass([&](Animator& a) { seenY = a.object().transform().localPosition().y; });
    stepFrames(1);
    EXPECT_NEAR(seenY, 5.0f, 1e-4);
}

}  // namespace
}  // namespace ks
