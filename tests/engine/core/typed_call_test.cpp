// Timed calls and invokes through member functions instead of registered names.
#include <gtest/gtest.h>

#include "tests/engine/core/test_components.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

// Members that are not registered operations, and a tally kept outside the component so that a
// call after its destruction would still show.
class Scheduled : public Recorder {
public:
    // The first tally slot counts tick and the second counts tock, so a test can tell which of the
    // two ran.
    void tick() { ++*tally; }
    void tock() { tally[1] += 1; }
    // Shares the first slot with tick and cancels itself from inside its own third call. The
    // comparison is with exactly 3, so the slot has to start at zero.
    void stopAfterThree() {
        if (++*tally == 3) cancelCall(&Scheduled::stopAfterThree);
    }
    // Not owned. It points at the fixture's array and is dereferenced without a null check, so it
    // must be set before any scheduled call runs; make() does that.
    int* tally = nullptr;
};

// Derives from Component directly, not from Scheduled or Recorder, so its member pointers are of
// the wrong type for those components.
class Other : public Component {
public:
    void mark(int by) { marks += by; }
    void doubleMarks() { marks *= 2; }
    int marks = 0;
};

class TypedCallTest : public EngineFixture {
protected:
    // Every component made here counts into the same fixture array, so tests with several of them
    // compare running totals. The reference is valid only until the component is destroyed.
    Scheduled& make(const char* name = "S") {
        auto& s = *engine->createObject(name).addComponent<Scheduled>();
        s.tally = tally;
        return s;
    }
    // GoogleTest builds a new fixture object for each test, so both counts start at zero.
    int tally[2] = {0, 0};
};

struct ScaleCase {
    const char* label;
    double timeScale;
    // Multiplied by timeScale, this gives the scaled time that the two delays are measured
    // against.
    double realSeconds;  // stepped before looking
    int onceCalls;       // callLater(&tick, 1)
    int repeatingCalls;  // callRepeating(&tock, 0.5, 0.5)
};

class TypedCallScaleTest : public TypedCallTest, public ::testing::WithParamInterface<ScaleCase> {};

// In slowMotion, 2.1 real seconds at scale 0.5 make 1.05 scaled seconds: tick has run at 1.0, and
// tock at 0.5 and 1.0. In slowMotionEarly, 1.1 real seconds make only 0.55, enough for one tock
// and no tick.
TEST_P(TypedCallScaleTest, TypedCallsRunInScaledTime) {
    const ScaleCase& c = GetParam();
    Scheduled& s = make();
    engine->time().setTimeScale(c.timeScale);
    s.callLater(&Scheduled::tick, 1.0);
    s.callRepeating(&Scheduled::tock, 0.5, 0.5);
    stepSeconds(c.realSeconds);
    EXPECT_EQ(tally[0], c.onceCalls);
    EXPECT_EQ(tally[1], c.repeatingCalls);
    // A once call is pending exactly as long as it has not run, so the expected value follows from
    // onceCalls.
    EXPECT_EQ(s.isCallPending(&Scheduled::tick), c.onceCalls == 0);
    EXPECT_TRUE(s.isCallPending(&Scheduled::tock)) << "a repeating call stays pending";
}

