/*
 * Builds one soft disc mesh, shared by all blob shadows, and gives each component a child object
 * that draws it in black. Every late frame the child is placed again from the owner's transform,
 * so that it stays level and keeps its size in metres whatever the owner's tilt or scale.
 */
#include "engine/render/blob_shadow.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"

namespace ks {

KS_REGISTER_COMPONENT(BlobShadow) {
    type.field("size", &BlobShadow::size).field("opacity", &BlobShadow::opacity).field("groundHeight", &BlobShadow::groundHeight);
}

namespace {

// A unit disc facing up: opaque inside 55% of the radius, fading to clear at the rim.
MeshData softDisc(int segments) {
    // Vertex 0 is the centre, 1 to n the inner ring and n + 1 to 2n the rim. With 20 segments that
    // makes 41 vertices and 60 triangles.
    MeshData mesh;
    mesh.positions.push_back({0, 0, 0});
    mesh.colors.push_back({1, 1, 1, 1});
    for (int ring = 0; ring < 2; ++ring)
        for (int s = 0; s < segments; ++s) {
            const float a = 6.2831853f * static_cast<float>(s) / static_cast<float>(segments);
            const float r = ring == 0 ? 0.55f : 1.f;
            mesh.positions.push_back({r * std::sin(a), 0, r * std::cos(a)});
            mesh.colors.push_back({1, 1, 1, ring == 0 ? 1.f : 0.f});
        }
    mesh.normals.assign(mesh.positions.size(), Vec3(0, 1, 0));
    mesh.uvs.assign(mesh.positions.size(), Vec2(0.5f));
    const auto n = static_cast<uint32_t>(segments);
    for (uint32_t s = 0; s < n; ++s) {
        // The modulo closes the ring: for s = 19 of 20, a is 20 and b wraps to 1, with rim
        // partners 40 and 21.
        const uint32_t a = 1 + s, b = 1 + (s + 1) % n;
        mesh.indices.insert(mesh.indices.end(), {0, a, b});
        const uint32_t outerA = a + n, outerB = b + n;
        mesh.indices.insert(mesh.indices.end(), {a, outerA, outerB, a, outerB, b});
    }
    return mesh;
}

}  // namespace

void BlobShadow::onCreate() {
    static const MeshDataPtr disc = std::make_shared<const MeshData>(softDisc(20));
    SceneObject& child = engine().createObject("BlobShadow", &object());
    child.setLayer(object().layer());
    auto* renderer = child.addComponent<MeshRenderer>();
    renderer->setMesh(disc);
    Material& material = renderer->material();
    material.color = {0, 0, 0, opacity};
    material.unlit = true;
    // Must be set before `place`, which does nothing while the reference is empty.
    shadow = &child;
    place();
}

void BlobShadow::onLateFrame() { place(); }

void BlobShadow::place() {
    SceneObject* child = shadow.get();
    if (!child) return;
    const Transform& own = transform();
    const Vec3 forward = own.forward();
    // Only the horizontal part of forward is used, which drops pitch and roll: (1, 0, 0) gives 90
    // degrees.
    const float heading = std::atan2(forward.x, forward.z);
    // A hair above the ground so it never fights the road in the depth buffer.
    child->transform().setPositionAndRotation(own.position() + Vec3(0, groundHeight + 0.03f, 0),
                                              angleAxis(glm::degrees(heading), kUp));
    const Vec3 parentScale = own.lossyScale();
    // The child inherits the parent's scale, so it is divided out; a scale near zero is replaced
    // by 1 to avoid dividing by it. The disc has radius 1, hence the half: a width of 1.2 under a
    // parent scale of 2 gives 0.3.
    auto safe = [](float v) { return std::abs(v) > 1e-6f ? v : 1.f; };
    child->transform().setLocalScale({size.x * 0.5f / safe(parentScale.x), 1, size.y * 0.5f / safe(parentScale.z)});
    if (auto* renderer = child->getComponent<MeshRenderer>())
        if (renderer->color().a != opacity) renderer->setColor({0, 0, 0, opacity});
}

}  // namespace ks
