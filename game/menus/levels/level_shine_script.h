#pragma once
// LevelShineScript: once per run of the game, lights the shines of the levels reached so far and
// gives the frontier level the full, turning shine; a press moves the full shine to that level.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class SceneObject;
class UiImage;

class LevelShineScript : public Component {
public:
    // True until the first grid of this run has lit its shines.
    static bool once;

    std::vector<Ref<SceneObject>> shineImages;
    Ref<UiImage> shineImgInstance;

    void onStart() override;
    // Full shine on level `index`, faint on every other.
    void OnClickShine(int index);
};

// Sets the alpha of the shine object's image and switches its turning on or off (helpers the
// shine components share).
void setShineAlpha(SceneObject* shine, float alpha);
void setShineTurning(SceneObject* shine, bool turning);

}  // namespace ks
