/*
 * Checks the ways a component can put work off, coroutine routines and timed calls by operation
 * name, against the engine's clocks and frames. Waiter's routines leave their progress in steps or
 * finishedAt, while Recorder counts pings and physics steps. Each test starts the work on a new
 * object, moves the engine on with stepSeconds or stepFrames, and reads those counters. Pending
 * work advances only while frames run, so the order of scheduling, changing the time scale or
 * active state, and stepping is what is being tested.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/test_components.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

// Counts how far a routine got; each step waits in a different way.
class Waiter : public Component {
public:
    Routine waitGame(double s) {
        co_await seconds(s);
        // Real time is recorded even for the scaled wait, so that both kinds can be compared on
        // one clock.
        finishedAt = engine().time().realTime();
    }
    Routine waitReal(double s) {
        co_await realSeconds(s);
        finishedAt = engine().time().realTime();
    }
    Routine waitFrames(int n) {
        co_await frames(n);
        finishedAt = engine().time().realTime();
    }
    // steps reads 1 at the start, 2 after the first frame, 4 once the child has added one and the
    // parent another, and 5 after go is set.
    Routine chain() {
        ++steps;
        co_await nextFrame();
        ++steps;
        co_await child();
        ++steps;
        // The predicate reads go through this, so the routine must not outlive its component.
        co_await until([this] { return go; });
        ++steps;
    }
    Routine child() {
        co_await frames(2);
        ++steps;
    }
    Routine zeroWait() {
        ++steps;
        co_await seconds(0);
        ++steps;
    }
    Routine selfDeactivate() {
        ++steps;
        co_await nextFrame();
        object().setActive(false);
        ++steps;  // the step being resumed finishes
        co_await nextFrame();
        ++steps;
    }
    // A negative value means the wait never finished, which the tests check with finishedAt < 0.
    double finishedAt = -1;
    int steps = 0;
    bool go = false;
};

class RoutineTest : public EngineFixture {
protected:
    Waiter& make() { return *engine->createObject("W").addComponent<Waiter>(); }
};

struct ScaleCase {
    double timeScale;
    double expectedRealSeconds;  // for a 1 s scaled wait; < 0 = never within the run
};

class RoutineScaleTest : public RoutineTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(RoutineScaleTest, ScaledWaitsFollowTheTimeScaleRealWaitsDoNot) {
    Waiter& scaled = make();
    Waiter& real = *engine->createObject("R").addComponent<Waiter>();
    // The scale is engine-wide and applies to both waiters, so only the kind of wait can make
    // their results differ.
    engine->time().setTimeScale(GetParam().timeScale);
    scaled.startRoutine(scaled.waitGame(1.0));
    real.startRoutine(real.waitReal(1.0));
    stepSeconds(3.0);
    if (GetParam().expectedRealSeconds < 0) EXPECT_LT(scaled.finishedAt, 0);
    else EXPECT_NEAR(scaled.finishedAt, GetParam().expectedRealSeconds, 1.5 / 60);
    // A wait can only end on a frame, so the result may be late; the tolerance is 0.025 s.
    EXPECT_NEAR(real.finishedAt, 1.0, 1.5 / 60);
}

// At scale 0.5 one game second takes 1 / 0.5 = 2 real seconds, which still fits in the 3 s run. At
// scale 0 game time stands still and the wait never ends.
INSTANTIATE_TEST_SUITE_P(Scales, RoutineScaleTest,
                         ::testing::Values(ScaleCase{1.0, 1.0}, ScaleCase{0.5, 2.0}, ScaleCase{0.0, -1}));

TEST_F(RoutineTest, NestedRoutinesFramesAndPredicates) {
    Waiter& w = make();
    w.startRoutine(w.chain());
    EXPECT_EQ(w.steps, 1) << "a routine runs at once up to its first wait";
    stepFrames(1);
    EXPECT_EQ(w.steps, 2);
    // Two frames are enough only because the child started within the previous frame, as soon as
    // the parent resumed.
    stepFrames(2);
    EXPECT_EQ(w.steps, 4) << "the child finished two frames later and the parent resumed";
    // With go still false the routine must stay parked, however many frames pass.
    stepFrames(5);
    EXPECT_EQ(w.steps, 4);
    w.go = true;
    stepFrames(1);
    EXPECT_EQ(w.steps, 5);
}

TEST_F(RoutineTest, AWaitIsNeverShorterThanOneFrame) {
    Waiter& w = make();
    // Even seconds(0) suspends, so the second increment has to wait for the next frame.
    w.startRoutine(w.zeroWait());
    EXPECT_EQ(w.steps, 1);
    stepFrames(1);
    EXPECT_EQ(w.steps, 2);
}

TEST_F(RoutineTest, RoutinesStopOnDeactivationAndDestructionAndDoNotResume) {
    Waiter& w = make();
    w.startRoutine(w.waitFrames(3));
    // No frame runs between the two calls: deactivation itself drops the routine, and activating
    // again does not bring it back.
    w.object().setActive(false);
    w.object().setActive(true);
    stepFrames(10);
    EXPECT_LT(w.finishedAt, 0);

    Waiter& self = *engine->createObject("S").addComponent<Waiter>();
    self.startRoutine(self.selfDeactivate());
    stepFrames(3);
    // One step at the start and one after the object switches itself off. The third would need
    // another resume, which the extra frames show never comes.
    EXPECT_EQ(self.steps, 2);

    Waiter& doomed = *engine->createObject("D").addComponent<Waiter>();
    doomed.startRoutine(doomed.waitFrames(2));
    doomed.object().destroy();
    stepFrames(5);  // must not resume into a destroyed component
    // Looked up by path because the doomed reference may no longer be used once the object is
    // destroyed.
    EXPECT_EQ(engine->findByPath("D"), nullptr);

    Waiter& stopped = make();
    stopped.startRoutine(stopped.waitFrames(1));
    stopped.stopAllRoutines();
    stepFrames(3);
    EXPECT_LT(stopped.finishedAt, 0);

    Waiter& inactive = *engine->createObject("I").addComponent<Waiter>();
    inactive.object().setActive(false);
    // An id of 0 means that no routine was started.
    EXPECT_EQ(inactive.startRoutine(inactive.waitFrames(1)), 0u) << "an inactive object refuses routines";
}

class TimedCallTest : public EngineFixture {
protected:
    Recorder& make() {
        auto* r = engine->createObject("T").addComponent<Recorder>();
        return *r;
    }
};

TEST_F(TimedCallTest, OnceAndRepeatingFollowScaledTime) {
    Recorder& r = make();
    r.callLater("ping", 1.0);
    stepSeconds(0.9);
    EXPECT_EQ(r.pings, 0);
    EXPECT_TRUE(r.isCallPending("ping"));
    stepSeconds(0.2);
    EXPECT_EQ(r.pings, 1);
    EXPECT_FALSE(r.isCallPending("ping"));

    Recorder& rep = *engine->createObject("Rep").addComponent<Recorder>();
    rep.callRepeating("ping", 0.5, 0.5);
    // Set after the call was scheduled, so a change of scale must also affect calls already
    // waiting.
    engine->time().setTimeScale(0.5);
    // 2.01 s at half speed is 1.005 s of game time, a small margin past the second call.
    stepSeconds(2.01);  // 1 s of game time: calls at 0.5 and 1.0
    EXPECT_EQ(rep.pings, 2);
    engine->time().setTimeScale(0);
    stepSeconds(5);
    EXPECT_EQ(rep.pings, 2) << "time scale 0 freezes timed calls";
    engine->time().setTimeScale(1);
    // Without the cancel, the next 2 s at full speed would add about four pings.
    rep.cancelCall("ping");
    stepSeconds(2);
    EXPECT_EQ(rep.pings, 2);
}

TEST_F(TimedCallTest, CallsSurviveDeactivationDieWithTheObjectAndFireOncePerFrameAtMost) {
    Recorder& r = make();
    r.callLater("ping", 0.5);
    // Routines are dropped at this point, but timed calls keep running.
    r.object().setActive(false);
    stepSeconds(1);
    EXPECT_EQ(r.pings, 1) << "a timed call survives deactivation";

    Recorder& fast = *engine->createObject("F").addComponent<Recorder>();
    // A 1 ms interval can fall due many times within one frame. Missed calls are not made up, so
    // ten frames give ten pings.
    fast.callRepeating("ping", 0, 0.001);
    stepFrames(10);
    EXPECT_EQ(fast.pings, 10);

    Recorder& doomed = *engine->createObject("D").addComponent<Recorder>();
    doomed.callLater("ping", 1);
    // Taken before the destruction, because a Ref can be asked afterwards whether its target still
    // exists and a plain reference cannot.
    Ref<Recorder> ref(doomed);
    doomed.object().destroy();
    stepSeconds(2);
    EXPECT_FALSE(ref);

    Recorder& unknown = make();
    unknown.callLater("noSuchOperation", 0);
    // No frame has run yet, so the unknown name is reported by callLater itself and nothing is
    // left pending.
    EXPECT_TRUE(log->contains("noSuchOperation"));
    EXPECT_FALSE(unknown.isCallPending("noSuchOperation"));
}

TEST_F(TimedCallTest, PhysicsStepsFollowScaledTime) {
    Recorder& r = make();
    stepSeconds(1);
    // physicsSteps keeps growing, so each later check subtracts an earlier reading.
    const int normal = r.physicsSteps;
    EXPECT_NEAR(normal, 60, 1);
    engine->time().setTimeScale(0.5);
    stepSeconds(1);
    EXPECT_NEAR(r.physicsSteps - normal, 30, 1);
    engine->time().setTimeScale(0);
    const int frozen = r.physicsSteps;
    stepSeconds(1);
    EXPECT_EQ(r.physicsSteps, frozen);
    EXPECT_EQ(engine->time().deltaTime(), 0) << "frames still run with a zero frame time";
    engine->time().setTimeScale(1);
    engine->frame(10.0);  // a long stall is capped, not one huge step
    // Uncapped, 10 s at about 60 steps a second would be some 600 steps; 21 steps cover only 0.35
    // s.
    EXPECT_LE(r.physicsSteps - frozen, 21);
}

}  // namespace
}  // namespace ks::test
