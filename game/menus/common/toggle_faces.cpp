/*
 * Maps a stored toggle value to pictures, falling back to the first one when the value does not
 * fit.
 */
#include "game/menus/common/toggle_faces.h"

#include <string>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"

namespace ks {

namespace {

// Returns a pointer into the caller's list, or null for an empty list, which leaves the current
// picture in place. With two faces, both 2 and -1 give face 0.
const AssetRef* faceAt(const std::vector<AssetRef>& faces, int value) {
    if (faces.empty()) return nullptr;
    if (value < 0 || value >= int(faces.size())) {
        Log::warning("menus: toggle value " + std::to_string(value) + " has no face; showing face 0");
        value = 0;
    }
    return &faces[size_t(value)];
}

}  // namespace

void showToggleFace(const Ref<UiImage>& image, const std::vector<AssetRef>& faces, const Ref<Button>& button,
                    const std::vector<AssetRef>& pressedFaces, int value) {
    if (UiImage* target = image.get())
        if (const AssetRef* face = faceAt(faces, value)) target->setSprite(*face);
    // Looked up separately from the image's face, so lists of different lengths can fall back
    // independently.
    if (Button* target = button.get())
        if (const AssetRef* face = faceAt(pressedFaces, value)) target->pressedSprite = *face;
}

}  // namespace ks
