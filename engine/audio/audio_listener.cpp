/*
 * Enabling a listener makes it the service's current one; disabling it lets the service fall back
 * to another.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_service.h"
#include "engine/core/registry.h"

namespace ks {

KS_REGISTER_COMPONENT(AudioListener) {}

void AudioListener::onEnable() { engine().service<AudioService>().setListener(this); }

void AudioListener::onDisable() {
    if (auto* audio = engine().findService<AudioService>()) audio->clearListener(*this);
}

}  // namespace ks
