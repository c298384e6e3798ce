#pragma once
// MaterialPalette: named materials written in content, so scenes can give renderers a material
// by name ("material": "CheckpointTaken") and game code can swap one in later
// (MeshRenderer::setMaterial). Every renderer naming one shares it.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace ks {

struct MaterialEntry {
    std::string name;
    Color color;
    AssetRef texture;
    Vec2 textureOffset{0, 0};
    Vec2 textureTiling{1, 1};
    bool unlit = false;
    bool doubleSided = false;
};

class MaterialPalette : public Component {
public:
    std::vector<MaterialEntry> materials;

    // Puts every entry into the engine's material library (an existing name is updated in place,
    // so renderers already sharing it change too).
    void onCreate() override;
};

}  // namespace ks

KS_RECORD(ks::MaterialEntry) {
    r.field("name", &ks::MaterialEntry::name)
        .field("color", &ks::MaterialEntry::color)
        .field("texture", &ks::MaterialEntry::texture)
        .field("textureOffset", &ks::MaterialEntry::textureOffset)
        .field("textureTiling", &ks::MaterialEntry::textureTiling)
        .field("unlit", &ks::MaterialEntry::unlit)
        .field("doubleSided", &ks::MaterialEntry::doubleSided);
}
