#pragma once
// Material: how a mesh's surface looks. Renderers share one material until a renderer asks for
// its own copy (MeshRenderer::material()), so tinting one car does not tint the whole grid.
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/render/draw_list.h"

namespace ks {

struct Material {
    Color color;                    // base colour, multiplied with vertex colours and the texture
    AssetRef textureAsset;          // a picture from the content folder, loaded when first drawn
    ImagePtr texture;               // a picture made in code; wins over textureAsset
    Vec2 textureOffset{0, 0};       // added to the texture coordinates after tiling
    Vec2 textureTiling{1, 1};       // texture repeats across the mesh's 0..1 coordinates
    float detailScale = 0;          // > 0: the texture again at this scale, blended in to hide its tiling
    bool unlit = false;             // ignores the light and ambient (signs, glowing parts)
    bool doubleSided = false;       // draws back faces too (leaves, flags)

    // True when the base colour lets the scene behind show through.
    bool transparent() const { return color.a < 0.999f; }
};
using MaterialPtr = std::shared_ptr<Material>;

// Materials shared by name across renderers ("Road", "Grass"); one set per engine.
class MaterialLibrary : public EngineService {
public:
    explicit MaterialLibrary(Engine&) {}
    // The material with the name, or nullptr.
    MaterialPtr find(const std::string& name) const {
        auto it = materials.find(name);
        return it == materials.end() ? nullptr : it->second;
    }
    // The material with the name, created from `initial` when it does not exist yet.
    MaterialPtr obtain(const std::string& name, const Material& initial) {
        auto& slot = materials[name];
        if (!slot) slot = std::make_shared<Material>(initial);
        return slot;
    }

private:
    std::unordered_map<std::string, MaterialPtr> materials;
};

}  // namespace ks
