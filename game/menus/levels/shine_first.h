#pragma once
// Shine_First: the first-time highlight of a grid. While the career's first-time flag ("FFFF"
// for racing, "ShineFirstStuntMode" for stunt) is 1 it shows at full strength, and 2 s later
// marks itself shown.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class SceneObject;

class Shine_First : public Component {
public:
    Ref<SceneObject> shineImage;  // the highlight; empty = this object
    int shineFirstClassicMode = 0;
    int shineFirstStuntMode = 0;

    void onStart() override;
    // Marks the first-time highlight of the shown career as shown (2).
    void SetIt();
    // The same as SetIt.
    void SetItStuntode();
};

}  // namespace ks
