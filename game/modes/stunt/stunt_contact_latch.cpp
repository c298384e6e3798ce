/*
 * Keeps a count of parts inside per vehicle root, so that enter answers true on the step from 0 to
 * 1 and leave on the step from 1 to 0. Both drop destroyed roots before they search.
 */
#include "game/modes/stunt/stunt_contact_latch.h"

#include <algorithm>

#include "engine/core/scene_object.h"

namespace ks {

void StuntContactLatch::forgetDestroyed() {
    std::erase_if(occupants, [](const auto& entry) { return !entry.first; });
}

bool StuntContactLatch::enter(const Ref<SceneObject>& vehicleRoot) {
    if (!vehicleRoot) return false;
    forgetDestroyed();
    for (auto& [root, count] : occupants) {
        if (root == vehicleRoot) {
            ++count;
            return false;
        }
    }
    occupants.emplace_back(vehicleRoot, 1);
    return true;
}

bool StuntContactLatch::leave(const Ref<SceneObject>& vehicleRoot) {
    if (!vehicleRoot) return false;
    forgetDestroyed();
    for (auto it = occupants.begin(); it != occupants.end(); ++it) {
        if (it->first == vehicleRoot) {
            // With three parts inside, two exits leave 2 and then 1 and answer false; the third
            // reaches 0 and frees the entry.
            if (--it->second > 0) return false;
            occupants.erase(it);
            return true;
        }
    }
    return false;
}

bool StuntContactLatch::inside(const Ref<SceneObject>& vehicleRoot) const {
    // Being const, this cannot drop destroyed roots, so it skips them instead.
    return std::any_of(occupants.begin(), occupants.end(),
                       [&](const auto& entry) { return entry.first && entry.first == vehicleRoot; });
}

}  // namespace ks
