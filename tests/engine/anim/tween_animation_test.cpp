/*
 * Plays TweenAnimation components as scene content sets them up and checks the values they write
 * as frames go by. The scene has a handle that waits for Play and reports its completion to a
 * recorder on the same object, and a fill that starts by itself. The last test builds a component
 * in code and gives it a field that cannot be found.
 */
#include <gtest/gtest.h>

#include "engine/anim/tween_animation.h"
#include "engine/core/scene_object.h"
#include "tests/engine/anim/anim_test_components.h"
#include "tests/support/engine_fixture.h"

namespace ks {
namespace {

// A slot machine's handle that dips and comes back, and a claim button whose glow fills.
constexpr const char* kMachineScene = R"({"objects": [
  {"name": "Handle", "position": [0, 5, 0], "components": [
     {"type": "EventRecorder"},
     {"type": "TweenAnimation", "kind": "moveLocal", "to": [0, -2, 0], "relative": true, "duration": 0.25,
      "ease": "linear", "loops": 2, "loopMode": "yoyo", "autoPlay": false,
      "onComplete": [{"target": "Handle", "component": "EventRecorder", "op": "Hit"}]}]},
  {"name": "Claim", "components": [{"type": "FillWidget"},
     {"type": "TweenAnimation", "kind": "field", "field": "FillWidget.fillAmount", "toValue": 1, "duration": 0.5}]}]})";

class TweenAnimationTest : public test::EngineFixture {
protected:
    void SetUp() override { loadScene(kMachineScene); }
    TweenAnimation& handle() { return *object("Handle").getComponent<TweenAnimation>(); }
};

TEST_F(TweenAnimationTest, PlaysFromContentAndCallsItsCompletionList) {
    stepSeconds(0.5);
    EXPECT_EQ(object("Handle").transform().localPosition().y, 5.0f) << "autoPlay off: waits for Play";
    handle().Play();
    stepSeconds(0.25);
    // The offset is relative, so the first loop goes from 5 to 5 - 2 = 3 in 0.25 s and the yoyo
    // loop returns in the next 0.25 s.
    EXPECT_NEAR(object("Handle").transform().localPosition().y, 3.0f, 0.1f);
    stepSeconds(0.5);
    EXPECT_EQ(object("Handle").transform().localPosition().y, 5.0f) << "down and back up again";
    // The completion list runs once after both loops, not once per loop.
    EXPECT_EQ(object("Handle").getComponent<test::EventRecorder>()->count("Hit"), 1u);
    EXPECT_FLOAT_EQ(object("Claim").getComponent<test::FillWidget>()->fillAmount, 1.0f) << "autoPlay on";
}

TEST_F(TweenAnimationTest, PauseHoldsAndPlayAgainRepeatsAFinishedTween) {
    handle().Play();
    stepSeconds(0.1);
    handle().Pause();
    const float held = object("Handle").transform().localPosition().y;
    stepSeconds(1);
    EXPECT_EQ(object("Handle").transform().localPosition().y, held);
    EXPECT_FALSE(handle().isPlaying());
    // The operation takes the paused tween up again; it then runs out and completes once.
    EXPECT_TRUE(handle().invoke("Play"));
    stepSeconds(1);
    EXPECT_EQ(object("Handle").getComponent<test::EventRecorder>()->count("Hit"), 1u);
    // The tween has finished and the handle is back at 5, so Play starts a new run and the
    // relative move reaches 3 again.
    handle().Play();
    stepSeconds(0.25);
    EXPECT_NEAR(object("Handle").transform().localPosition().y, 3.0f, 0.1f) << "a second spin dips the handle again";
}

TEST_F(TweenAnimationTest, AMissingFieldWarnsAndDoesNothing) {
    auto& other = engine->createObject("Other");
    other.setActive(false);  // set up before it would auto-play
    auto* tween = other.addComponent<TweenAnimation>();
    tween->kind = TweenKind::Field;
    // The object carries no FillWidget at all, so the name cannot be resolved.
    tween->field = "FillWidget.radius";
    // Play reports the problem in the log instead of failing, and the component does not count as
    // playing afterwards.
    tween->Play();
    stepFrames(2);
    EXPECT_TRUE(log->contains("no float field 'FillWidget.radius'"));
    EXPECT_FALSE(tween->isPlaying());
}

}  // namespace
}  // namespace ks
