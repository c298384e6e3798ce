#pragma once
// Showing or hiding an optional scene reference: a reference the scene leaves empty is a normal
// state that skips the step.
#include "engine/core/ref.h"

namespace ks {

class SceneObject;

// Sets `object` active or inactive; an empty reference is skipped.
void show(const Ref<SceneObject>& object, bool active);

}  // namespace ks
