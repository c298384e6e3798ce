#pragma once
// AudioManagerMy: the one audio manager of the process. It owns the named sounds and the nine
// music cues, gives each entry its own player and plays, stops and mutes them by name. A second
// copy in a later scene removes itself.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace ks {

class AudioSource;

// One named entry of the sound or music list.
struct Sound {
    std::string name;
    AssetRef clips;
    float volume = 0.7f;
    float pitch = 1;
    bool loop = false;
    Ref<AudioSource> audioSourceSound;
};

struct Music {
    std::string name;
    AssetRef clips;
    float volume = 0.7f;
    float pitch = 1;
    bool loop = false;
    Ref<AudioSource> audioSourceMusic;
};

class AudioManagerMy : public Component {
public:
    void onCreate() override;
    void onDestroy() override;

    // --- by name; names are compared exactly and the first entry with the name wins
    // Plays a sound from its start with the entry's volume, pitch and loop.
    void playSound(const std::string& name);
    // Stops a sound.
    void stopSound(const std::string& name);
    // Plays a music cue (and marks its player to play when activated).
    void playMusic(const std::string& name);
    // Stops a music cue and clears its play-when-activated mark.
    void stopMusic(const std::string& name);
    // Sets a cue's volume on its player and in its entry, so the next playMusic keeps it.
    void setVolumeMusic(float volume, const std::string& name);
    // Mutes or unmutes every sound player.
    void muteAllSounds(bool mute);
    // Mutes or unmutes every music player.
    void muteAllMusics(bool mute);

    // --- the cue switch
    // Stops the other eight cues, then plays this one.
    void switchCue(const std::string& cue);
    // Stops all nine cues.
    void stopAllCues();
    // True while the named sound or cue is playing.
    bool isPlaying(const std::string& name) const;

    std::vector<Sound> sounds;
    std::vector<Music> musics;

    // The single instance (empty until one exists, and again once it is destroyed).
    static Ref<AudioManagerMy> audioInstance;
};

}  // namespace ks
