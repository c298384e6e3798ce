#pragma once
// AudioService: the clip cache, the global pause and volume, and the hand-over of every
// AudioSource's state to the mixer once per frame. In a window the mixer feeds the SDL2 audio
// device; headless (or when no device opens) a null device stands in: it moves playheads on by
// the frame clock so sounds still end, and tests can pull mixed samples with mixForTest().
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"

namespace ks {

class AudioSource;
class AudioListener;
class SdlAudioDevice;

class AudioService : public EngineService {
public:
    explicit AudioService(Engine& engine);
    ~AudioService() override;
    // After animation and UI have run their frame, before drawing.
    int order() const override { return 50; }
    void render() override;
    void applicationPaused(bool paused) override;

    // --- clips
    // The clip of a content asset ("generated/sounds/click.wav"; the extension and the
    // "generated/" folder may be left out), decoded once and cached; nullptr with a warning.
    std::shared_ptr<const AudioClip> clip(std::string_view assetName);
    // Registers a clip made in code under a name that clip() then finds.
    void addClip(std::string name, std::shared_ptr<const AudioClip> clip);

    // --- global state
    // Pauses (true) or resumes every source except those that ignore the global pause.
    void setPaused(bool paused) { globalPause = paused; }
    // True while the global pause is on.
    bool paused() const { return globalPause; }
    // Sets the volume every source is multiplied by (clamped to 0..1).
    void setVolume(float volume);
    // The global volume.
    float volume() const { return globalVolume; }

    // --- the device
    // True when the SDL audio device is open (false headless: the null device).
    bool hasDevice() const;
    // The output rate in frames per second.
    int outputRate() const { return mixer->outputRate(); }
    // Hands every source's state to the mixer now (done by render() every frame).
    void sync();
    // Null device only: syncs and returns `frames` mixed stereo frames (interleaved L, R). From
    // the first call on, the null device no longer moves playheads by itself.
    std::vector<float> mixForTest(size_t frames);
    // The mixer (benchmarks).
    AudioMixer& mixerForTest() { return *mixer; }

    // --- registration (AudioSource and AudioListener call these)
    // Adds a source; returns its voice.
    VoiceId attach(AudioSource& source);
    // Removes a source and frees its voice.
    void detach(AudioSource& source);
    // Makes a listener the one that spatial sources are heard from (the newest enabled wins).
    void setListener(AudioListener* listener);
    // Forgets a listener that is going away.
    void clearListener(AudioListener& listener);

private:
    std::shared_ptr<const AudioClip> loadClip(const std::string& name);
    VoiceSettings settingsOf(const AudioSource& source) const;

    Engine& engine;
    std::unique_ptr<AudioMixer> mixer;
    std::unique_ptr<SdlAudioDevice> device;
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips;
    std::vector<Ref<AudioSource>> sources;
    Ref<AudioListener> listener;
    std::vector<AudioMixer::Update> updates;
    std::vector<VoiceReport> reports;
    bool globalPause = false;
    float globalVolume = 1;
    bool manualMixing = false;
    double nullDeviceBacklog = 0;  // output frames owed to the null device's clock
};

}  // namespace ks
