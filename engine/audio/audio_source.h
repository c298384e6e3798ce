#pragma once
// AudioSource: plays one clip on its object (registered as "AudioSource"). Volume, pitch, loop
// and mute may be changed at any time; the change is heard from the next frame on.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace ks {

class AudioService;

class AudioSource : public Component {
public:
    AssetRef clip;                  // the sound asset played
    float volume = 1;               // 0..1
    float pitch = 1;                // playback speed; 2 plays an octave higher in half the time
    bool loop = false;
    bool mute = false;
    // Plays whenever the object is activated. Off by default: a source made in code during a
    // scene's creation is enabled only after its creator has set its clip.
    bool playOnEnable = false;
    bool ignoreGlobalPause = false; // keeps playing through AudioService::setPaused(true)
    bool spatial = false;           // fades with the distance to the listener (full volume while there is none)
    float minDistance = 1;          // full volume up to here (metres)
    float maxDistance = 500;        // silent from here on

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // --- playback
    // Plays the clip from its start.
    void Play();
    // Stops and rewinds.
    void Stop();
    // Holds the playhead where it is.
    void Pause();
    // Continues after Pause.
    void UnPause();
    // True while playing and not paused (a source held by the global pause still counts).
    bool isPlaying() const { return playing && !pausedByCaller; }
    // The playhead in clip seconds, as of the last hand-over to the mixer.
    double time() const { return playhead; }

    // --- clip
    // Sets the clip from a content asset name (takes effect at the next Play).
    void setClip(const AssetRef& asset);
    // Sets a clip made in code (takes effect at the next Play).
    void setClipData(std::shared_ptr<const AudioClip> data);
    // The clip that plays, resolved from `clip` when needed; nullptr when it cannot be loaded.
    std::shared_ptr<const AudioClip> resolvedClip();

private:
    friend class AudioService;
    AudioService* service() const;

    VoiceId voice = -1;
    bool playing = false;
    bool pausedByCaller = false;
    uint64_t startSerial = 0;
    double playhead = 0;
    std::shared_ptr<const AudioClip> data;
    std::string dataName;  // the asset name `data` was loaded from ("" for code-made clips)
    bool codeClip = false;
};

}  // namespace ks
