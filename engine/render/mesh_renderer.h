#pragma once
// MeshRenderer: draws a mesh with a material at its object's pose. The mesh comes from a content
// asset ("mesh") or from code (setMesh, ProceduralMesh, the road and terrain generators).
#include <string>

#include "engine/core/component.h"
#include "engine/core/mesh_data.h"
#include "engine/core/registry.h"
#include "engine/render/material.h"

namespace ks {

class MeshRenderer : public Component {
public:
    MeshRenderer();

    // --- settings read from content
    AssetRef meshAsset;          // "mesh": an asset name or a built-in shape ("box", "sphere", ...)
    std::string materialName;    // "material": renderers naming the same material share it
    AssetRef textureName;        // "texture": the material's picture
    bool castShadows = true;     // throws a shadow in the sun's shadow map (ground and road do not)
    // 0: always drawn; 1: from medium quality up; 2: only on high (optional scenery).
    int sceneryDetail = 0;

    // --- the mesh
    // The mesh drawn, or nullptr.
    const MeshDataPtr& mesh() const { return meshData; }
    // Replaces the mesh (the renderer uploads it once when first drawn).
    void setMesh(MeshDataPtr mesh);
    // Replaces the mesh with a copy of plain data.
    void setMesh(MeshData mesh) { setMesh(std::make_shared<const MeshData>(std::move(mesh))); }
    // The centre of a sphere around the mesh, in the mesh's own space.
    const Vec3& boundsCentre() const { return localCentre; }
    // The radius of that sphere.
    float boundsRadius() const { return localRadius; }

    // --- materials
    // The material drawn, possibly shared with other renderers; edits show on all of them.
    const MaterialPtr& sharedMaterial() const { return currentMaterial; }
    // Makes the renderer draw a shared material.
    void setSharedMaterial(MaterialPtr material);
    // Shares the named material of the engine's library; false (with a warning) when unknown.
    bool setMaterial(const std::string& name);
    // This renderer's own material: a copy of the shared one, made on the first call.
    Material& material();
    // True once the renderer draws a material of its own.
    bool hasOwnMaterial() const { return ownsMaterial; }
    // The base colour (of the shared material).
    Color color() const { return currentMaterial->color; }
    // Tints only this renderer (copies the material first).
    void setColor(Color color) { material().color = color; }
    // The texture offset (of the shared material).
    Vec2 textureOffset() const { return currentMaterial->textureOffset; }
    // Shifts only this renderer's texture (copies the material first); scrolling signs use it.
    void setTextureOffset(Vec2 offset) { material().textureOffset = offset; }
    // The texture tiling (of the shared material).
    Vec2 textureTiling() const { return currentMaterial->textureTiling; }
    // Changes only this renderer's tiling (copies the material first).
    void setTextureTiling(Vec2 tiling) { material().textureTiling = tiling; }
    // True when the material ignores light.
    bool unlit() const { return currentMaterial->unlit; }
    // Makes only this renderer ignore light (copies the material first).
    void setUnlit(bool unlit) { material().unlit = unlit; }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    MeshDataPtr meshData;
    MaterialPtr currentMaterial;
    bool ownsMaterial = true;
    Vec3 localCentre{0, 0, 0};
    float localRadius = 0;
};

}  // namespace ks
