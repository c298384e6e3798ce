/*
 * Turns a level button's name into a level index and shows the stars earned by the place stored
 * for that level. The start must derive the index before the first check, because the check builds
 * its settings key from it.
 */
#include "game/race/my_star_manager.h"

#include <charconv>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/settings_keys.h"

namespace ks {

KS_REGISTER_COMPONENT(MyStarManager) {
    type.field("parent", &MyStarManager::parent)
        .field("levelIndex", &MyStarManager::levelIndex)
        .field("stars", &MyStarManager::stars)
        .op("CheckStars", &MyStarManager::CheckStars);
}

int MyStarManager::starsForPlace(int place) { return place >= 1 && place <= 3 ? 4 - place : 0; }

void MyStarManager::onStart() {
    const SceneObject& button = parent ? *parent : object();
    const std::string& name = button.name();
    int number = 0;
    auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
    // The whole name has to be a number of at least 1: "12" gives index 11, while "12a" stops
    // early and falls back to level 1, index 0.
    if (ec != std::errc() || end != name.data() + name.size() || number < 1) {
        Log::warning("MyStarManager: level button '" + name + "' is not named by its level number");
        number = 1;
    }
    levelIndex = number - 1;
    CheckStars();
}

void MyStarManager::CheckStars() {
    const int shown = starsForPlace(engine().store().getInt(keys::PosLevel(levelIndex)));
    // Unearned stars are switched off as well: second place gives 4 - 2 = 2, so stars 0 and 1 show
    // and star 2 hides.
    for (size_t k = 0; k < stars.size(); ++k)
        if (stars[k]) stars[k]->setActive(static_cast<int>(k) < shown);
}

}  // namespace ks
