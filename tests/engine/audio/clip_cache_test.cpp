/*
 * Checks how AudioService finds, decodes and caches sounds in a temporary content folder. SetUp
 * writes the files first and only then recreates the engine with that folder as contentDir, so the
 * new engine starts with them in place. The tests ask the service for clips by full asset name and
 * by short name, and read the fixture's log for the warnings that failed lookups leave.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/audio_service.h"
#include "engine/audio/wav_file.h"
#include "tests/engine/audio/audio_test_clips.h"
#include "tests/engine/audio/tiny_ogg.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/temp_content.h"

namespace ks {
namespace {

namespace fs = std::filesystem;

// An engine on a small content folder holding one good and one broken sound.
class ClipCacheTest : public test::EngineFixture {
protected:
    void SetUp() override {
        content.write("scenes/index.json", R"({"scenes":[]})");
        const fs::path root = content.root;
        fs::create_directories(root / "generated/sounds");
        std::string error;
        ASSERT_TRUE(writeWav16(*test::constantClip(0.5f, 480), root / "generated/sounds/beep.wav", error)) << error;
        // Carries the RIFF and WAVE marks of a WAV file, but the seven bytes after them are too
        // few for even one 8-byte chunk header.
        std::ofstream(root / "generated/sounds/broken.wav") << "RIFF....WAVEnothing";
        const auto ogg = test::silentOgg(2, 32000, 5);
        std::ofstream(root / "generated/sounds/quiet.ogg", std::ios::binary)
            .write(reinterpret_cast<const char*>(ogg.data()), static_cast<std::streamsize>(ogg.size()));
        EngineConfig config = test::testConfig();
        config.contentDir = root;
        recreate(config);
    }
    test::TempContent content;
};

TEST_F(ClipCacheTest, FindsSoundsByAssetNameAndShortName) {
    auto& audio = engine->service<AudioService>();
    auto full = audio.clip("generated/sounds/beep.wav");
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->frames(), 480u);
    // Compares the pointers, not the samples: a second decode with equal content would still fail
    // here.
    EXPECT_EQ(audio.clip("generated/sounds/beep.wav"), full) << "decoded once, then cached";
    auto shortName = audio.clip("sounds/beep");
    ASSERT_NE(shortName, nullptr);
    EXPECT_EQ(shortName->frames(), 480u);
    auto ogg = audio.clip("sounds/quiet");
    ASSERT_NE(ogg, nullptr) << "an OGG is found when there is no WAV of that name";
    EXPECT_EQ(ogg->sampleRate, 32000);
    // The first of the five packets yields no output, so four blocks of 128 remain: 512 frames.
    EXPECT_EQ(ogg->frames(), 4u * 128);
}

TEST_F(ClipCacheTest, BrokenOrMissingFilesWarnAndGiveNoClip) {
    auto& audio = engine->service<AudioService>();
    EXPECT_EQ(audio.clip("generated/sounds/broken.wav"), nullptr);
    EXPECT_TRUE(log->contains("broken.wav"));
    EXPECT_EQ(audio.clip("sounds/none"), nullptr);
    EXPECT_TRUE(log->contains("no sound asset 'sounds/none'"));
}

}  // namespace
}  // namespace ks
