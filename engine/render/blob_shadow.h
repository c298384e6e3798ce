#pragma once
// BlobShadow: a soft dark oval on the ground under a vehicle, the cheap shadow a mobile racer
// uses instead of shadow maps. It lies flat below its object, turning only with its heading.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace ks {

class BlobShadow : public Component {
public:
    Vec2 size{1.2f, 2.4f};  // width (x) and length (z) in metres
    float opacity = 0.45f;
    float groundHeight = 0;  // where the ground is, relative to the object's origin (e.g. -0.33)

    // The object holding the shadow's mesh (a child of this one), or nullptr.
    SceneObject* shadowObject() const { return shadow.get(); }

    void onCreate() override;
    void onLateFrame() override;

private:
    void place();
    Ref<SceneObject> shadow;
};

}  // namespace ks
