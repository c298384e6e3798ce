#pragma once
// WinParticleScript: the celebration of a result panel. Started by the panel's animation, it
// shows its four particle effects one after another (1 s, 1 s, 1 s, then 1.5 s apart).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/routine.h"

namespace ks {

class SceneObject;

class WinParticleScript : public Component {
public:
    // At least four particle effects, shown in order.
    std::vector<Ref<SceneObject>> partcles;

    // Starts the sequence from the first effect (a second start restarts it).
    void startParticles();

private:
    Routine sequence();
};

}  // namespace ks
