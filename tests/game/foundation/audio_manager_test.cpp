/*
 * Exercises the shared audio manager through its sound and music lists, then the menu click and
 * the victory music that work beside it. SetUp loads a scene whose manager publishes itself
 * through a static instance, and the tests drive that instance by entry or cue name. Results are
 * read from each entry's own audio source, from the log, or from a mixed buffer where the question
 * is what can be heard.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_service.h"
#include "engine/audio/audio_source.h"
#include "game/foundation/audio_helpers.h"
#include "game/foundation/audio_manager_my.h"
#include "game/foundation/music_cues.h"
#include "game/foundation/settings_keys.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

// One second of mono samples at a constant level, so the peak of a mix tells which clips are in
// it.
std::shared_ptr<AudioClip> tone(float level) {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = 48000;
    clip->channels = 1;
    clip->samples.assign(48000, level);
    return clip;
}

class AudioManagerTest : public EngineFixture {
protected:
    void SetUp() override {
        // The clip is registered before the scene loads because the entries refer to it by name.
        // The music list gets one looping entry for each cue in cues::all, in that order.
        auto& audio = engine->service<AudioService>();
        audio.addClip("tone", tone(0.5f));
        std::string musics;
        for (const char* cue : cues::all)
            musics += std::string(musics.empty() ? "" : ",") + R"({"name": ")" + cue + R"(", "clips": "tone", "loop": true})";
        loadScene(R"({"objects": [{"name": "Audio", "components": [{"type": "AudioManagerMy",
            "sounds": [{"name": "click", "clips": "tone", "volume": 0.9},
                       {"name": "click", "clips": "tone", "volume": 0.1},
                       {"name": "Coin2", "clips": "tone"}],
            "musics": [)" + musics + R"(]}]}]})");
        manager = AudioManagerMy::audioInstance.get();
        ASSERT_NE(manager, nullptr);
    }
    AudioManagerMy* manager = nullptr;
};

TEST_F(AudioManagerTest, TheFirstEntryOfANameIsTheOnePlayedAndChanged) {
    manager->playSound("click");
    EXPECT_TRUE(manager->sounds[0].audioSourceSound->isPlaying());
    EXPECT_FALSE(manager->sounds[1].audioSourceSound->isPlaying());
    EXPECT_FLOAT_EQ(manager->sounds[0].audioSourceSound->volume, 0.9f);
    manager->playSound("nothing");
    EXPECT_TRUE(log->contains("AudioManagerMy: Sound not found in list:nothing"));
}

TEST_F(AudioManagerTest, TheCueSwitchLeavesExactlyOneCuePlaying) {
    manager->switchCue(cues::RacingMode);
    manager->switchCue(cues::musicBG);
    manager->playMusic(cues::StuntModeGP);  // a stray cue a switch must clear
    manager->switchCue(cues::FreeModeMusic);
    int playing = 0;
    // Counting over the whole cue list catches a leftover that a check of the new cue alone would
    // miss.
    for (const char* cue : cues::all) playing += manager->isPlaying(cue) ? 1 : 0;
    EXPECT_EQ(playing, 1);
    EXPECT_TRUE(manager->isPlaying(cues::FreeModeMusic));
    manager->stopAllCues();
    EXPECT_FALSE(manager->isPlaying(cues::FreeModeMusic));
}

TEST_F(AudioManagerTest, ALoweredCueKeepsItsVolumeAcrossALaterPlay) {
    manager->setVolumeMusic(0.15f, cues::musicBG);
    manager->stopMusic(cues::musicBG);
    manager->playMusic(cues::musicBG);
    // Index 8 rests on the order of cues::all; the name check below stops the test if that order
    // changes.
    auto* player = manager->musics[8].audioSourceMusic.get();
    ASSERT_EQ(manager->musics[8].name, cues::musicBG);
    EXPECT_FLOAT_EQ(player->volume, 0.15f);
    manager->setVolumeMusic(0.7f, cues::musicBG);
    EXPECT_FLOAT_EQ(player->volume, 0.7f);
}

TEST_F(AudioManagerTest, OneManagerPerProcessSurvivingSceneChanges) {
    // Holding a Ref rather than the plain pointer lets the test ask after the scene change whether
    // the manager still exists.
    Ref<AudioManagerMy> first(manager);
    loadScene(R"({"objects": [{"name": "Audio2", "components": [{"type": "AudioManagerMy"}]}]})");
    stepFrames(1);
    EXPECT_TRUE(first) << "the manager survives the scene change";
    EXPECT_EQ(AudioManagerMy::audioInstance.get(), first.get());
    EXPECT_TRUE(log->contains("More than one instance available in the script"));
    EXPECT_EQ(engine->findByPath("Audio2"), nullptr) << "the second copy removed its object";
}

TEST_F(AudioManagerTest, MuteAllAndTheMenuClickFollowTheSoundSetting) {
    manager->muteAllSounds(true);
    EXPECT_TRUE(manager->sounds[2].audioSourceSound->mute);
    manager->muteAllMusics(true);
    EXPECT_TRUE(manager->musics[0].audioSourceMusic->mute);

    // The setting works in reverse: 1 silences the click and 0 lets it sound. playOnEnable is
    // turned off below so that only PlayOnClick can start the source.
    store().setInt(keys::sound, 1);
    SceneObject& menu = engine->createObject("Menu");
    auto* source = menu.addComponent<AudioSource>();
    source->playOnEnable = false;
    auto* menuAudio = menu.addComponent<AudioManager>();
    menuAudio->clickSound = AssetRef{"tone"};
    menuAudio->PlayOnClick();
    EXPECT_FALSE(source->isPlaying()) << "with \"sound\" = 1 the menu click stays silent";
    store().setInt(keys::sound, 0);
    menuAudio->PlayOnClick();
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioManagerTest, VictoryMusicKeepsPlayingUnderTheGlobalPause) {
    SceneObject& win = engine->createObject("Win");
    // The object is built while inactive so that the handler takes effect at setActive(true),
    // after the race music has started.
    win.setActive(false);
    auto* victory = win.addComponent<AudioSource>();
    victory->setClipData(tone(0.25f));
    victory->loop = true;
    win.addComponent<WinMusicHandler>();
    manager->playMusic(cues::RacingMode);
    win.setActive(true);
    victory->Play();
    auto& audio = engine->service<AudioService>();
    EXPECT_TRUE(audio.paused());
    // At full volume the peak is 0.25 for the victory tone alone, 0.5 for the race tone alone and
    // 0.75 for both, so the 0.4 limit separates the first from the rest.
    const std::vector<float> mixed = audio.mixForTest(256);
    float peak = 0;
    for (float s : mixed) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.0f) << "the victory player ignores the pause";
    EXPECT_LT(peak, 0.4f) << "the paused race music is not in the mix";
}

}  // namespace
}  // namespace ks::test
