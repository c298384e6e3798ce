/*
 * Ties an object's content settings to the mesh and material that the render service draws while
 * the component is enabled. onCreate turns asset names into data, and setMesh recomputes the
 * bounding sphere along with the mesh. The material is copied on write: a renderer starts with its
 * own, setSharedMaterial swaps in a shared one, and material() copies that before handing it out
 * for editing.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh_library.h"
#include "engine/render/meshgen/shapes.h"
#include "engine/render/render_service.h"

namespace ks {

KS_REGISTER_COMPONENT(MeshRenderer) {
    type.field("mesh", &MeshRenderer::meshAsset)
        .field("material", &MeshRenderer::materialName)
        .field("texture", &MeshRenderer::textureName)
        .field("castShadows", &MeshRenderer::castShadows)
        .field("sceneryDetail", &MeshRenderer::sceneryDetail)
        .property("color", &MeshRenderer::color, &MeshRenderer::setColor)
        .property("textureOffset", &MeshRenderer::textureOffset, &MeshRenderer::setTextureOffset)
        .property("textureTiling", &MeshRenderer::textureTiling, &MeshRenderer::setTextureTiling)
        .property("unlit", &MeshRenderer::unlit, &MeshRenderer::setUnlit)
        .op("setMaterial", &MeshRenderer::setMaterial);
}

MeshRenderer::MeshRenderer() : currentMaterial(std::make_shared<Material>()) {}

void MeshRenderer::onCreate() {
    // The texture must be set before the library is asked, because obtain is handed the current
    // material as it stands.
    if (!textureName.empty()) currentMaterial->textureAsset = textureName;
    if (!materialName.empty()) {
        // The first renderer naming a material defines it with its own settings.
        setSharedMaterial(engine().service<MaterialLibrary>().obtain(materialName, *currentMaterial));
    }
    // A mesh already set from code wins over the asset name.
    if (!meshAsset.empty() && !meshData) {
        if (MeshDataPtr loaded = engine().service<MeshLibrary>().mesh(meshAsset.name)) setMesh(std::move(loaded));
        else Log::warning("MeshRenderer on '" + object().path() + "': no mesh named '" + meshAsset.name + "'");
    }
}

void MeshRenderer::onEnable() { engine().service<RenderService>().add(this); }
void MeshRenderer::onDisable() { engine().service<RenderService>().remove(this); }

void MeshRenderer::setMesh(MeshDataPtr mesh) {
    meshData = std::move(mesh);
    localCentre = Vec3(0);
    localRadius = 0;
    // Without vertices the sphere stays a point at the origin.
    if (!meshData || meshData->positions.empty()) return;
    Vec3 minimum, maximum;
    meshgen::bounds(*meshData, minimum, maximum);
    localCentre = (minimum + maximum) * 0.5f;
    // The radius reaches the vertex farthest from the box's centre: a cube with corners at plus
    // and minus 1 gets about 1.73.
    for (const auto& p : meshData->positions) localRadius = std::max(localRadius, glm::distance(p, localCentre));
}

void MeshRenderer::setSharedMaterial(MaterialPtr material) {
    // currentMaterial must never become null, since the colour and texture getters dereference it.
    if (!material) {
        Log::warning("MeshRenderer: an empty shared material was ignored");
        return;
    }
    currentMaterial = std::move(material);
    // Even the renderer that defined the material gives up ownership, so its next edit goes to a
    // copy.
    ownsMaterial = false;
}

bool MeshRenderer::setMaterial(const std::string& name) {
    MaterialPtr found = engine().service<MaterialLibrary>().find(name);
    if (!found) {
        Log::warning("MeshRenderer on '" + object().path() + "': no material named '" + name + "'");
        return false;
    }
    setSharedMaterial(std::move(found));
    return true;
}

Material& MeshRenderer::material() {
    if (!ownsMaterial) {
        currentMaterial = std::make_shared<Material>(*currentMaterial);
        ownsMaterial = true;
    }
    return *currentMaterial;
}

}  // namespace ks
