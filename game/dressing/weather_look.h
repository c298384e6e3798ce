#pragma once
// The parts of a weather effect object. WeatherLook lays its fog and wetness over the scene's
// sky while its object is shown (and takes them off again when hidden); CameraWeather keeps a
// rain emitter over the ground ahead of whichever camera the player looks through, so the rain
// is always falling where it is seen.
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace ks {

class RenderSettings;

class WeatherLook : public Component {
public:
    float fogScale = 1;   // multiplies the sky's fog distances (below 1: denser fog)
    float wetness = 0;    // 0 dry .. 1 downpour

    void onEnable() override;
    void onDisable() override;

private:
    RenderSettings* sky() const;
};

class CameraWeather : public Component {
public:
    float ahead = 10;   // metres in front of the camera, along its flat heading
    float above = 9;    // metres over the camera

    void onLateFrame() override;
};

}  // namespace ks
