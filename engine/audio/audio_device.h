#pragma once
// SdlAudioDevice: the SDL2 output device, pulling stereo float frames from the mixer on SDL's
// audio thread.
#include <memory>
#include <string>

#include "engine/audio/audio_mixer.h"

namespace ks {

class SdlAudioDevice {
public:
    // Opens the default output (48 kHz stereo float asked; SDL may give another rate).
    SdlAudioDevice();
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // True when a device is open.
    bool isOpen() const { return deviceId != 0; }
    // Why opening failed ("" when open).
    const std::string& failure() const { return failureText; }
    // The rate the device runs at (frames per second).
    int rate() const { return outputRate; }
    // Starts pulling from the mixer (which must outlive the device or be detached first).
    void start(AudioMixer& mixer);
    // Pauses (true) or resumes the device.
    void setPaused(bool paused);
    // Stops the callback and closes the device.
    void close();

private:
    static void callback(void* self, unsigned char* stream, int length);
    unsigned deviceId = 0;
    int outputRate = 48000;
    bool subsystemStarted = false;
    AudioMixer* source = nullptr;  // read only on the audio thread while the device runs
    std::string failureText;
};

}  // namespace ks
