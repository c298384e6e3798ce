/*
 * Drives a ClipPlayer through scene content and steps the engine clock to see what its clips do to
 * the scene. The fixture loads a panel whose player holds a one-shot clip and a looping one;
 * curves write to the panel, its children and a widget's fields, while events land in a recorder
 * on the same object. Tests start a clip, step a known time, then compare poses and recorded calls
 * with values worked out from the keys. The last test stands apart and loads a faulty scene to
 * check the error it reports.
 */
#include <gtest/gtest.h>

#include "engine/anim/clip_player.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_object.h"
#include "tests/engine/anim/anim_test_components.h"
#include "tests/support/engine_fixture.h"

namespace ks {
namespace {

using test::EventRecorder;
using test::FillWidget;

// A results panel: a title that slides, a bar that fills, a star that appears, and events.
constexpr const char* kPanelScene = R"({"objects": [{"name": "Panel", "components": [
    {"type": "EventRecorder"},
    {"type": "ClipPlayer", "defaultClip": "RoundAnimMain", "playOnEnable": false, "clips": [
      {"name": "RoundAnimMain", "length": 2,
       "curves": [{"path": "Title", "property": "position", "keys": [[0, [0, 0, 0]], [2, [0, 100, 0]]]},
                  {"path": "Bar", "property": "FillWidget.fillAmount", "keys": [[0, 0], [1, 1]]},
                  {"path": "Bar", "property": "FillWidget.color", "keys": [[0, [1, 1, 1, 0]], [2, [1, 0, 0, 1]]]},
                  {"path": "Star", "property": "active", "keys": [[0, false], [1.5, true]]}],
       "events": [{"time": 1, "op": "Hit"}, {"time": "end", "op": "Mark", "arg": "end"}]},
      {"name": "frontFlip", "wrap": "loop",
       "curves": [{"property": "rotation", "keys": [[0, [0, 0, 0]], [1, [360, 0, 0]]]}],
       "events": [{"time": 0, "op": "Mark", "arg": "lap"}]}]}],
  "children": [{"name": "Title"}, {"name": "Bar", "components": [{"type": "FillWidget"}]}, {"name": "Star"}]}]})";

class ClipPlayerTest : public test::EngineFixture {
protected:
    void SetUp() override { loadScene(kPanelScene); }
    ClipPlayer& player() { return *object("Panel").getComponent<ClipPlayer>(); }
    EventRecorder& recorder() { return *object("Panel").getComponent<EventRecorder>(); }
};

TEST_F(ClipPlayerTest, EventsFireOnceAtTheirTimeUnderSlowMotion) {
    engine->time().setTimeScale(0.5);
    const double start = engine->time().gameTime();
    ASSERT_TRUE(player().play("RoundAnimMain"));
    stepSeconds(6);  // three seconds of game time: the clip and its end are well past
    ASSERT_EQ(recorder().count("Hit"), 1u);
    // A frame of 1/60 s at half speed advances the game by 1/120 s, so an event may be seen up to
    // that much after its time.
    EXPECT_NEAR(recorder().calls[0].gameTime - start, 1.0, 1.0 / 120 + 1e-9) << "one clip second is one game second";
    ASSERT_EQ(recorder().count("Mark"), 1u);
    // Calls are kept in the order they arrive, so index 0 is the event at 1 s and index 1 the one
    // bound to the end, which is 2 s by the clip's length.
    EXPECT_EQ(recorder().calls[1].argument, "end");
    EXPECT_NEAR(recorder().calls[1].gameTime - start, 2.0, 1.0 / 120 + 1e-9);
    EXPECT_FALSE(player().isPlaying());
}

TEST_F(ClipPlayerTest, CurvesDriveChildrenFieldsAndActiveFlags) {
    // Without a name, play takes the default clip, here RoundAnimMain.
    player().play();
    stepSeconds(0.5);
    // A quarter of the 2 s clip has run: the title is at 100 * 0.5 / 2 = 25 and the colour's alpha
    // at 0.25, while the bar's keys span 1 s and give 0.5. The star's flag changes at 1.5 s, so it
    // is still off.
    EXPECT_NEAR(object("Panel/Title").transform().localPosition().y, 25.0f, 1e-3);
    auto* bar = object("Panel/Bar").getComponent<FillWidget>();
    EXPECT_NEAR(bar->fillAmount, 0.5f, 1e-3);
    EXPECT_NEAR(bar->color.a, 0.25f, 1e-3);
    EXPECT_FALSE(object("Panel/Star").activeSelf());
    // Brings the clip to 1.75 s, past the star's key at 1.5 s but short of the end at 2 s.
    stepSeconds(1.25);
    EXPECT_TRUE(object("Panel/Star").activeSelf());
    stepSeconds(1);
    EXPECT_FLOAT_EQ(object("Panel/Title").transform().localPosition().y, 100.0f) << "a finished clip holds its end pose";
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
    EXPECT_EQ(bar->color, (Color{1, 0, 0, 1}));
}

