/*
 * Feeds JSON to the clip reader and checks the clip or the error messages that come out, without
 * an engine or a scene. The first test reads one valid clip that mixes curve kinds and event
 * forms, the second runs a table of faulty clips, and the third builds a curve by hand to check
 * how values between and beyond its keys are found.
 */
#include <gtest/gtest.h>

#include "engine/anim/animation_clip.h"

namespace ks {
namespace {

TEST(ClipReader, ReadsCurvesEventsAndWrap) {
    const Json json = Json::parse(R"({"name": "RoundAnimMain", "wrap": "pingPong",
        "curves": [{"path": "Panel/Title", "property": "position", "keys": [[0.5, [0, 2, 0]], [0, [0, 0, 0]]]},
                   {"property": "Image.color", "interpolation": "step", "keys": [{"time": 0, "value": "#ff000080"}]},
                   {"property": "active", "keys": [[0, false], [0.25, true]]}],
        "events": [{"time": "end", "op": "Done"}, {"time": 0.75, "op": "Mark", "component": "EventRecorder", "arg": "x"}]})");
    AnimationClip clip;
    std::vector<std::string> errors;
    ASSERT_TRUE(readAnimationClip(json, clip, errors)) << (errors.empty() ? "" : errors.front());
    EXPECT_EQ(clip.name, "RoundAnimMain");
    EXPECT_EQ(clip.wrap, WrapMode::PingPong);
    // The JSON gives no length, so it comes from the content: the last keys are at 0.5 and 0.25 s
    // and the timed event at 0.75 s. The end event has no time of its own to add.
    EXPECT_FLOAT_EQ(clip.length, 0.75f) << "the length covers the last key and event";
    ASSERT_EQ(clip.curves.size(), 3u);
    EXPECT_EQ(clip.curves[0].path, "Panel/Title");
    EXPECT_FLOAT_EQ(clip.curves[0].keys.front().time, 0.0f) << "keys are sorted";
    // The keys were written with 0.5 s first. Once sorted, 0.25 s lies half way between y = 0 and
    // y = 2.
    EXPECT_FLOAT_EQ(clip.curves[0].evaluate(0.25f).y, 1.0f);
    EXPECT_EQ(clip.curves[1].target, CurveTarget::Field);
    // A dotted property is split into the component and the field to drive.
    EXPECT_EQ(clip.curves[1].component, "Image");
    EXPECT_EQ(clip.curves[1].field, "color");
    // The last hex pair is the alpha: 0x80 is 128 of 255, about 0.502.
    EXPECT_NEAR(clip.curves[1].keys[0].value.w, 128.0f / 255, 1e-6);
    // Just before the key at 0.25 s the flag is still 0; a linear blend would give 0.8.
    EXPECT_EQ(clip.curves[2].evaluate(0.2f).x, 0.0f) << "active flags step";
    ASSERT_EQ(clip.events.size(), 2u);
    EXPECT_EQ(clip.events[0].operation, "Mark") << "end events sort last";
    EXPECT_EQ(clip.events[0].argument.asString(), "x");
    EXPECT_TRUE(clip.events[1].atEnd);
}

TEST(ClipReader, ReportsEachProblemWithItsPath) {
    struct Case {
        const char* json;
        const char* expected;
    };
    const std::vector<Case> cases{
        {R"({"curves": []})", "/: a clip needs a \"name\""},
        {R"({"name": "a", "wrap": "sideways"})", "/wrap: expected once, loop, pingPong or clamp"},
        {R"({"name": "a", "curves": [{"property": "colour", "keys": [[0, 1]]}]})", "/curves/0/property: unknown property"},
        {R"({"name": "a", "curves": [{"property": "position", "keys": [[-1, [0, 0, 0]]]}]})", "/curves/0/keys/0: expected [time >= 0"},
        {R"({"name": "a", "curves": [{"property": "position", "keys": [[0, "left"]]}]})", "/curves/0/keys/0/1: expected a number"},
        {R"({"name": "a", "curves": [{"property": "scale", "keys": []}]})", "/curves/0: a curve needs at least one key"},
        {R"({"name": "a", "events": [{"time": 1}]})", "/events/0: missing \"op\""},
        {R"({"name": "a", "events": [{"time": "later", "op": "x"}]})", "/events/0/time: expected seconds"},
        {R"({"name": "a", "speed": 2})", "/speed: unknown field"},
    };
    for (const auto& c : cases) {
        AnimationClip clip;
        // Made anew for each case, so a message from an earlier case cannot satisfy a later one.
        std::vector<std::string> errors;
        EXPECT_FALSE(readAnimationClip(Json::parse(c.json), clip, errors)) << c.json;
        bool found = false;
        // Matches a part of the message and accepts it anywhere in the list, so the wording after
        // the expected part and extra errors do not matter.
        for (const auto& e : errors) found = found || e.find(c.expected) != std::string::npos;
        EXPECT_TRUE(found) << c.json << " gave: " << (errors.empty() ? "(nothing)" : errors.front());
    }
}

TEST(ClipReader, CurvesHoldTheirEndsAndSmoothEases) {
    AnimationCurve curve;
    curve.keys = {{1, Vec4(10)}, {2, Vec4(20)}};
    // Before the first key at 1 s and after the last at 2 s the nearest key's value holds; nothing
    // is extrapolated. In between, 1.25 s gives 10 + 0.25 * 10 = 12.5.
    EXPECT_FLOAT_EQ(curve.evaluate(0).x, 10);
    EXPECT_FLOAT_EQ(curve.evaluate(5).x, 20);
    EXPECT_FLOAT_EQ(curve.evaluate(1.25f).x, 12.5f);
    curve.interpolation = KeyInterpolation::Smooth;
    // Smooth starts slowly, so it lags the linear value in the first half and meets it at the
    // middle, where both give 15.
    EXPECT_LT(curve.evaluate(1.25f).x, 12.5f);
    EXPECT_FLOAT_EQ(curve.evaluate(1.5f).x, 15);
    curve.interpolation = KeyInterpolation::Step;
    // Step keeps the earlier key's value right up to the next key's time.
    EXPECT_FLOAT_EQ(curve.evaluate(1.99f).x, 10);
}

}  // namespace
}  // namespace ks
