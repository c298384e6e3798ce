/*
 * Builds minimap icons from one of two flat meshes, an unlit material and a follow script, and
 * recolours or re-pictures existing icons. The mesh is chosen once, in create, by whether a
 * picture was given; tint and setPicture change materials only, on every mesh renderer under the
 * icon.
 */
#include "game/vehicles/minimap/map_icon.h"

#include "engine/core/engine.h"
#include "engine/core/mesh_data.h"
#include "engine/render/mesh_renderer.h"
#include "game/vehicles/minimap/mini_map_follow_script.h"

namespace ks::map_icon {

namespace {

// Drawn in the icon's x-y plane, facing -z: the follow script pitches it by 90 degrees, so it
// faces up at the camera and its +y points along the racer's heading.
MeshDataPtr arrowMesh() {
    // Built on the first call and then shared by all arrow icons, which is why the data is const.
    static const MeshDataPtr mesh = [] {
        MeshData m;
        // Tip, right tail, notch, left tail. The outline is concave at the notch, so both
        // triangles share the tip-to-notch edge; splitting between the tails would fill the notch.
        m.positions = {{0, 0.5f, 0}, {0.38f, -0.45f, 0}, {0, -0.2f, 0}, {-0.38f, -0.45f, 0}};
        m.normals.assign(4, Vec3(0, 0, -1));
        m.indices = {0, 1, 2, 0, 2, 3};
        return std::make_shared<const MeshData>(std::move(m));
    }();
    return mesh;
}

MeshDataPtr squareMesh() {
    static const MeshDataPtr mesh = [] {
        MeshData m;
        m.positions = {{-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}};
        m.normals.assign(4, Vec3(0, 0, -1));
        m.uvs = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        m.indices = {0, 1, 2, 0, 2, 3};
        return std::make_shared<const MeshData>(std::move(m));
    }();
    return mesh;
}

}  // namespace

SceneObject& create(Engine& engine, SceneObject& racer, Color color, float size, const AssetRef& picture,
                    SceneObject* parent) {
    SceneObject& icon = engine.createObject("MapIcon " + racer.name(), parent);
    icon.setLayer(kLayer);
    const Vec3 at = racer.transform().position();
    icon.transform().setPosition(Vec3(at.x, kIconHeight, at.z));
    // Both meshes are about one unit across: at size 10 under an unscaled parent, the square is 10
    // m wide and the arrow 9.5 m long.
    icon.transform().setLocalScale(Vec3(size, size, size));
    auto* renderer = icon.addComponent<MeshRenderer>();
    renderer->setMesh(picture.empty() ? arrowMesh() : squareMesh());
    Material& material = renderer->material();
    // Unlit keeps the tint the same whatever the scene's lighting.
    material.unlit = true;
    material.doubleSided = true;
    material.color = color;
    material.textureAsset = picture;
    icon.addComponent<MiniMapFollowScript>()->target = &racer;
    return icon;
}

void tint(SceneObject& icon, Color color) {
    for (MeshRenderer* renderer : icon.getComponentsInChildren<MeshRenderer>(true)) {
        renderer->setColor(color);
        renderer->setUnlit(true);
    }
}

void setPicture(SceneObject& icon, const AssetRef& picture) {
    // Swaps the texture and leaves the mesh alone; the arrow mesh carries no texture coordinates,
    // unlike the square.
    for (MeshRenderer* renderer : icon.getComponentsInChildren<MeshRenderer>(true))
        renderer->material().textureAsset = picture;
}

}  // namespace ks::map_icon
