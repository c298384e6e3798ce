/*
 * Dresses a race level at start from the selected level's record. The stored level number picks
 * the record, whose day-and-night index chooses the sky and light rig and whose weather index
 * chooses the weather objects. The sky, rig and camera weathers are set at once; the race weather
 * follows through a delayed call that reads the weather index kept in a member. A missing list
 * element skips just its own step, while a missing record ends the whole setup.
 */
#include "game/dressing/weather_and_sky_box_manager.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/render/render_settings.h"
#include "game/foundation/game_mode.h"
#include "game/foundation/settings_keys.h"
#include "game/race/level_manager.h"

namespace ks {

KS_REGISTER_COMPONENT(WeatherAndSkyBoxManager) {
    type.field("levelManager", &WeatherAndSkyBoxManager::levelManager)
        .field("Skyboxes", &WeatherAndSkyBoxManager::Skyboxes)
        .field("Super_Skyboxes", &WeatherAndSkyBoxManager::Super_Skyboxes)
        .field("Weathers", &WeatherAndSkyBoxManager::Weathers)
        .field("Env1CamWeathers", &WeatherAndSkyBoxManager::Env1CamWeathers)
        .field("Env2CamWeathers", &WeatherAndSkyBoxManager::Env2CamWeathers)
        .field("Env3CamWeathers", &WeatherAndSkyBoxManager::Env3CamWeathers)
        .field("EndCamWeathers", &WeatherAndSkyBoxManager::EndCamWeathers)
        .field("DayAndNightLight", &WeatherAndSkyBoxManager::DayAndNightLight)
        .field("selectedLevel", &WeatherAndSkyBoxManager::selectedLevel)
        .op("ShowRaceWeather", &WeatherAndSkyBoxManager::ShowRaceWeather);
}

namespace {

// The element of a list a level's index names, or nullptr with a warning naming the list.
template <class T>
T* entry(const std::vector<Ref<T>>& list, int index, const char* listName) {
    // An index within range whose reference is empty falls through to the warning as well.
    if (index >= 0 && index < static_cast<int>(list.size()))
        if (T* found = list[static_cast<size_t>(index)].get()) return found;
    // An empty list gives nullptr without a warning, so a scene may leave out a kind of dressing
    // altogether.
    if (!list.empty())
        Log::warning(std::string("WeatherAndSkyBoxManager: ") + listName + " has no element " + std::to_string(index));
    return nullptr;
}

void showWeather(const std::vector<Ref<SceneObject>>& list, int index, const char* listName) {
    if (SceneObject* weather = entry(list, index, listName)) weather->setActive(true);
}

}  // namespace

void WeatherAndSkyBoxManager::onStart() {
    const SceneMode mode = sceneMode(engine());
    // Leaves before weatherIndex is set. It stays -1, so ShowRaceWeather does nothing if it is
    // called in these modes.
    if (mode.is(GameMode::Stunt) || mode.is(GameMode::FreeRide)) return;
    selectedLevel = engine().store().getInt(keys::SelectedLevel, 0);
    const LevelManager* table = levelManager.get();
    const Levels* level = table ? table->level(selectedLevel) : nullptr;
    if (!level) {
        Log::warning("WeatherAndSkyBoxManager: no level record " + std::to_string(selectedLevel) +
                     "; the scene keeps its own sky and weather");
        return;
    }

    RenderSettings* chosen = nullptr;
    // The empty check keeps the random draw from running on a list with nothing in it. In that
    // case no sky is chosen and no warning is logged, because the next branch excludes this mode.
    if (mode.is(GameMode::Super) && !Super_Skyboxes.empty())
        chosen = entry(Super_Skyboxes, engine().random().range(0, static_cast<int>(Super_Skyboxes.size())),
                       "Super_Skyboxes");
    else if (!mode.is(GameMode::Super))
        chosen = entry(Skyboxes, level->DayAndNightmode, "Skyboxes");
    // With nothing chosen, no sky is hidden and chosenSky() keeps returning nullptr.
    if (chosen) {
        // Only the chosen sky stays shown, so the scene's settings are this one and no other.
        for (const auto* list : {&Skyboxes, &Super_Skyboxes})
            for (const Ref<RenderSettings>& other : *list)
                if (RenderSettings* settings = other.get(); settings && settings != chosen)
                    settings->object().setActive(false);
        chosen->object().setActive(true);
        chosen->setEnabled(true);
        chosen->Apply();
        sky = chosen;
    }

    // The rig is looked up before any is hidden, so a bad index leaves the lights as they were
    // instead of dark.
    if (SceneObject* rig = entry(DayAndNightLight, level->DayAndNightmode, "DayAndNightLight")) {
        for (const Ref<SceneObject>& other : DayAndNightLight)
            if (SceneObject* light = other.get()) light->setActive(false);
        // The loop hid this rig along with the others, so it has to be shown last.
        rig->setActive(true);
    }

    // Kept in a member because the delayed call passes no argument.
    weatherIndex = level->weather;
    // These calls only switch objects on; other weathers in the lists are left as they are.
    showWeather(Env1CamWeathers, weatherIndex, "Env1CamWeathers");
    showWeather(Env2CamWeathers, weatherIndex, "Env2CamWeathers");
    showWeather(Env3CamWeathers, weatherIndex, "Env3CamWeathers");
    showWeather(EndCamWeathers, weatherIndex, "EndCamWeathers");
    callLater(&WeatherAndSkyBoxManager::ShowRaceWeather, kRaceWeatherDelay);
}

void WeatherAndSkyBoxManager::ShowRaceWeather() {
    // A negative index skips the lookup, and with it the warning that entry() would log.
    if (weatherIndex >= 0) showWeather(Weathers, weatherIndex, "Weathers");
}

}  // namespace ks
