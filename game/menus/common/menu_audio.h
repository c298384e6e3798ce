#pragma once
// The sounds every menu screen shares: the click of a press and the menu music, each skipped when
// the process has no audio manager.
namespace ks {

// Plays "click" through the audio manager when it exists.
void playClick();
// Stops the gameplay and cut-scene cues the menus may arrive from, then plays "musicBG".
void playMenuMusic();
// Stops all nine music cues.
void stopAllMusic();

}  // namespace ks
