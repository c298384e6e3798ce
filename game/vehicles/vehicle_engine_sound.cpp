/*
 * Sets the pitch and volume of a vehicle's engine players each frame. The frame step reduces
 * whichever vehicle controller it finds to two numbers, a share of top revolutions or speed and a
 * throttle, and two helpers map these onto the configured ranges. The players are looked up on the
 * first frame and kept from then on.
 */
#include "game/vehicles/vehicle_engine_sound.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/settings_keys.h"
#include "engine/core/scene_object.h"
#include "engine/vehicles/car_controller.h"
#include "engine/vehicles/motorcycle_controller.h"
#include "game/race/race_vehicle.h"

namespace ks {

float VehicleEngineSound::pitchFor(float share) const {
    // With the default range 0.7 to 2.0 a share of 0.5 gives 1.35. Revolutions below idle make the
    // share negative, and the clamp then holds the pitch at its minimum.
    return minPitch + (maxPitch - minPitch) * std::clamp(share, 0.0f, 1.0f);
}

float VehicleEngineSound::volumeFor(float throttle) const {
    // The sign is dropped, so reverse throttle is as loud as forward: with the defaults, -0.5
    // gives 0.6.
    return idleVolume + (fullVolume - idleVolume) * std::clamp(std::abs(throttle), 0.0f, 1.0f);
}

void VehicleEngineSound::onStart() {
    // The vehicle's engine follows the sound-effects setting like every other effect.
    if (engine().store().getInt(keys::sound) != 0)
        for (AudioSource* s : object().getComponentsInChildren<AudioSource>(true)) s->mute = true;
}

void VehicleEngineSound::findSources() {
    // Marked even when nothing is found, so a vehicle without players is not searched again every
    // frame.
    searched = true;
    if (!sources.empty()) return;
    if (auto* bike = getComponentInParent<MotorcycleController>())
        for (const auto& holder : bike->engineSounds)
            if (SceneObject* o = holder.get())
                for (AudioSource* s : o->getComponents<AudioSource>()) sources.emplace_back(s);
    if (sources.empty())
        for (AudioSource* s : object().getComponents<AudioSource>()) sources.emplace_back(s);
}

void VehicleEngineSound::onFrame() {
    if (!searched) findSources();
    float share = 0;
    float throttle = 0;
    if (auto* bike = getComponentInParent<MotorcycleController>()) {
        // The floor of 1 keeps the division valid when the two revolution settings are equal.
        const float range = std::max(1.0f, bike->maxRevolutions - bike->idleRevolutions);
        share = (bike->revolutions() - bike->idleRevolutions) / range;
        throttle = bike->throttle;
    } else if (auto* quad = getComponentInParent<CarController>()) {
        share = quad->speedKmh() / std::max(1.0f, quad->maxSpeed);
        throttle = quad->throttle;
    } else if (RaceVehicle* racer = findRaceVehicle(object().root())) {
        // Any other racing vehicle: the speed against its cap stands for the revolutions.
        const float limit = std::max(1.0f, racer->forwardSpeedLimit());
        // The factor 3.6 turns metres per second into km/h: 20 m/s against a limit of 144 gives
        // 0.5.
        share = std::abs(racer->forwardSpeed()) * 3.6f / limit;
        // Speed stands in for the throttle here, with a floor of 0.3 so that a controlled vehicle
        // at rest still sounds above idle.
        throttle = racer->activeControl() ? std::max(share, 0.3f) : 0.0f;
    } else {
        return;
    }
    for (const auto& ref : sources)
        if (AudioSource* source = ref.get()) {
            source->pitch = pitchFor(share);
            source->volume = volumeFor(throttle);
        }
}

KS_REGISTER_COMPONENT(VehicleEngineSound) {
    type.field("minPitch", &VehicleEngineSound::minPitch)
        .field("maxPitch", &VehicleEngineSound::maxPitch)
        .field("idleVolume", &VehicleEngineSound::idleVolume)
        .field("fullVolume", &VehicleEngineSound::fullVolume)
        .field("sources", &VehicleEngineSound::sources);
}

}  // namespace ks
