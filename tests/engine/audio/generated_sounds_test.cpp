/*
 * Checks the synthesised sounds that the build puts into the content folder, looking them up
 * through AudioService by the names in two tables. Effects are requested by short name and tested
 * for loudness and length. Music cues are requested by full asset name and tested for stereo,
 * length, a smooth loop point and differing durations.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/audio_service.h"
#include "engine/core/content.h"
#include "tests/support/engine_fixture.h"

namespace ks {
namespace {

// The game plays these by name; the build synthesises them into content/generated/sounds/.
const char* const kSounds[] = {"click", "BuySound", "MoneyCollect", "LevelWin", "Celebration", "SelectionSound",
                               "SlotMachine", "ShutterOpen", "Coin2", "DirtSound", "BoxBreaking", "ShieldThrow",
                               "Ringing", "LetterTyping", "ooh", "peopleCheer2", "Fantastic", "Crowdyay", "wowvoice",
                               "peopleCheer", "engineBike", "engineAtv", "nitro", "countdownBeep", "crash"};
const char* const kCues[] = {"musicBG", "RacingMode", "SuperModeGP", "StuntModeGP", "FreeModeMusic",
                             "ATVBackgroundMusic", "AdventureModeMusic", "AdventureModeCutSceneSound",
                             "StoryModeCutSceneSound"};

class GeneratedSoundsTest : public test::EngineFixture {
protected:
    void SetUp() override {
        // One file answers for the whole set: without click.wav the tests are skipped, but if it
        // exists and another sound is missing, they fail.
        if (!engine->content().assetFile("generated/sounds/click.wav"))
            GTEST_SKIP() << "content/generated/sounds is missing: build the soundgen output (target ks_generated_content)";
    }
};

TEST_F(GeneratedSoundsTest, EveryNamedSoundExistsAndIsAudible) {
    auto& audio = engine->service<AudioService>();
    for (const char* name : kSounds) {
        auto clip = audio.clip(std::string("sounds/") + name);
        ASSERT_NE(clip, nullptr) << name;
        float peak = 0;
        // Takes absolute values so that negative swings count too; a clip with samples from -0.8
        // to 0.2 has a peak of 0.8.
        for (float s : clip->samples) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.3f) << name;
        EXPECT_LE(peak, 1.0f) << name;
        EXPECT_LT(clip->seconds(), 4.0) << name << " is a short effect";
    }
}

TEST_F(GeneratedSoundsTest, MusicCuesAreDistinctLoops) {
    auto& audio = engine->service<AudioService>();
    std::vector<double> lengths;
    for (const char* name : kCues) {
        auto clip = audio.clip(std::string("generated/sounds/") + name + ".wav");
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->channels, 2) << name;
        EXPECT_GT(clip->seconds(), 8.0) << name;
        // A seamless loop: the last frame leads into the first without a jump.
        const size_t last = (clip->frames() - 1) * 2;
        // Samples are interleaved, so this compares left with left: for three stereo frames,
        // sample 4 with sample 0. The right channel is not compared.
        EXPECT_LT(std::abs(clip->samples[last] - clip->samples[0]), 0.05f) << name;
        // Compares with the lengths of all earlier cues, so each pair is checked once.
        for (double other : lengths) EXPECT_NE(other, clip->seconds()) << name << ": every cue has its own tempo";
        lengths.push_back(clip->seconds());
    }
}

}  // namespace
}  // namespace ks
