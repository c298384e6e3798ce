#include "game/vehicles/kit/kit_coil.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/meshgen/coil.h"

namespace ks::kit {

KS_REGISTER_COMPONENT(KitCoil) {
    type.field("radius", &KitCoil::radius)
        .field("wireRadius", &KitCoil::wireRadius)
        .field("turns", &KitCoil::turns)
        .field("color", &KitCoil::color);
}

void KitCoil::onCreate() {
    MeshRenderer* renderer = getComponent<MeshRenderer>();
    if (!renderer) renderer = object().addComponent<MeshRenderer>();
    // The object is scaled along Z to the spring's length; the coil's width must not follow,
    // so the mesh is built for the object's own X and Y scale only.
    renderer->setMesh(meshgen::coil(radius, wireRadius, turns, color));
}

}  // namespace ks::kit
