/*
 * Builds a road mesh from control points and gives it to the MeshRenderer on the same object. The
 * fields are gathered into a RoadSpec by description, which rebuild passes to the generator.
 */
#include "engine/render/road_strip.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"

namespace ks {

KS_REGISTER_COMPONENT(RoadStrip) {
    type.field("controlPoints", &RoadStrip::controlPoints)
        .field("closed", &RoadStrip::closed)
        .field("width", &RoadStrip::width)
        .field("banking", &RoadStrip::banking)
        .field("spacing", &RoadStrip::spacing)
        .field("textureLength", &RoadStrip::textureLength)
        .field("kerbWidth", &RoadStrip::kerbWidth)
        .field("kerbLength", &RoadStrip::kerbLength)
        .field("color", &RoadStrip::color)
        .op("rebuild", &RoadStrip::rebuild);
}

// A new field that shapes the road must be copied here as well as registered, or the generator
// never sees it.
meshgen::RoadSpec RoadStrip::description() const {
    meshgen::RoadSpec s;
    s.controlPoints = controlPoints;
    s.closed = closed;
    s.width = width;
    s.banking = banking;
    s.spacing = spacing;
    s.textureLength = textureLength;
    s.kerbWidth = kerbWidth;
    s.kerbLength = kerbLength;
    s.color = color;
    return s;
}

void RoadStrip::rebuild() {
    MeshRenderer* renderer = getComponent<MeshRenderer>();
    if (!renderer) renderer = object().addComponent<MeshRenderer>();
    MeshData mesh = meshgen::buildRoad(description());
    // Checked before the mesh is moved away below. The warning does not stop the rebuild: the
    // empty mesh still replaces the earlier road.
    if (mesh.indices.empty())
        Log::warning("RoadStrip on '" + object().path() + "' needs at least two distinct control points");
    renderer->setMesh(std::move(mesh));
}

}  // namespace ks
