/*
 * Turns a few shape settings into a generated mesh and hands it to the MeshRenderer on the same
 * object. Creation runs rebuild once. Changing a field afterwards leaves the old mesh in place
 * until rebuild runs again, directly or through the registered op.
 */
#include "engine/render/procedural_mesh.h"

#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/meshgen/shapes.h"

namespace ks {

KS_REGISTER_COMPONENT(ProceduralMesh) {
    type.field("shape", &ProceduralMesh::shape)
        .field("size", &ProceduralMesh::size)
        .field("radius", &ProceduralMesh::radius)
        .field("height", &ProceduralMesh::height)
        .field("segments", &ProceduralMesh::segments)
        .field("rings", &ProceduralMesh::rings)
        .field("vertexColor", &ProceduralMesh::vertexColor)
        .op("rebuild", &ProceduralMesh::rebuild);
}

void ProceduralMesh::rebuild() {
    MeshRenderer* renderer = getComponent<MeshRenderer>();
    if (!renderer) renderer = object().addComponent<MeshRenderer>();
    // There is no default case, so a shape added to the enum needs its own case here, or the
    // renderer keeps the mesh it had.
    switch (shape) {
        case ProceduralShape::Box: renderer->setMesh(meshgen::box(size, vertexColor)); break;
        case ProceduralShape::Cylinder:
            renderer->setMesh(meshgen::cylinder(radius, height, segments, vertexColor));
            break;
        case ProceduralShape::Sphere: renderer->setMesh(meshgen::sphere(radius, segments, rings, vertexColor)); break;
        case ProceduralShape::Capsule:
            renderer->setMesh(meshgen::capsule(radius, height, segments, rings, vertexColor));
            break;
        case ProceduralShape::Ramp: renderer->setMesh(meshgen::ramp(size, vertexColor)); break;
    }
}

}  // namespace ks
