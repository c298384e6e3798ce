// Lives, revive and finish of a stunt level, driven by scripted contacts and answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/settings_keys.h"
#include "game/modes/stunt/stunt_level_run.h"
#include "tests/support/engine_fixture.h"

namespace ks {
namespace {

// What a script can do to a run. All three falls call fall(): Fall passes false for both
// arguments, FallWithVideo sets the second to true and DirectFall sets both.
enum class Event { Fall, FallWithVideo, DirectFall, BackOnTrack, Revive, Decline, Finish };

struct Step {
    Event event;
    // Only meaningful together with the event, since fall answers and true or false share one int.
    int answer;  // the StuntFall for falls, else 1 for true and 0 for false
};

struct RunCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    std::string name;
    int lives;
    std::vector<Step> steps;
    int livesAfter;
    // Both this and lost are false while the run is still open, for instance during a revive
    // offer.
    bool won;
    bool lost;
};

// GoogleTest finds this through the argument's namespace and prints the case name in place of the
// raw bytes.
void PrintTo(const RunCase& c, std::ostream* out) { *out << c.name; }

constexpr int answer(StuntFall f) { return static_cast<int>(f); }
constexpr int kIgnored = answer(StuntFall::Ignored);
constexpr int kRespawn = answer(StuntFall::Respawn);
constexpr int kOffer = answer(StuntFall::OfferRevive);
constexpr int kFail = answer(StuntFall::Fail);

class StuntLevelRunTable : public ::testing::TestWithParam<RunCase> {};

TEST_P(StuntLevelRunTable, AnswersEachContact) {
    const RunCase& c = GetParam();
    StuntLevelRun run(c.lives);
    for (size_t i = 0; i < c.steps.size(); ++i) {
        const Step& s = c.steps[i];
        // No true or false answer equals -1, so an event without a branch cannot pass for one of
        // those.
        int got = -1;
        switch (s.event) {
            case Event::Fall: got = answer(run.fall(false, false)); break;
            case Event::FallWithVideo: got = answer(run.fall(false, true)); break;
            case Event::DirectFall: got = answer(run.fall(true, true)); break;
            // backOnTrack() returns nothing, so the step passes by itself; its effect shows in how
            // the next fall is answered.
            case Event::BackOnTrack: run.backOnTrack(); got = s.answer; break;
            case Event::Revive: got = run.revive(); break;
            case Event::Decline: got = run.declineRevive(); break;
            case Event::Finish: got = run.reachFinish(); break;
        }
        EXPECT_EQ(got, s.answer) << "step " << i;
    }
    EXPECT_EQ(run.lives(), c.livesAfter);
    EXPECT_EQ(run.finished(), c.won);
    EXPECT_EQ(run.failed(), c.lost);
}

// From two lives, two falls leave 1 and then 0; the third is offered a revive if a video is ready
// and fails if not. A BackOnTrack must separate falls, or the next contact counts as the same fall
// and is ignored. It does not end a pending offer, though, while a revival makes the next fall
// count even without it. A direct fall fails at once, with a video ready and lives left, and takes
// none of them.
INSTANTIATE_TEST_SUITE_P(
    Contacts, StuntLevelRunTable,
    ::testing::Values(
        RunCase{"TwoLivesThenTheThirdFallOffersRevive", 2,
                {{Event::Fall, kRespawn}, {Event::BackOnTrack, 0}, {Event::Fall, kRespawn}, {Event::BackOnTrack, 0},
                 {Event::FallWithVideo, kOffer}},
                0, false, false},
        RunCase{"TheThirdFallWithoutVideoFails", 2,
                {{Event::Fall, kRespawn}, {Event::BackOnTrack, 0}, {Event::Fall, kRespawn}, {Event::BackOnTrack, 0},
                 {Event::Fall, kFail}, {Event::BackOnTrack, 0}, {Event::Fall, kIgnored}},
                0, false, true},
        RunCase{"EveryColliderOfOneFallCostsOneLife", 2,
                {{Event::Fall, kRespawn}, {Event::Fall, kIgnored}, {Event::Fall, kIgnored}},
                1, false, false},
        RunCase{"FallsDuringTheReviveOfferAreThatFall", 0,
                {{Event::FallWithVideo, kOffer}, {Event::BackOnTrack, 0}, {Event::FallWithVideo, kIgnored},
                 {Event::Revive, 1}, {Event::Revive, 0}},
                0, false, false},
        RunCase{"AfterARevivalTheNextFallIsJudgedAgain", 0,
                {{Event::FallWithVideo, kOffer}, {Event::Revive, 1}, {Event::Fall, kFail}},
                0, false, true},
        RunCase{"DecliningTheReviveFails", 0,
                {{Event::FallWithVideo, kOffer}, {Event::Decline, 1}, {Event::Revive, 0}, {Event::Finish, 0}},
                0, false, true},
        RunCase{"ADirectFailUsesNoLives", 2, {{Event::DirectFall, kFail}, {Event::Finish, 0}}, 2, false, true},
        RunCase{"TheFinishLatches", 2, {{Event::Finish, 1}, {Event::Finish, 0}}, 2, true, false},
        RunCase{"AFallAfterTheFinishChangesNothing", 1,
                {{Event::Finish, 1}, {Event::Fall, kIgnored}, {Event::DirectFall, kIgnored},
                 {Event::FallWithVideo, kIgnored}},
                1, true, false},
        RunCase{"ReviveAndDeclineWithNoOfferDoNothing", 3, {{Event::Revive, 0}, {Event::Decline, 0}}, 3, false, false}),
    [](const auto& info) { return info.param.name; });

class StuntFinishPayTest : public test::EngineFixture {};

TEST_F(StuntFinishPayTest, TheNewestLevelPaysTheBonusAndAdvancesAReplayOnlyTheReward) {
    struct PayCase {
        const char* name;
        // The store key of the career counter, one for the bike and one for the quad bike.
        const char* careerKey;
        int counter;
        int level;
        bool bonus;
    };
    // Only a level equal to the counter earns the bonus and moves the counter on: 3 against 3 and
    // 0 against 0 do, while 1 and 5 against 3 bring the plain reward.
    const PayCase cases[] = {
        {"bike beats its newest level", keys::StuntLevel, 3, 3, true},
        {"bike replays an older level", keys::StuntLevel, 3, 1, false},
        {"a level beyond the counter", keys::StuntLevel, 3, 5, false},
        {"quad bike beats its newest level", keys::ATVStuntLevel, 0, 0, true},
    };
    // A fixed seed makes every run draw the same rewards.
    Random random(7);
    for (const PayCase& c : cases) {
        store().setInt(keys::GameRewardS, 1000);
        // Both careers start at 9 and then the case's own counter is overwritten, so a write to
        // the wrong career shows up as a value other than 9.
        store().setInt(keys::StuntLevel, 9);
        store().setInt(keys::ATVStuntLevel, 9);
        store().setInt(c.careerKey, c.counter);
        const StuntFinishPay pay = StuntLevelRun::payFinish(store(), c.careerKey, c.level, 501, random);
        EXPECT_GE(pay.reward, 2500) << c.name;
        EXPECT_LT(pay.reward, 5000) << c.name;
        EXPECT_EQ(pay.bonus, c.bonus ? 501 : 0) << c.name;
        EXPECT_EQ(pay.advanced, c.bonus) << c.name;
        // A reward of 3000 on the newest level, for example, must leave 1000 + 3000 + 501 = 4501
        // in the store.
        EXPECT_EQ(store().getInt(keys::GameRewardS), 1000 + pay.reward + pay.bonus) << c.name;
        EXPECT_EQ(store().getInt(c.careerKey), c.counter + (c.bonus ? 1 : 0)) << c.name;
        // This compares pointers, not text; it works because the cases take their keys from these
        // same constants.
        const char* otherKey = c.careerKey == keys::StuntLevel ? keys::ATVStuntLevel : keys::StuntLevel;
        EXPECT_EQ(store().getInt(otherKey), 9) << c.name << ": the other vehicle's career is untouched";
    }
}

TEST_F(StuntFinishPayTest, TheRewardCoversItsWholeRangeAndNeverTheTop) {
    Random random(11);
    bool low = false, high = false;
    // The range holds 2500 values, so with an even spread 20000 draws hit each about eight times.
    // Missing one end is then unlikely, and the fixed seed makes the outcome repeat.
    for (int i = 0; i < 20000; ++i) {
        // A null career key stands for a finish without a career; only the reward matters here.
        const int reward = StuntLevelRun::payFinish(store(), nullptr, 0, 501, random).reward;
        ASSERT_GE(reward, 2500);
        ASSERT_LT(reward, 5000);
        low = low || reward == 2500;
        high = high || reward == 4999;
    }
    EXPECT_TRUE(low && high) << "both ends of [2500, 4999] are paid";
}

// The choice wins if it lies in 0 to count - 1, then the career counter under the same limit, and
// -1 means no start point. With 30 levels the last index is 29, so a choice of 30 falls back to
// the counter 7, and a counter of 30 is no start either.
TEST(StuntStartLevel, FallsBackInsideTheLevelList) {
    struct StartCase {
        int selected, beaten, count, expected;
    } const cases[] = {
        {2, 5, 30, 2},    // an older level replayed starts on that level, not the newest one
        {4, 4, 30, 4},    // the newest unbeaten level
        {-1, 30, 30, -1}, // every level beaten and no valid choice: no start point
        {30, 7, 30, 7},   // a stored choice past the list falls back to the career counter
        {0, 0, 0, -1},    // a scene with no levels
    };
    for (const StartCase& c : cases)
        EXPECT_EQ(stuntStartLevel(c.selected, c.beaten, c.count), c.expected)
            << c.selected << "/" << c.beaten << "/" << c.count;
}

}  // namespace
}  // namespace ks
