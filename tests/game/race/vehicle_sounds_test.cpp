// The result and pause steps silence the racing vehicles' own sound sources and play them again.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/scene_object.h"
#include "game/race/lap_manager.h"
#include "tests/game/racing_scene_fixture.h"

namespace ks::test {
namespace {

class VehicleSoundsTest : public RacingSceneFixture {
protected:
    std::vector<AudioSource*> sourcesOf(const char* tag) {
        std::vector<AudioSource*> sources;
        for (SceneObject* root : engine->findAllWithTag(tag))
            for (AudioSource* source : root->getComponentsInChildren<AudioSource>(true)) sources.push_back(source);
        return sources;
    }
    static int playing(const std::vector<AudioSource*>& sources) {
        int count = 0;
        for (const AudioSource* source : sources) count += source->isPlaying() ? 1 : 0;
        return count;
    }
};

TEST_F(VehicleSoundsTest, SoundOffStopsEveryVehicleSourceAndSoundOnPlaysTheSameOnesAgain) {
    for (const char* kind : {"Bike", "Atv"}) {
        SCOPED_TRACE(kind);
        ASSERT_NO_FATAL_FAILURE(openReleasedRace(kind));
        LapManager* laps = LapManager::Instance.get();
        ASSERT_TRUE(laps);
        const std::vector<AudioSource*> player = sourcesOf("Player"), opponents = sourcesOf("Enemy");
        const int playerPlaying = playing(player), opponentsPlaying = playing(opponents);
        ASSERT_GT(playerPlaying, 0) << "the player's engine is heard";
        ASSERT_GT(opponentsPlaying, 0) << "the opponents' engines are heard";
        // A source that was silent before the pause must stay silent after it.
        AudioSource* silent = nullptr;
        for (AudioSource* source : player)
            if (!source->isPlaying()) silent = source;

        laps->soundOff();
        laps->soundOff();  // twice, as the result steps do: the second must not forget the first
        stepFrames(2);
        EXPECT_EQ(playing(player), 0);
        EXPECT_EQ(playing(opponents), 0);

        laps->soundOn();
        stepFrames(1);
        EXPECT_EQ(playing(player), playerPlaying);
        EXPECT_EQ(playing(opponents), opponentsPlaying);
        if (silent) {
            EXPECT_FALSE(silent->isPlaying());
        }
    }
}

TEST_F(VehicleSoundsTest, ThePauseSilencesTheVehiclesEvenBeforeTheLapsLookThemUp) {
    ASSERT_NO_FATAL_FAILURE(openRace("Bike"));
    stepSeconds(1);  // the lap manager finds the racers only 3 s after the start
    const std::vector<AudioSource*> all = [&] {
        std::vector<AudioSource*> sources = sourcesOf("Player");
        for (AudioSource* source : sourcesOf("Enemy")) sources.push_back(source);
        return sources;
    }();
    const int before = playing(all);
    ASSERT_GT(before, 0);
    ASSERT_TRUE(LapManager::Instance);
    LapManager::Instance->soundOff();
    EXPECT_EQ(playing(all), 0);
    LapManager::Instance->soundOn();
    EXPECT_EQ(playing(all), before);
}

}  // namespace
}  // namespace ks::test
