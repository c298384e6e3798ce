#pragma once
// Spring: the visible coil of a suspension arm. The coil hangs from a pivot on the vehicle and
// reaches for a pivot on the arm; its length follows the distance between the two, so it
// stretches and squeezes with the suspension.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {
class SceneObject;
}

namespace ks::kit {

class Absorber;

class Spring : public Component {
public:
    Ref<SceneObject> springDownDetail;  // the lower cap, on the arm
    Ref<SceneObject> springUpDetail;    // the upper cap, on the vehicle
    Ref<SceneObject> downPivot;
    Ref<SceneObject> upPivot;
    Ref<SceneObject> spring;            // the coil, along +Z of its object
    Vec3 springStartScale{1};
    float detailsStartDistance = 0;
    Ref<SceneObject> downDetailParent;

    // Finds the parts by their names ("DownDetail", "UpDetail", "DownPivot", "UpPivot", "Spring")
    // under this object and under the absorber; false when one is missing.
    bool TryToSet(Absorber* absorber);
    // The current distance between the pivots.
    float pivotDistance() const;

    void onEnable() override;
    void onLateFrame() override;

private:
    bool measured = false;
};

}  // namespace ks::kit
