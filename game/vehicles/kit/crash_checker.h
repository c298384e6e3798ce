#pragma once
// CrashChecker: sits on a collider of the rider. When that collider hits anything the rider is
// thrown off as a ragdoll and control stops; a while later, once the vehicle stands upright
// again, the rider is put back and control returns, and 3 s after that the checker re-arms.
// Only one restore runs at a time, however many callers ask for it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace ks {
class Collider;
class MeshRenderer;
}  // namespace ks

namespace ks::kit {

class Driver;
class DriverPhysics;
class Vehicle;

class CrashChecker : public Component {
public:
    Ref<Driver> driver;
    Ref<Vehicle> vehicle;
    Ref<DriverPhysics> driverPhysics;
    bool isActive = true;  // armed
    std::vector<Ref<MeshRenderer>> renders;
    Ref<Collider> checker;

    // Starts the restore (the `Resset` routine); does nothing while armed, while a restore runs,
    // or when this crash has been restored already (one restore per crash).
    void resetAtvQuadBikeFunc();
    // Sets the alpha of every renderer's colour under the vehicle to 1 (visible) or 0.
    void MakeTransparent(bool visible);
    // True while a restore waits for the vehicle to stand up.
    bool restoring() const { return restoreRunning; }

    void onCreate() override;
    void onDisable() override;
    void onCollisionEnter(const Collision& collision) override;

    static constexpr double kDelaySeconds = 3;
    static constexpr double kRearmSeconds = 3;

private:
    Routine delayedReset();
    Routine ressetRoutine();
    Routine rearm();
    // The uprightness of the vehicle: its up · world up.
    float uprightness() const;
    RoutineId delayedResetId = 0;
    bool restoreRunning = false;
    bool riderOff = false;  // thrown by a crash and not yet restored
};

}  // namespace ks::kit
