/*
 * On creation, each component switches on bottles from the front of a scene-filled list. Nothing
 * here hides a bottle, so bottles past the chosen number keep the state the scene gave them.
 */
#include "game/pickups/random_nos_spawner.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/settings_keys.h"

namespace ks {

KS_REGISTER_COMPONENT(RandomNOSSpawner) {
    type.field("totalNOSTrack0", &RandomNOSSpawner::totalNOSTrack0)
        .field("totalNOSTrack1", &RandomNOSSpawner::totalNOSTrack1)
        .field("totalNOSTrack2", &RandomNOSSpawner::totalNOSTrack2)
        .field("nosPosTrack0", &RandomNOSSpawner::nosPosTrack0)
        .field("nosPosTrack1", &RandomNOSSpawner::nosPosTrack1)
        .field("nosPosTrack2", &RandomNOSSpawner::nosPosTrack2)
        .field("randomAmo", &RandomNOSSpawner::randomAmo)
        .field("track", &RandomNOSSpawner::track);
}

KS_REGISTER_COMPONENT(NOS_Spawner) { type.field("nosObjects", &NOS_Spawner::nosObjects); }

// With 5 bottles, a draw of 0 gives 1 and a draw of 9 gives 5; an empty list gives 0, because the
// upper limit is applied last.
int RandomNOSSpawner::bottlesShown(int drawn, size_t bottles) {
    return std::min(std::max(drawn, 1), static_cast<int>(bottles));
}

void RandomNOSSpawner::onCreate() {
    track = engine().store().getInt(keys::selectedTrack, 0);
    // Any stored track other than 0 or 1 uses the third set.
    const int bound = track == 0 ? totalNOSTrack0 : track == 1 ? totalNOSTrack1 : totalNOSTrack2;
    const auto& bottles = track == 0 ? nosPosTrack0 : track == 1 ? nosPosTrack1 : nosPosTrack2;
    randomAmo = bound > 0 ? engine().random().range(0, bound) : 0;
    if (randomAmo == 0) randomAmo = 1;
    const int shown = bottlesShown(randomAmo, bottles.size());
    // Only the number is random: a result of 3 always means entries 0 to 2. A null entry is
    // skipped but still uses up a place.
    for (int k = 0; k < shown; ++k)
        if (SceneObject* bottle = bottles[static_cast<size_t>(k)].get()) bottle->setActive(true);
}

void NOS_Spawner::onCreate() {
    for (size_t k = 0; k < 2 && k < nosObjects.size(); ++k)
        if (SceneObject* bottle = nosObjects[k].get()) bottle->setActive(true);
}

}  // namespace ks
