// The rider's pose on a kit vehicle: the pose clip's time from the pitch, and the limbs on the bars.
#include <cmath>

#include "game/vehicles/kit/driver_pose_control.h"
#include "game/vehicles/kit/steering.h"
#include "game/vehicles/rider_figure.h"
#include "tests/game/kit/kit_fixture.h"

namespace ks::test {
namespace {

// Checks the rider in two ways. PoseTimeTest calls wantedTime on a bare DriverPoseControl, with no
// scene, and compares the clip time for a pitch and a pair of limits. KitRiderTest runs a whole
// bike and measures how far the rider's hand and foot bones are from the targets the control
// holds, before and after the bars turn.
struct PoseCase {
    const char* label;
    float pitch, min01, max01, expected;
};

class PoseTimeTest : public ::testing::TestWithParam<PoseCase> {};

TEST_P(PoseTimeTest, PitchPicksThePoseFrame) {
    kit::DriverPoseControl pose;
    pose.min01 = GetParam().min01;
    pose.max01 = GetParam().max01;
    const float time = pose.wantedTime(GetParam().pitch);
    EXPECT_TRUE(std::isfinite(time));
    EXPECT_NEAR(time, GetParam().expected, 1e-5f);
}

// With limits 0 and 1 the time falls as the pitch rises: 1 at -0.5, 0.5 when level, 0 at 0.5.
// Beyond that range it stays at the limit, so 0.8 still gives 0 and -1 still gives 1. When both
// limits are equal, the result is that value at any pitch tried here.
INSTANTIATE_TEST_SUITE_P(Pitches, PoseTimeTest,
                         ::testing::Values(PoseCase{"level", 0, 0, 1, 0.5f}, PoseCase{"noseUpSteeply", 0.5f, 0, 1, 0},
                                           PoseCase{"noseUpPastTheLimit", 0.8f, 0, 1, 0},
                                           PoseCase{"noseDown", -0.5f, 0, 1, 1}, PoseCase{"straightDown", -1, 0, 1, 1},
                                           PoseCase{"equalLimits", 0.1f, 0.3f, 0.3f, 0.3f},
                                           // 0 / 0 without the guard: not a number, for ever after.
                                           PoseCase{"equalLimitsAtTheTurningPitch", 0.5f, 0.3f, 0.3f, 0.3f},
                                           PoseCase{"equalLimitsLevel", 0, 0.6f, 0.6f, 0.6f}),
                         [](const auto& info) { return std::string(info.param.label); });

class KitRiderTest : public KitFixture {};

TEST_F(KitRiderTest, HandsHoldTheBarsAsTheyTurnAndFeetStayOnThePegs) {
    loadGround({kBike});
    stepSeconds(1);
    SceneObject& rider = object(std::string(kBike) + "/Rider/Driver");
    const RiderFigure* figure = rider.getComponent<RiderFigure>();
    ASSERT_NE(figure, nullptr);
    const kit::DriverPoseControl* control = rider.getComponent<kit::DriverPoseControl>();
    const Transform& frame = pose(kBike);
    // A missing bone counts as a huge distance, so the bounds below fail with a number instead of
    // dereferencing null.
    auto handOffset = [&] {
        const SceneObject* hand = figure->bone("RightHand");
        return hand ? glm::length(hand->transform().position() - control->rightHand->transform().position()) : 1e9f;
    };
    EXPECT_LT(handOffset(), 0.08f);
    // Taken in the bike's own frame, so that the bike rolling or leaning does not pass for a turn
    // of the bars.
    const Vec3 gripBefore = frame.inverseTransformPoint(control->rightHand->transform().position());
    controller(kBike).RightDown();
    stepSeconds(1);
    // The comparison below means something only if the bars really turned, so the test stops here
    // if they did not.
    ASSERT_GT(vehicle(kBike).steering->rotation, 10.f);
    const Vec3 gripAfter = frame.inverseTransformPoint(control->rightHand->transform().position());
    EXPECT_GT(glm::length(gripAfter - gripBefore), 0.05f) << "the hand target did not turn with the bars";
    EXPECT_LT(handOffset(), 0.08f);
    const SceneObject* foot = figure->bone("RightFoot");
    ASSERT_NE(foot, nullptr);
    EXPECT_LT(glm::length(foot->transform().position() - control->rightFoot->transform().position()), 0.1f);
}

}  // namespace
}  // namespace ks::test
