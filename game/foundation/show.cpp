/*
 * Resolves the reference once, so the object tested is the object switched.
 */
#include "game/foundation/show.h"

#include "engine/core/scene_object.h"

namespace ks {

void show(const Ref<SceneObject>& object, bool active) {
    if (SceneObject* target = object.get()) target->setActive(active);
}

}  // namespace ks
