/*
 * Books a single delayed call at creation, which then switches shadow casting off on the mesh
 * renderers found under the object.
 */
#include "game/vehicles/surface/mesh_renderer_shadow_delaer.h"

#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"

namespace ks {

KS_REGISTER_COMPONENT(MeshRendererShadowDelaer) {
    type.field("meshRenderers", &MeshRendererShadowDelaer::meshRenderers)
        .op("StopShadows", &MeshRendererShadowDelaer::StopShadows);
}

void MeshRendererShadowDelaer::onCreate() { callLater(&MeshRendererShadowDelaer::StopShadows, kDelay); }

// The list is an output: it is refilled on each run, so running the operation again by name leaves
// no duplicates.
void MeshRendererShadowDelaer::StopShadows() {
    // Renderers added under the object since creation count too, hidden ones included.
    meshRenderers.clear();
    for (MeshRenderer* renderer : object().getComponentsInChildren<MeshRenderer>(true)) {
        renderer->castShadows = false;
        meshRenderers.emplace_back(renderer);
    }
}

}  // namespace ks
