/*
 * Plays audio sources on an engine without a sound device and inspects the samples the mixer would
 * have sent out. Most tests build a source around a generated clip, start it and pull frames
 * through mixForTest, which also moves the playheads, so each pull continues where the last one
 * ended. Constant clips show gains and durations, while ramp clips show which clip frame is being
 * heard. Volume, pause and stop changes glide over a fixed number of frames, so the tests mix past
 * the glide before they expect steady values or silence.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "tests/engine/audio/audio_test_clips.h"
#include "tests/support/engine_fixture.h"

namespace ks {
namespace {

using test::constantClip;
using test::leftChannel;
using test::rampClip;
using test::soundingFrames;

// Gain changes, pauses and stops glide over this many frames; samples after it are settled.
constexpr size_t kGlide = AudioMixer::kRampFrames;

// The last stereo frame's left sample of a mix long enough for every glide to have ended.
float settledLeft(AudioService& audio) { return audio.mixForTest(kGlide + 4)[(kGlide + 3) * 2]; }
// Samples are interleaved, left then right, so the right one is one further on. Reading both
// channels mixes two separate stretches, so the source must still be sounding in the second.
float settledRight(AudioService& audio) { return audio.mixForTest(kGlide + 4)[(kGlide + 3) * 2 + 1]; }

class AudioSourceTest : public test::EngineFixture {
protected:
    AudioService& audio() { return engine->service<AudioService>(); }
    AudioSource& source(std::shared_ptr<const AudioClip> clip, const std::string& name = "Source") {
        auto& object = engine->createObject(name);
        auto* s = object.addComponent<AudioSource>();
        // Gives the source its samples directly, so no clip name has to be registered.
        s->setClipData(std::move(clip));
        return *s;
    }
};

TEST_F(AudioSourceTest, HeadlessUsesTheNullDevice) {
    EXPECT_FALSE(audio().hasDevice());
    // The frame counts and times in the tests below are based on this rate.
    EXPECT_EQ(audio().outputRate(), 48000);
}

TEST_F(AudioSourceTest, PitchChangesHowLongAClipSounds) {
    struct Case {
        float pitch;
        int clipRate;
        size_t expectedFrames;
    };
    // 4800 frames: 0.1 s at 48 kHz.
    const std::vector<Case> cases{{1.0f, 48000, 4800}, {2.0f, 48000, 2400}, {0.5f, 48000, 9600},
                                  {1.0f, 24000, 9600}, {2.0f, 24000, 4800}};
    for (const auto& c : cases) {
        auto& s = source(constantClip(0.5f, 4800, c.clipRate));
        s.pitch = c.pitch;
        s.Play();
        // Twice as long as the slowest case needs, so each clip runs out inside the mix. The
        // expected length is clip frames * 48000 / (clip rate * pitch); 4800 frames at 24 kHz and
        // pitch 2 come to 4800 again.
        const auto mixed = audio().mixForTest(20000);
        EXPECT_NEAR(static_cast<double>(soundingFrames(mixed)), static_cast<double>(c.expectedFrames), 1.0)
            << "pitch " << c.pitch << " clip rate " << c.clipRate;
        EXPECT_FALSE(s.isPlaying()) << "a one-shot ends by itself";
        // Removes the object at once, before the next case adds its own source. The reference s is
        // invalid from here on.
        engine->destroyImmediate(s.object());
    }
}

TEST_F(AudioSourceTest, LoopingWrapsToTheStart) {
    auto& s = source(rampClip(100));
    s.loop = true;
    s.Play();
    const auto left = leftChannel(audio().mixForTest(250));
    // Frame i of the ramp has the value (i + 1) / 100, so frame 99 gives 1 and frame 100 must be
    // back at 0.01. A skipped or repeated frame at the seam would shift the values after it. The
    // first frame is already at its full value, so starting a source has no glide.
    for (size_t i = 0; i < 250; ++i) ASSERT_FLOAT_EQ(left[i], static_cast<float>(i % 100 + 1) / 100) << "frame " << i;
    EXPECT_TRUE(s.isPlaying());

    // The same clip without loop plays once and falls silent.
    s.loop = false;
    // Play on a source that is still sounding starts again at the first frame, which is why the
    // ramp's peak is expected at index 99.
    s.Play();
    const auto once = leftChannel(audio().mixForTest(250));
    EXPECT_FLOAT_EQ(once[99], 1.0f);
    EXPECT_EQ(once[100], 0.0f);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, GlobalPauseSilencesAllButTheSourceThatIgnoresIt) {
    auto& music = source(constantClip(0.1f, 48000));
    auto& engineSound = source(constantClip(0.2f, 48000));
    auto& victory = source(constantClip(0.4f, 48000));
    victory.ignoreGlobalPause = true;
    for (auto* s : {&music, &engineSound, &victory}) s->Play();
    // Three constant sources simply add up: 0.1 + 0.2 + 0.4.
    EXPECT_NEAR(audio().mixForTest(10)[0], 0.7f, 1e-6);

    audio().setPaused(true);
    const auto paused = audio().mixForTest(480);
    // The held sources fade out over the glide, then only the ignoring one is heard.
    EXPECT_LT(paused[2 * (kGlide / 2)], 0.7f);
    // Half way through the glide the sum lies between the full 0.7 and the 0.4 of the source that
    // plays on; an abrupt cut would already be at 0.4.
    EXPECT_GT(paused[2 * (kGlide / 2)], 0.4f);
    for (size_t i = 2 * kGlide; i < paused.size(); ++i) ASSERT_NEAR(paused[i], 0.4f, 1e-6) << "sample " << i;
    EXPECT_TRUE(music.isPlaying()) << "the global pause holds sources, it does not stop them";

    // After the pause the held sources go on from where they faded out; the ignoring one has moved on.
    audio().setPaused(false);
    const auto resumed = audio().mixForTest(100);
    // By the last of these 100 frames the held sources have glided back to full level.
    EXPECT_NEAR(resumed[2 * 99], 0.7f, 1e-6);
    // The playhead keeps moving while a source fades out, so the glide counts: 10 frames before
    // the pause, the glide, then 100 after it. The ignoring source also ran through all 480 paused
    // frames.
    EXPECT_NEAR(music.time(), (10.0 + kGlide + 100) / 48000, 1e-9);
    EXPECT_NEAR(victory.time(), (10.0 + 480 + 100) / 48000, 1e-9);
}

TEST_F(AudioSourceTest, VolumeMuteAndGlobalVolumeScaleTheSamples) {
    struct Case {
        float volume;
        bool mute;
        float globalVolume;
        float expected;
    };
    // Volumes outside 0 to 1 are clamped: 2 sounds like 1, and -1 is silent rather than inverted.
    const std::vector<Case> cases{{1, false, 1, 0.5f}, {0.5f, false, 1, 0.25f}, {1, true, 1, 0.0f},
                                  {1, false, 0.5f, 0.25f}, {2, false, 1, 0.5f}, {-1, false, 1, 0.0f}};
    auto& s = source(constantClip(0.5f, 48000));
    // Every check mixes more frames, so looping keeps the clip from running out before the last
    // case.
    s.loop = true;
    s.Play();
    for (const auto& c : cases) {
        // Changed while the source plays: the mix picks up new settings without another Play.
        s.volume = c.volume;
        s.mute = c.mute;
        audio().setVolume(c.globalVolume);
        EXPECT_NEAR(settledLeft(audio()), c.expected, 1e-6) << "volume " << c.volume << " mute " << c.mute;
        EXPECT_NEAR(settledRight(audio()), c.expected, 1e-6);
    }
}

TEST_F(AudioSourceTest, PauseHoldsStopRewindsPlayRestarts) {
    auto& s = source(rampClip(1000));
    s.Play();
    audio().mixForTest(100);
    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    // The fade's last frame has already reached zero, so one frame fewer than the glide can be
    // heard.
    EXPECT_EQ(soundingFrames(audio().mixForTest(100)), kGlide - 1) << "a short fade, then silence";
    EXPECT_EQ(soundingFrames(audio().mixForTest(100)), 0u);
    s.UnPause();
    // The playhead held where the fade ended and goes on from there, gliding back in.
    const auto resumed = leftChannel(audio().mixForTest(kGlide + 1));
    // The playhead moved 100 frames before the pause, one glide while fading out and one while
    // fading in. The ramp's values start at 1 / 1000, hence the extra 1.
    EXPECT_FLOAT_EQ(resumed[kGlide], (100.0f + kGlide + kGlide + 1) / 1000);
    EXPECT_LT(resumed[0], resumed[kGlide] / 4);
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    // Mixes away the fade that follows Stop, so the next mix must be silent.
    audio().mixForTest(kGlide);
    EXPECT_EQ(soundingFrames(audio().mixForTest(10)), 0u);
    s.Play();
    // Unlike UnPause, Play after Stop begins at the first frame and at full level.
    EXPECT_FLOAT_EQ(leftChannel(audio().mixForTest(1))[0], 1.0f / 1000);
    s.Play();  // playing again while playing starts over
    EXPECT_FLOAT_EQ(leftChannel(audio().mixForTest(1))[0], 1.0f / 1000);
}

TEST_F(AudioSourceTest, PlaysWhenActivatedAndStopsWhenDeactivated) {
    audio().addClip("tone", constantClip(0.3f, 48000));
    auto& object = engine->createObject("Music");
    // Made inactive before the component is added, so its fields are set by the time activation
    // reads them.
    object.setActive(false);
    auto* s = object.addComponent<AudioSource>();
    s->clip = AssetRef{"tone"};
    s->playOnEnable = true;
    EXPECT_FALSE(s->isPlaying());
    object.setActive(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(audio().mixForTest(2)[0], 0.3f, 1e-6);
    object.setActive(false);
    EXPECT_FALSE(s->isPlaying());
    // Deactivation fades out like a stop, so the glide is mixed off before silence is expected.
    audio().mixForTest(kGlide);
    EXPECT_EQ(soundingFrames(audio().mixForTest(10)), 0u);

    // Activation alone does not bring back a sound that deactivation stopped; it takes this flag.
    s->playOnEnable = false;
    object.setActive(true);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, SpatialSourcesFadeLinearlyWithDistance) {
    auto& ears = engine->createObject("Camera");
    // The listener sits at the origin, so a source's position is also its offset from the ears.
    ears.addComponent<AudioListener>();
    auto& s = source(constantClip(1.0f, 48000));
    s.spatial = true;
    s.loop = true;
    s.minDistance = 10;
    s.maxDistance = 110;
    s.Play();
    struct Case {
        Vec3 position;
        float expected;  // the mean of both channels: the pan shifts, the sum does not
    };
    // The gain falls in a straight line from 1 at 10 units to 0 at 110: at 60 it is (110 - 60) /
    // 100 = 0.5 and at 85 it is 0.25. Nearer or farther positions stay at 1 or 0. The positions
    // are straight ahead, so both channels are equal.
    const std::vector<Case> cases{{{0, 0, 5}, 1.0f}, {{0, 0, 60}, 0.5f}, {{0, 0, 85}, 0.25f}, {{0, 0, 200}, 0.0f}};
    for (const auto& c : cases) {
        s.transform().setPosition(c.position);
        EXPECT_NEAR(settledLeft(audio()), c.expected, 1e-5) << c.position.z;
        EXPECT_NEAR(settledRight(audio()), c.expected, 1e-5) << c.position.z;
    }
    // A sound to the right is louder on the right.
    s.transform().setPosition({5, 0, 0});
    // At 5 units the source is inside the minimum distance, so the difference comes from the pan
    // and not from the fade.
    EXPECT_GT(settledRight(audio()), settledLeft(audio()));
}

TEST_F(AudioSourceTest, RuntimeSourcesAndDestroyedSourcesReleaseTheirVoices) {
    const size_t before = audio().mixerForTest().voiceCount();
    auto& s = source(constantClip(0.5f, 48000));
    // A source with a clip holds a mixer voice before it is played.
    EXPECT_EQ(audio().mixerForTest().voiceCount(), before + 1);
    s.Play();
    engine->destroy(s.object());
    // The destruction takes effect with the frame, so the voice count is read after it.
    stepFrames(1);
    EXPECT_EQ(audio().mixerForTest().voiceCount(), before);
    EXPECT_EQ(soundingFrames(audio().mixForTest(10)), 0u);
}

TEST_F(AudioSourceTest, NullDeviceEndsSoundsByTheFrameClock) {
    auto& s = source(constantClip(0.5f, 24000));  // half a second
    s.Play();
    // Nothing calls the mixer here: without a device, stepping frames has to carry the playhead.
    // The 0.5 s clip is still going at 0.3 s and has ended by 0.6 s.
    stepSeconds(0.3);
    EXPECT_TRUE(s.isPlaying());
    stepSeconds(0.3);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, UnknownClipWarnsOnceAndPlaysNothing) {
    auto& object = engine->createObject("Sfx");
    auto* s = object.addComponent<AudioSource>();
    s->clip = AssetRef{"no-such-sound"};
    s->Play();
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    size_t warnings = 0;
    // Each comparison adds 0 or 1, so the sum is the number of warnings that name the clip. Two
    // Play calls must leave one.
    for (const auto& w : log->warnings()) warnings += w.find("no-such-sound") != std::string::npos;
    EXPECT_EQ(warnings, 1u);
}

TEST_F(AudioSourceTest, SceneContentSetsEveryFieldAndPlaysOnLoad) {
    // Registered before the scene loads, because the source starts as soon as loading activates
    // it.
    audio().addClip("x", constantClip(0.5f, 4800));
    loadScene(R"({"objects":[{"name":"Engine","components":[{"type":"AudioSource","clip":"x","volume":0.4,
        "pitch":1.5,"loop":true,"mute":true,"playOnEnable":true,"ignoreGlobalPause":true,"spatial":true,
        "minDistance":2,"maxDistance":50}]}]})");
    auto* s = object("Engine").getComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->clip.name, "x");
    EXPECT_FLOAT_EQ(s->volume, 0.4f);
    EXPECT_FLOAT_EQ(s->pitch, 1.5f);
    EXPECT_TRUE(s->loop && s->mute && s->ignoreGlobalPause && s->spatial && s->playOnEnable);
    EXPECT_FLOAT_EQ(s->minDistance, 2);
    EXPECT_FLOAT_EQ(s->maxDistance, 50);
    // The source is muted as well, so this also shows that mute silences a source without stopping
    // it.
    EXPECT_TRUE(s->isPlaying()) << "played when the scene activated it";
    // Operations by name, as buttons and animation events call them.
    EXPECT_TRUE(s->invoke("Stop"));
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->invoke("Play"));
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(s->invoke("Pause"));
    EXPECT_FALSE(s->isPlaying());
}

}  // namespace
}  // namespace ks
