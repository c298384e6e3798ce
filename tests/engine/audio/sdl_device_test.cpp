#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "tests/engine/audio/audio_test_clips.h"
#include "tests/support/engine_fixture.h"

namespace ks {
namespace {

// SDL's dummy output runs the real device thread without a sound card, so the hand-over between
// the main thread and the mixer is exercised (and checked by the sanitizers) as in the game.
class SdlDeviceTest : public test::EngineFixture {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        EngineConfig config = test::testConfig();
        config.headless = false;
        recreate(config);
    }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_F(SdlDeviceTest, SourcesPlayThroughTheDeviceThread) {
    auto& audio = engine->service<AudioService>();
    if (!audio.hasDevice()) GTEST_SKIP() << "SDL could not open its dummy audio output here";
    EXPECT_GT(audio.outputRate(), 0);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 8; ++i) {
        auto& object = engine->createObject("Source" + std::to_string(i));
        auto* s = object.addComponent<AudioSource>();
        s->setClipData(test::constantClip(0.1f, 2400));
        s->loop = i % 2 == 0;
        s->Play();
        sources.push_back(s);
    }
    for (int frame = 0; frame < 30; ++frame) {
        sources[static_cast<size_t>(frame % 8)]->pitch = 0.5f + 0.1f * (frame % 10);
        if (frame == 10) audio.setPaused(true);
        if (frame == 20) audio.setPaused(false);
        if (frame == 25) engine->destroy(sources[1]->object());
        stepFrames(1);
    }
    EXPECT_TRUE(sources[0]->isPlaying()) << "a looping source plays on";
    EXPECT_EQ(test::soundingFrames(audio.mixForTest(64)), 0u) << "with a real device tests get no samples";
}

}  // namespace
}  // namespace ks
