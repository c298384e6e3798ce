/*
 * Opens an SDL output that calls back on SDL's audio thread for each block of sound. The device
 * opens paused, and start() attaches the mixer before letting it run. A failed open leaves the id
 * at 0, which turns start, setPaused and close into no-ops.
 */
#include "engine/audio/audio_device.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace ks {

SdlAudioDevice::SdlAudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        failureText = std::string("SDL audio: ") + SDL_GetError();
        return;
    }
    // Set before the device is opened, so the destructor balances the init even when opening
    // fails.
    subsystemStarted = true;
    SDL_AudioSpec wanted{};
    wanted.freq = 48000;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 512;  // about 11 ms: short enough for button clicks
    wanted.callback = &SdlAudioDevice::callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // Only the rate may differ from what was asked; SDL converts the rest, so the callback can
    // count on stereo floats.
    deviceId = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (deviceId == 0) {
        failureText = std::string("SDL audio device: ") + SDL_GetError();
        return;
    }
    outputRate = obtained.freq;
}

SdlAudioDevice::~SdlAudioDevice() {
    close();
    if (subsystemStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::start(AudioMixer& mixer) {
    if (!deviceId) return;
    // The lock keeps the callback from running while the pointer changes.
    SDL_LockAudioDevice(deviceId);
    source = &mixer;
    SDL_UnlockAudioDevice(deviceId);
    SDL_PauseAudioDevice(deviceId, 0);
}

void SdlAudioDevice::setPaused(bool paused) {
    if (deviceId) SDL_PauseAudioDevice(deviceId, paused ? 1 : 0);
}

void SdlAudioDevice::close() {
    if (!deviceId) return;
    SDL_CloseAudioDevice(deviceId);  // waits for a running callback to return
    deviceId = 0;
    source = nullptr;
}

void SdlAudioDevice::callback(void* self, unsigned char* stream, int length) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    // The length is in bytes: 4096 bytes are 512 frames of two 4-byte floats.
    const size_t frames = static_cast<size_t>(length) / (2 * sizeof(float));
    if (!device->source) {
        std::memset(stream, 0, static_cast<size_t>(length));
        return;
    }
    device->source->mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace ks