TEST_F(ClipPlayerTest, LoopingClipTurnsFullCirclesAndFiresEachPass) {
    ASSERT_TRUE(player().play("frontFlip"));
    stepSeconds(0.5);
    // Half a second at 360 degrees per second is a half turn about x, which points forward from +z
    // to -z. Blending the two keys as orientations would show no turn, since 0 and 360 degrees are
    // the same orientation.
    const Vec3 forward = object("Panel").transform().forward();
    EXPECT_NEAR(forward.z, -1.0f, 1e-3) << "half of a 0 -> 360 key pair is upside down, not no turn at all";
    // After 2.5 s in total, passes have begun at 0, 1 and 2 s, and the third stands at 0.5 s.
    stepSeconds(2.0);
    EXPECT_EQ(recorder().count("Mark"), 3u) << "the event at 0 fires at the start of each of three passes";
    EXPECT_TRUE(player().isPlaying("frontFlip"));
    EXPECT_NEAR(player().time(), 0.5f, 1e-3);
    player().Stop();
    EXPECT_FALSE(player().isPlaying());
}

TEST_F(ClipPlayerTest, PingPongRunsBackAndFiresEventsOnTheWayBack) {
    AnimationClip clip;
    clip.name = "bounce";
    clip.wrap = WrapMode::PingPong;
    AnimationCurve curve;
    curve.target = CurveTarget::LocalPosition;
    curve.keys = {{0, Vec4(0)}, {1, Vec4(10, 0, 0, 0)}};
    clip.curves.push_back(curve);
    // Fires at a quarter of the clip: 0.25 s on the way out and 1.75 s on the way back, so one
    // call is expected at 1.5 s and two at 2 s.
    clip.events.push_back({0.25f, false, "", "", "Hit", {}});
    player().addClip(clip);
    ASSERT_TRUE(player().play("bounce"));
    stepSeconds(1.5);
    // At 1.5 s the clip has turned round and is back at 0.5 s, half way to 10. The tolerance
    // covers one frame of travel, 10 / 60 = 0.17.
    EXPECT_NEAR(object("Panel").transform().localPosition().x, 5.0f, 0.2f);
    EXPECT_EQ(recorder().count("Hit"), 1u);
    stepSeconds(0.5);
    EXPECT_EQ(recorder().count("Hit"), 2u) << "passed again on the way back";
}

TEST_F(ClipPlayerTest, RelativeCurvesFlipFromTheHeadingTheyStartAt) {
    const Json flip = Json::parse(R"({"name": "frontFlip", "curves": [
        {"property": "rotation", "relative": true, "keys": [[0, [0, 0, 0]], [1, [360, 0, 0]]]},
        {"property": "position", "relative": true, "keys": [[0, [0, 0, 0]], [0.5, [0, 2, 0]], [1, [0, 0, 0]]]}]})");
    AnimationClip clip;
    std::vector<std::string> errors;
    ASSERT_TRUE(readAnimationClip(flip, clip, errors));
    // The scene already gave this player a clip called frontFlip that is not relative. The
    // expectations below hold only if the added clip is the one found under that name.
    player().addClip(clip);
    Transform& bike = object("Panel").transform();
    // Relative curves add to the pose held when play is called, so the pose has to be set first.
    // With (5, 0, 7) and a middle key of (0, 2, 0), the bike is at (5, 2, 7) half way.
    bike.setLocalPosition({5, 0, 7});
    bike.setLocalEulerAngles({0, 90, 0});
    ASSERT_TRUE(player().play("frontFlip"));
    stepSeconds(0.5);
    EXPECT_NEAR(bike.forward().x, -1.0f, 1e-3) << "upside down half way, still heading along x";
    EXPECT_NEAR(bike.localPosition().y, 2.0f, 1e-3);
    EXPECT_NEAR(bike.localPosition().x, 5.0f, 1e-4);
    // Runs to 1.1 s, past the 1 s clip, so the values checked are the held end pose: a full turn
    // and no offset from the start.
    stepSeconds(0.6);
    EXPECT_NEAR(bike.forward().x, 1.0f, 1e-4) << "back on the heading it started with";
    EXPECT_NEAR(bike.localPosition().z, 7.0f, 1e-4);
}

