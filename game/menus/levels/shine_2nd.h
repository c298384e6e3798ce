#pragma once
// Shine_2nd: the second, softer first-time highlight; shows under the same conditions as
// Shine_First, without turning, at a third of full strength.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class SceneObject;

class Shine_2nd : public Component {
public:
    Ref<SceneObject> shineImage;  // the highlight; empty = this object
    int shineFirstClassicMode = 0;
    int shineFirstStuntMode = 0;

    void onStart() override;
    // Marks the racing first-time highlight as shown ("FFFF" = 2).
    void SetIt();
};

}  // namespace ks
