/*
 * Merges a list of placed props into one mesh shown by a single MeshRenderer. For each entry
 * rebuild asks makeProp for the geometry, turns and moves it into place and appends it, then
 * replaces the renderer's mesh once at the end.
 */
#include "engine/render/prop_set.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/meshgen/scenery.h"
#include "engine/render/meshgen/shapes.h"

namespace ks {

KS_REGISTER_COMPONENT(PropSet) { type.field("props", &PropSet::props).op("rebuild", &PropSet::rebuild); }

namespace {

// Kinds are matched by exact, case-sensitive spelling; an empty result tells rebuild that the kind
// is unknown.
std::optional<MeshData> makeProp(const PlacedProp& prop) {
    const uint32_t variant = static_cast<uint32_t>(prop.variant);
    // Zero and negative sizes both take the usual one: a "pine" of size 0 is built with 12, one of
    // size 7 with 7.
    auto sized = [&](float usual) { return prop.size > 0 ? prop.size : usual; };
    if (prop.kind == "tree") return meshgen::tree(meshgen::TreeKind::Broadleaf, sized(9), variant);
    if (prop.kind == "pine") return meshgen::tree(meshgen::TreeKind::Conifer, sized(12), variant);
    if (prop.kind == "bush") return meshgen::bush(sized(1.4f), variant);
    if (prop.kind == "rock") return meshgen::rock(sized(1.2f), variant);
    if (prop.kind == "barrier") return meshgen::barrier(sized(8));
    if (prop.kind == "tyres") return meshgen::tyreWall(sized(6), prop.paint);
    if (prop.kind == "grandstand") return meshgen::grandstand(sized(20), 6, variant);
    if (prop.kind == "gantry") return meshgen::gantry(sized(14), prop.paint);
    if (prop.kind == "banner") return meshgen::banner(sized(6), prop.paint, Color{0.12f, 0.16f, 0.22f, 1});
    return std::nullopt;
}

}  // namespace

void PropSet::rebuild() {
    MeshData merged;
    for (const PlacedProp& prop : props) {
        std::optional<MeshData> mesh = makeProp(prop);
        if (!mesh) {
            Log::warning("PropSet on '" + object().path() + "': no prop of kind '" + prop.kind + "', skipped");
            continue;
        }
        meshgen::append(merged, meshgen::transformed(*mesh, prop.position, angleAxis(prop.yaw, kUp)));
    }
    MeshRenderer* renderer = getComponent<MeshRenderer>();
    if (!renderer) renderer = object().addComponent<MeshRenderer>();
    // An empty list still gets here, so the previous props are replaced by an empty mesh.
    renderer->setMesh(std::move(merged));
}

}  // namespace ks
