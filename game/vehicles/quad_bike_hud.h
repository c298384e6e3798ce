#pragma once
// QuadBikeHud: the quad bike's gauges, read from the car controller of the vehicle its chase
// camera films: speed in km/h, the gear by the same speed bands as the bike's HUD, and the nitro
// bar from the boost reserve. It sits beside the chase camera and shows its gauge group while
// that camera is in use, as the bike camera does for the bike's.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class CarChaseCamera;
class Text;
class UiImage;

class QuadBikeHud : public Component {
public:
    Ref<CarChaseCamera> camera;  // the same object's chase camera when empty
    Ref<Text> speedText;
    Ref<Text> GearText;
    Ref<UiImage> barShiftGUI;    // the nitro bar (a filled image)
    Ref<SceneObject> gauges;     // the group shown while the quad bike is filmed

    void onEnable() override;
    void onDisable() override;
    void onLateFrame() override;

    // The gear number shown now.
    int shownGear() const { return gearShown; }

private:
    int gearShown = 1;
};

}  // namespace ks
