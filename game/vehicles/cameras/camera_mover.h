#pragma once
// CameraMover: turns its object's local rotation to `targetRotation` at `speed` degrees per
// second with an ease-in-out, once the shared start signal of its engine is raised. Nothing in
// the game raises the signal by itself; a screen that wants the turn calls raiseStart().
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace ks {

class Engine;

class CameraMover : public Component {
public:
    // The first one created.
    static Ref<CameraMover> instance;

    Vec3 targetRotation{0, 0, 0};  // local Euler angles, degrees
    float speed = 90;              // degrees per second

    // --- the shared start signal (one per engine)
    // Raises or lowers the signal every CameraMover waits for.
    static void setStart(Engine& engine, bool start);
    // The signal's state.
    static bool start(Engine& engine);

    // (Re)starts the turn from the current rotation; it begins once the start signal is up.
    void StartCameraMovement();
    // True while a turn is waiting or running.
    bool moving() const { return turn != 0; }

    void onCreate() override;
    void onDestroy() override;
    void onDisable() override;

    // --- the rule
    // Seconds a turn of `degrees` takes at `degreesPerSecond`; 0 for a negligible turn or a
    // speed that is not positive.
    static float turnDuration(float degrees, float degreesPerSecond);

private:
    Routine turnToTarget();
    RoutineId turn = 0;
};

}  // namespace ks
