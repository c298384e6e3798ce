/*
 * Copies each named entry into the engine's shared MaterialLibrary when the component is created,
 * so where two entries share a name the later one wins.
 */
#include "engine/render/material_palette.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"

namespace ks {

KS_REGISTER_COMPONENT(MaterialPalette) { type.field("materials", &MaterialPalette::materials); }

void MaterialPalette::onCreate() {
    auto& library = engine().service<MaterialLibrary>();
    for (const MaterialEntry& entry : materials) {
        if (entry.name.empty()) {
            Log::warning("MaterialPalette on '" + object().path() + "': a material without a name was skipped");
            continue;
        }
        // Starts from defaults and replaces the whole stored material, so detailScale and a
        // texture made in code, which entries lack, are reset.
        Material material;
        material.color = entry.color;
        material.textureAsset = entry.texture;
        material.textureOffset = entry.textureOffset;
        material.textureTiling = entry.textureTiling;
        material.unlit = entry.unlit;
        material.doubleSided = entry.doubleSided;
        *library.obtain(entry.name, material) = material;
    }
}

}  // namespace ks
