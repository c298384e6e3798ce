/*
 * Forwards the menus' sound requests to the shared audio manager, which is looked up on each call.
 */
#include "game/menus/common/menu_audio.h"

#include "game/foundation/audio_manager_my.h"
#include "game/foundation/music_cues.h"

namespace ks {

void playClick() {
    if (auto* audio = AudioManagerMy::audioInstance.get()) audio->playSound("click");
}

// Stops the other cues by name instead of calling stopAllMusic, which would cut the menu music
// too.
void playMenuMusic() {
    AudioManagerMy* audio = AudioManagerMy::audioInstance.get();
    if (!audio) return;
    // The order the menus stop them in; "musicBG" itself keeps playing across menu screens.
    for (const char* cue : {cues::AdventureModeCutSceneSound, cues::StoryModeCutSceneSound, cues::FreeModeMusic,
                            cues::StuntModeGP, cues::SuperModeGP, cues::RacingMode, cues::AdventureModeMusic,
                            cues::ATVBackgroundMusic})
        audio->stopMusic(cue);
    // Starting it only when it is silent keeps the track from jumping back to its beginning on
    // each new screen.
    if (!audio->isPlaying(cues::musicBG)) audio->playMusic(cues::musicBG);
}

void stopAllMusic() {
    if (auto* audio = AudioManagerMy::audioInstance.get()) audio->stopAllCues();
}

}  // namespace ks
