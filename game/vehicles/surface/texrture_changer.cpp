/*
 * Writes one texture from a list into the material of the ground's mesh renderer, at most once per
 * component. Enabling reads the stored level, resolves it and a random draw to a list entry, and
 * only then looks for the ground object.
 */
#include "game/vehicles/surface/texrture_changer.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/render/mesh_renderer.h"
#include "game/foundation/settings_keys.h"
#include "game/race/track_builder.h"

namespace ks {

KS_REGISTER_COMPONENT(TexrtureChanger) {
    type.field("groundMaterial", &TexrtureChanger::groundMaterial)
        .field("groundTexture", &TexrtureChanger::groundTexture)
        .field("random", &TexrtureChanger::random)
        .field("selectedLevel", &TexrtureChanger::selectedLevel);
}

namespace {
// The entry the level asks for, whether or not the list has it.
int wantedEntry(int level, int randomIndex) {
    // Negative levels take the random entry too, as does any level from 5 up.
    switch (level) {
        case 0: case 3: return 0;
        case 1: case 4: return 1;
        case 2: return 2;
        default: return randomIndex;
    }
}
}  // namespace

int TexrtureChanger::textureIndexFor(int level, int count, int randomIndex) {
    if (count <= 0) return -1;
    const int wanted = wantedEntry(level, randomIndex);
    // With two textures, level 4 wants entry 1 and gets it, while level 2 wants entry 2, which is
    // out of range, and gets entry 0.
    return wanted >= 0 && wanted < count ? wanted : 0;
}

SceneObject* TexrtureChanger::ground() const {
    if (SceneObject* chosen = groundMaterial.get()) return chosen;
    // The nearest TrackBuilder going up decides: if its track is not built yet the result is null,
    // and parents further up are not tried.
    for (SceneObject* o = &object(); o; o = o->parent())
        if (auto* track = o->getComponent<TrackBuilder>()) return track->built() ? track->terrainObject() : nullptr;
    return nullptr;
}

void TexrtureChanger::onEnable() {
    if (dressed) return;
    // Set before the checks below, so an attempt that ends in a warning is not repeated on the
    // next enable.
    dressed = true;
    selectedLevel = engine().store().getInt(keys::SelectedLevel, 0);
    const int count = static_cast<int>(groundTexture.size());
    if (count == 0) {
        Log::warning("TexrtureChanger on '" + object().name() + "': no ground textures; the ground keeps its own");
        return;
    }
    random = engine().random().range(0, count);
    const int index = textureIndexFor(selectedLevel, count, random);
    if (index != wantedEntry(selectedLevel, random))
        Log::warning("TexrtureChanger on '" + object().name() + "': " + std::to_string(count) +
                     " ground textures, too few for level " + std::to_string(selectedLevel) + "; using the first");
    SceneObject* target = ground();
    auto* renderer = target ? target->getComponent<MeshRenderer>() : nullptr;
    if (!renderer) {
        Log::warning("TexrtureChanger on '" + object().name() + "': no ground renderer to dress");
        return;
    }
    // The ground's tiles share its material, so one edit dresses them all.
    renderer->sharedMaterial()->textureAsset = groundTexture[static_cast<size_t>(index)];
}

}  // namespace ks
