#pragma once
// VehicleSelectionStandIn: the vehicle screen until the garage arrives ("VehicleSelection" and
// "Super VehicleSelection"). It shows the chosen kind, the mode and the coins, and "ride" goes
// where the garage goes next: the level grid of the mode, the race against one opponent through
// the loading scene, or the "coming" panel for a mode whose scenes are still to come. The garage
// replaces this component and its scene as a whole.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class Text;

class VehicleSelectionStandIn : public Component {
public:
    void onStart() override;

    // Goes on to where the garage would go after "play".
    void ride();
    // The classic-racing variants ("ModeSelection").
    void variants();
    // Back to the mode screen.
    void back();
    // The scene "ride" opens for the stored choices ("" for a mode still to come).
    std::string rideTarget() const;

    Ref<Text> kindText;
    Ref<Text> modeText;
    // Shown only for classic racing.
    Ref<SceneObject> variantsButton;

private:
    bool leaving = false;
};

}  // namespace ks
