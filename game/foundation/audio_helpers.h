#pragma once
// The small audio components: a menu screen's three interface sounds, the crowd cheers and coin
// sound, hiding a music object when music is off, and victory music that plays through the
// global audio pause.
#include <string>

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace ks {

class AudioSource;

// AudioManager: the interface sounds of one menu screen, played on its own player.
class AudioManager : public Component {
public:
    void onCreate() override;
    // Plays the click when sound effects are on ("sound" = 0).
    void PlayOnClick();
    void PlayOnBikeUpgrade();
    void PlayOnKick();

    AssetRef clickSound;
    AssetRef bikeUpgrade;
    AssetRef kickSound;
    Ref<AudioSource> soundSource;
    Ref<AudioSource> music_source;
    Ref<AudioSource> sound_source;

private:
    void playOnOwnPlayer(const AssetRef& clip);
};

// SoundsHandler: random crowd cheers and the coin sound through AudioManagerMy.
class SoundsHandler : public Component {
public:
    void onCreate() override;
    void onDestroy() override;
    // Plays one of the four cheers at random and stops it 1.4 s later.
    void PlayAudio();
    // Plays "Coin2".
    void playCoinCollect();
    // Stops the last cheer (called 1.4 s after it started).
    void stopCheer();

    std::string sfxName;
    static Ref<SoundsHandler> instance;
    static constexpr double kCheerLength = 1.4;
};

// CheckMusic: its object is switched off at start when music is off ("music" = 1).
class CheckMusic : public Component {
public:
    void onStart() override;
};

// WinMusicHandler: pauses the game's audio except its own player while its object is shown.
class WinMusicHandler : public Component {
public:
    void onEnable() override;
};

}  // namespace ks
