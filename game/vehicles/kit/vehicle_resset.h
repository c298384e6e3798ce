#pragma once
// VehicleResset: puts a tipped wheel-system vehicle back on its wheels. Every 3 s it looks at
// how upright the vehicle stands: upright, the pose is remembered; lying down for 2 s more, the
// vehicle is put back 2 m above the remembered pose and its riders are restored. The pose is
// first remembered when the component is enabled, so an early reset lands where the vehicle
// stood (or was placed before its first frame), upright. Only the crash checkers of this vehicle are restored.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace ks::kit {

class CrashChecker;

class VehicleResset : public Component {
public:
    std::vector<Ref<CrashChecker>> crashCheckers;
    Vec3 checkPosition{0};
    Quat checkRotation{1, 0, 0, 0};

    // Puts the vehicle back now.
    void Resset();
    // Switches every collider under the vehicle.
    void TriggerColliders(bool on);
    // Remembers the current pose, stood upright about its heading when the vehicle leans.
    void samplePose();

    void onCreate() override;
    void onEnable() override;
    void onStart() override;

    static constexpr double kWatchSeconds = 3;
    static constexpr double kConfirmSeconds = 2;

private:
    Routine watch();
    Routine confirm();
    float uprightness() const;
};

}  // namespace ks::kit
