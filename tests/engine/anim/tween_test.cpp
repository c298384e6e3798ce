/*
 * Runs tweens from the tween service against plain scene objects and checks positions, completions
 * and handles as the clock is stepped. A tween is started with a target and a duration, shaped by
 * chained setters, and then advanced by the engine's frames; the returned handle can pause,
 * resume, kill or complete it. The final test checks the easing functions on their own, without an
 * engine.
 */
#include <gtest/gtest.h>

#include "engine/anim/tween_service.h"
#include "engine/core/scene_object.h"
#include "tests/engine/anim/anim_test_components.h"
#include "tests/support/engine_fixture.h"

namespace ks {
namespace {

class TweenTest : public test::EngineFixture {
protected:
    TweenService& tweens() { return engine->service<TweenService>(); }
    // Each call makes another object, even though they share a name, so a test keeps the reference
    // it gets.
    SceneObject& widget() { return engine->createObject("Widget"); }
};

TEST_F(TweenTest, EndsExactlyOnItsTargetWhateverTheEase) {
    const Vec3 target{0.1f, 123.456f, -7.77f};
    for (Ease kind : {Ease::Linear, Ease::OutQuad, Ease::InOutCubic, Ease::OutBack, Ease::OutElastic, Ease::OutBounce}) {
        auto& w = widget();
        w.transform().setPosition({3, 3, 3});
        bool done = false;
        tweens().move(w, target, 0.5f).setEase(kind).onComplete([&] { done = true; });
        // Frames of 1/60 s never land exactly on 0.5 s of a time-scaled clock: the end is written, not computed.
        engine->time().setTimeScale(0.7);
        // One real second at a scale of 0.7 is 0.7 s of game time, enough to pass the 0.5 s
        // duration.
        stepSeconds(1.0);
        // Compared without a tolerance on purpose: the target's decimals would show the rounding
        // of an eased sum.
        EXPECT_EQ(w.transform().position(), target) << static_cast<int>(kind);
        EXPECT_TRUE(done);
        engine->time().setTimeScale(1);
    }
}

TEST_F(TweenTest, MovesAlongTheEaseInBetween) {
    auto& w = widget();
    tweens().move(w, {10, 0, 0}, 1.0f).setEase(Ease::Linear);
    stepFrames(30);
    // Thirty frames of 1/60 s are half of the 1 s tween, so a linear move to 10 is at 5.
    EXPECT_NEAR(w.transform().position().x, 5.0f, 1e-3);
    auto& s = widget();
    tweens().scale(s, {3, 3, 3}, 1.0f).setEase(Ease::InQuad);
    stepFrames(30);
    // The scale goes from 1 to 3 and a quadratic ease-in is at 0.25 half way, giving 1 + 2 * 0.25
    // = 1.5.
    EXPECT_NEAR(s.transform().localScale().x, 1.5f, 1e-3);
    auto& r = widget();
    tweens().rotate(r, {0, 90, 0}, 1.0f).setEase(Ease::Linear);
    stepFrames(60);
    EXPECT_NEAR(r.transform().eulerAngles().y, 90.0f, 1e-2);
}

TEST_F(TweenTest, DelayPauseResumeAndKill) {
    auto& w = widget();
    int completions = 0;
    Tween t = tweens().move(w, {0, 10, 0}, 1.0f).setEase(Ease::Linear).setDelay(0.5f).onComplete([&] { ++completions; });
    // The delay comes before the duration: the move runs from 0.5 s to 1.5 s, so at 1 s it is half
    // way, at 5. One frame moves it 10 / 60 = 0.17, which the tolerance below allows for.
    stepSeconds(0.5);
    EXPECT_NEAR(w.transform().position().y, 0.0f, 1e-4) << "still waiting";
    stepSeconds(0.5);
    EXPECT_NEAR(w.transform().position().y, 5.0f, 0.2f);
    t.pause();
    EXPECT_TRUE(t.isPaused());
    const float held = w.transform().position().y;
    stepSeconds(2);
    // Exact equality, since a paused tween must not move its object at all.
    EXPECT_EQ(w.transform().position().y, held);
    t.resume();
    stepSeconds(0.25);
    EXPECT_GT(w.transform().position().y, held);
    t.kill();
    stepSeconds(2);
    // A kill leaves the object where it was, at roughly 7.5 of 10, instead of sending it to the
    // target.
    EXPECT_LT(w.transform().position().y, 10.0f);
    EXPECT_EQ(completions, 0) << "a killed tween makes no completion call";
    EXPECT_FALSE(t.isActive());
}

TEST_F(TweenTest, YoyoLoopsEndWhereTheyBeganAndRestartLoopsOnTarget) {
    struct Case {
        int loops;
        LoopMode mode;
        float expected;
    };
    // An even number of yoyo loops ends at the start, an odd number on the target; restart loops
    // jump back each time, so they end on the target as well.
    for (const Case c : {Case{2, LoopMode::Yoyo, 0.0f}, Case{3, LoopMode::Yoyo, 4.0f}, Case{3, LoopMode::Restart, 4.0f}}) {
        auto& w = widget();
        int calls = 0;
        tweens().move(w, {4, 0, 0}, 0.25f).setLoops(c.loops, c.mode).onComplete([&] { ++calls; });
        // Stops 0.05 s before the last loop ends, at 0.45 s for two loops and 0.7 s for three. No
        // completion may have come by then, even though earlier loops have ended.
        stepSeconds(0.25 * c.loops - 0.05);
        EXPECT_TRUE(calls == 0) << c.loops;
        stepSeconds(0.2);
        EXPECT_EQ(w.transform().position().x, c.expected) << c.loops;
        EXPECT_EQ(calls, 1) << "one completion after all loops";
    }
}

TEST_F(TweenTest, UnscaledTweensRunThroughAPause) {
    engine->time().setTimeScale(0);
    auto& scaled = widget();
    auto& unscaled = widget();
    tweens().move(scaled, {1, 0, 0}, 0.5f);
    tweens().move(unscaled, {1, 0, 0}, 0.5f).setUnscaled();
    stepSeconds(1);
    // Both tweens began under a time scale of 0, and only the one on real time has moved.
    EXPECT_EQ(scaled.transform().position().x, 0.0f);
    EXPECT_EQ(unscaled.transform().position().x, 1.0f);
}

TEST_F(TweenTest, ValueTweensCallTheirSetterAndOperationsComplete) {
    auto& w = widget();
    auto* recorder = w.addComponent<test::EventRecorder>();
    // Starts outside the 0 to 1 range, so a final 1 proves that the setter was called.
    float fill = -1;
    tweens().value(0, 1, 0.5f, [&](float v) { fill = v; }, recorder).onComplete(*recorder, "Hit");
    stepSeconds(1);
    EXPECT_EQ(fill, 1.0f);
    EXPECT_EQ(recorder->count("Hit"), 1u);
}

TEST_F(TweenTest, TweensOfDestroyedObjectsEndSilently) {
    auto& w = widget();
    bool done = false;
    Tween t = tweens().move(w, {5, 0, 0}, 1.0f).onComplete([&] { done = true; });
    // Lets the tween get under way before its object goes.
    stepFrames(2);
    engine->destroy(w);
    stepSeconds(2);
    EXPECT_FALSE(done);
    EXPECT_FALSE(t.isActive());
    // The service must drop the tween as well, not just stop moving it; the completion call is
    // left out too.
    EXPECT_EQ(tweens().activeCount(), 0u);
    Tween empty;
    empty.pause();  // a handle to nothing is safe
    EXPECT_FALSE(empty.isActive());
}

TEST_F(TweenTest, CompleteJumpsToTheEnd) {
    auto& w = widget();
    bool done = false;
    Tween t = tweens().scale(w, {2, 2, 2}, 10.0f).onComplete([&] { done = true; });
    stepFrames(1);
    // No frame is stepped after this call, so the final value and the completion must both happen
    // inside it, although just one frame of the 10 s has run.
    t.complete();
    EXPECT_EQ(w.transform().localScale(), Vec3(2, 2, 2));
    EXPECT_TRUE(done);
}

TEST(Easing, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Walks the enum's own name table, so an ease added there is checked without a change here.
    for (const auto& [kind, name] : EnumTraits<Ease>::names()) {
        // Both ends are compared exactly, which also holds for eases that overshoot in between; an
        // input past 1 gives the end value.
        EXPECT_EQ(ease(kind, 0), 0.0f) << name;
        EXPECT_EQ(ease(kind, 1), 1.0f) << name;
        EXPECT_EQ(ease(kind, 2), 1.0f) << name << " clamps";
    }
    EXPECT_GT(ease(Ease::OutBack, 0.7f), 1.0f) << "back overshoots";
    EXPECT_LT(ease(Ease::InBack, 0.2f), 0.0f);
    EXPECT_NEAR(ease(Ease::InOutQuad, 0.5f), 0.5f, 1e-6);
    EXPECT_NEAR(ease(Ease::OutBounce, 1 / 2.75f), 1.0f, 1e-5) << "the first bounce touches the ground";
}

}  // namespace
}  // namespace ks
