#pragma once
// The face of a stored on/off toggle (sound, music): the stored value 0 or 1 picks one of two
// pictures for the button's image and one of two for its pressed state.
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace ks {

class Button;
class UiImage;

// Shows picture `value` of `faces` on the image and picture `value` of `pressedFaces` as the
// button's pressed state. A value outside the lists (a damaged store) shows face 0 and warns.
void showToggleFace(const Ref<UiImage>& image, const std::vector<AssetRef>& faces, const Ref<Button>& button,
                    const std::vector<AssetRef>& pressedFaces, int value);

}  // namespace ks