// The labels become part of the test names, so they must be unique and contain only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Scales, TypedCallScaleTest,
                         ::testing::Values(ScaleCase{"normal", 1.0, 1.1, 1, 2},
                                           ScaleCase{"slowMotion", 0.5, 2.1, 1, 2},
                                           ScaleCase{"slowMotionEarly", 0.5, 1.1, 0, 1},
                                           ScaleCase{"paused", 0.0, 10.0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

// The 0.25 seconds before the pause must still count: with the 0.3 after it they make 0.55, past
// the delay of 0.5, while 0.3 alone would not be enough. The 5 paused seconds add nothing.
TEST_F(TypedCallTest, APausedCallWaitsAndRunsOnceTimeMovesAgain) {
    Scheduled& s = make();
    s.callLater(&Scheduled::tick, 0.5);
    stepSeconds(0.25);
    engine->time().setTimeScale(0);
    stepSeconds(5);
    EXPECT_EQ(tally[0], 0);
    EXPECT_TRUE(s.isCallPending(&Scheduled::tick));
    engine->time().setTimeScale(1);
    stepSeconds(0.3);
    EXPECT_EQ(tally[0], 1);
    EXPECT_FALSE(s.isCallPending(&Scheduled::tick));
}

TEST_F(TypedCallTest, TypedCallsSurviveDeactivationAndDieWithTheirObjectOrComponent) {
    Scheduled& hidden = make("Hidden");
    hidden.callLater(&Scheduled::tick, 0.5);
    hidden.object().setActive(false);
    stepSeconds(1);
    EXPECT_EQ(tally[0], 1) << "deactivation keeps the call";

    Scheduled& doomed = make("Doomed");
    doomed.callLater(&Scheduled::tick, 0.5);
    doomed.callRepeating(&Scheduled::tock, 0, 0.1);
    stepFrames(1);
    // With a delay of 0 the repeating call may already have run in the frame just stepped, so the
    // count is recorded rather than assumed to be zero.
    const int tocksBefore = tally[1];
    doomed.object().destroy();
    stepSeconds(2);
    EXPECT_EQ(tally[0], 1) << "the once call died with its object";
    EXPECT_EQ(tally[1], tocksBefore) << "the repeating call died with its object";

    // Only the component goes; its object stays.
    Scheduled& alone = make("Alone");
    alone.callLater(&Scheduled::tick, 0.5);
    // Destroyed before its 0.5 second delay is over. The tally lives in the fixture, so a late
    // call would show as a 2 here.
    engine->destroy(alone);
    stepSeconds(1);
    EXPECT_EQ(tally[0], 1);
    EXPECT_NE(engine->findByPath("Alone"), nullptr) << "the object outlives its component";
}

// ping is registered as an operation, so its name and its member pointer refer to the same pending
// call. Each direction is tried: schedule by one form, then query and cancel by the other. The
// final 2 seconds outlast both delays, so a call that was not really cancelled would be counted.
TEST_F(TypedCallTest, ARegisteredMemberSharesItsPendingCallsWithTheNameForms) {
    Recorder& s = *engine->createObject("R").addComponent<Recorder>();
    s.callLater(&Recorder::ping, 1);
    EXPECT_TRUE(s.isCallPending("ping"));
    s.cancelCall("ping");
    EXPECT_FALSE(s.isCallPending(&Recorder::ping));

    s.callLater("ping", 1);
    EXPECT_TRUE(s.isCallPending(&Recorder::ping));
    s.cancelCall(&Recorder::ping);
    EXPECT_FALSE(s.isCallPending("ping"));
    stepSeconds(2);
    EXPECT_EQ(s.pings, 0);
}

TEST_F(TypedCallTest, MembersAreTellApartAndACallMayCancelItself) {
    Scheduled& s = make();
    s.callRepeating(&Scheduled::tick, 0, 0.1);
    s.callLater(&Scheduled::tock, 0.05);
    s.cancelCall(&Scheduled::tick);
    EXPECT_TRUE(s.isCallPending(&Scheduled::tock)) << "cancelling one member leaves the other";
    EXPECT_FALSE(s.isCallPending("tock")) << "an unregistered member has no name";
    stepSeconds(1);
    EXPECT_EQ(tally[0], 0);
    EXPECT_EQ(tally[1], 1);

    // stopAfterThree counts in this slot too and needs it to begin at zero.
    tally[0] = 0;
    s.callRepeating(&Scheduled::stopAfterThree, 0, 0.1);
    // Long enough for about twenty calls at this interval, so a count of exactly 3 shows that the
    // cancel took effect.
    stepSeconds(2);
    EXPECT_EQ(tally[0], 3);
    EXPECT_FALSE(s.isCallPending(&Scheduled::stopAfterThree));
}

TEST_F(TypedCallTest, TypedInvokeCallsTheMemberOnlyOnALiveComponentOfThatType) {
    SceneObject& holder = engine->createObject("Holder");
    Other& other = *holder.addComponent<Other>();
    // Going through the base type leaves the check of the component's real type to run time.
    Component& asComponent = other;
    EXPECT_TRUE(asComponent.invoke(&Other::mark, 2));
    EXPECT_EQ(other.marks, 2);

    Scheduled& s = make();
    Component& notAnOther = s;
    EXPECT_FALSE(notAnOther.invoke(&Other::mark, 5));
    EXPECT_TRUE(log->contains("cannot call a member of")) << "the warning names the wanted type";
    EXPECT_TRUE(log->contains("Other"));
    EXPECT_EQ(other.marks, 2);

    // A member pointer to another type cannot be scheduled on this one either.
    notAnOther.callLater(&Other::doubleMarks, 0);
    EXPECT_FALSE(notAnOther.isCallPending(&Other::doubleMarks));
    stepFrames(2);
    EXPECT_EQ(other.marks, 2);
}

}  // namespace
}  // namespace ks::test
