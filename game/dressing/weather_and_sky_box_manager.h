#pragma once
// WeatherAndSkyBoxManager: dresses a race level with its own sky, light rig and weather from the
// level table. At start, outside stunt and free ride: the simple career shows sky `DayAndNightmode`
// of `Skyboxes` (the super-hero career a random one of `Super_Skyboxes`, drawn on every load),
// shows light rig `DayAndNightmode` of `DayAndNightLight` with every other rig hidden, shows weather
// `weather` of the intro and finish cameras' lists at once and of the race's `Weathers` 4 s later.
// An index the lists do not have logs a warning and that step keeps the scene as it is.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace ks {

class LevelManager;
class RenderSettings;
class SceneObject;

class WeatherAndSkyBoxManager : public Component {
public:
    Ref<LevelManager> levelManager;
    // The skies: each a scene's ambient, fog and sky gradient, most of them naming a light rig.
    std::vector<Ref<RenderSettings>> Skyboxes, Super_Skyboxes;
    std::vector<Ref<SceneObject>> Weathers, Env1CamWeathers, Env2CamWeathers, Env3CamWeathers, EndCamWeathers;
    std::vector<Ref<SceneObject>> DayAndNightLight;
    int selectedLevel = 0;

    static constexpr double kRaceWeatherDelay = 4.0;

    // Shows the race's weather for the level (the timed step).
    void ShowRaceWeather();
    // The sky in effect after the start, or nullptr before it or when none was chosen.
    RenderSettings* chosenSky() const { return sky.get(); }

    void onStart() override;

private:
    int weatherIndex = -1;
    Ref<RenderSettings> sky;
};

}  // namespace ks
