#pragma once
// CameraAnimation_three: sits on the intro camera flight. The flight's last animation event
// hands the picture over to the camera of the chosen vehicle kind and hides the 3-2-1 overlay.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class CameraAnimation_three : public Component {
public:
    // The first one created.
    static Ref<CameraAnimation_three> Instance;

    Ref<SceneObject> three_Two_ONE_Anim;

    // The end of the flight: for "Atv" the bike camera goes off and the quad-bike camera on, for
    // "Bike" the reverse (the cameras race setup holds); then the 3-2-1 overlay is hidden.
    void Animation_Camera_Event();

    void onCreate() override;
    void onDestroy() override;
};

}  // namespace ks
