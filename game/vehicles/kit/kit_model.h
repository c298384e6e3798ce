#pragma once
// KitModel: dresses a wheel-system vehicle in a generated vehicle model (the VehicleModel on the
// same object). After the model's own late frame it puts each visual wheel on its wheel body,
// turns the fork or quad bars with the steering, swings the swingarm to the rear hub, and
// carries the "Steering" object (which holds the rider's hand targets) with the bars. When it
// starts, the rider's hand and foot targets are put on the model's grips and pegs.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {
class SceneObject;
class VehicleModel;
}  // namespace ks

namespace ks::kit {

class Vehicle;

class KitModel : public Component {
public:
    void onStart() override;
    void onLateFrame() override;

private:
    SceneObject* bars() const;
    Ref<VehicleModel> model;
    Ref<Vehicle> vehicle;
};

}  // namespace ks::kit