TEST_F(ClipPlayerTest, UnknownClipsAndBrokenBindingsWarnWithoutStopping) {
    EXPECT_FALSE(player().play("backflip"));
    EXPECT_TRUE(log->contains("no clip 'backflip'"));
    AnimationClip clip;
    clip.name = "broken";
    AnimationCurve missingChild;
    missingChild.path = "Nowhere";
    missingChild.keys = {{0, Vec4(1)}};
    AnimationCurve missingField;
    missingField.path = "Bar";
    missingField.target = CurveTarget::Field;
    missingField.component = "FillWidget";
    missingField.field = "radius";
    missingField.keys = {{0, Vec4(1)}};
    clip.curves = {missingChild, missingField};
    clip.events.push_back({0, false, "", "", "NoSuchOperation", {}});
    player().addClip(clip);
    // Broken bindings do not make play fail; it returns true and the problems show up in the log.
    EXPECT_TRUE(player().play("broken"));
    // The frames give the event at time 0 a chance to fire, which is what brings the warning about
    // the operation.
    stepFrames(2);
    EXPECT_TRUE(log->contains("no child 'Nowhere'"));
    EXPECT_TRUE(log->contains("FillWidget.radius"));
    EXPECT_TRUE(log->contains("no component of 'Panel' has that operation"));
}

TEST_F(ClipPlayerTest, PlaysItsDefaultClipWhenActivatedAndByOperation) {
    // The scene sets this flag to false, so loading it started nothing; turning the object off and
    // on again is what triggers the default clip.
    player().playOnEnable = true;
    object("Panel").setActive(false);
    object("Panel").setActive(true);
    EXPECT_TRUE(player().isPlaying("RoundAnimMain"));
    player().Stop();
    // The operation's argument names the clip, so frontFlip plays instead of the default.
    EXPECT_TRUE(player().invoke("Play", OpArg("frontFlip")));
    EXPECT_TRUE(player().isPlaying("frontFlip"));
}

TEST_F(ClipPlayerTest, ZeroTimeScaleFreezesAndUnscaledTimeDoesNot) {
    engine->time().setTimeScale(0);
    player().play();
    stepSeconds(1);
    EXPECT_FLOAT_EQ(object("Panel/Title").transform().localPosition().y, 0.0f);
    // Switching clocks in the middle of a clip counts just the time from here on: one real second
    // of the 2 s clip gives 50, without the second spent frozen.
    player().unscaledTime = true;
    stepSeconds(1);
    EXPECT_NEAR(object("Panel/Title").transform().localPosition().y, 50.0f, 1e-3);
}

// A clip written inside a scene is held to a stricter rule than one in a clip file: a bad property
// fails the whole load instead of being skipped with a warning. The error joins the document's
// name to the place inside it, down through object, component, clip and curve.
TEST(ClipSceneContent, BrokenInlineClipFailsTheLoadWithItsPath) {
    // Declared before the engine, so it is destroyed after it and is still there while the engine
    // shuts down.
    LogCapture capture;
    Engine engine(test::testConfig());
    const Json scene = Json::parse(R"({"objects": [{"name": "A", "components": [
        {"type": "ClipPlayer", "clips": [{"name": "x", "curves": [{"property": "wobble", "keys": [[0, 1]]}]}]}]}]})");
    const LoadResult result = loadSceneDocument(engine, scene, "scenes/Test.json", 0);
    EXPECT_FALSE(result.ok);
    // An assertion that ends the test here, because the next check reads the first error.
    ASSERT_FALSE(result.errors.empty());
    EXPECT_NE(result.errors[0].find("scenes/Test.json: /objects/0/components/0/clips/0/curves/0/property"), std::string::npos)
        << result.errors[0];
}

}  // namespace
}  // namespace ks
