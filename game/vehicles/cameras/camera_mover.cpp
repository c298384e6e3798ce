/*
 * Performs an eased turn as a routine that first waits for an engine-wide start signal. The signal
 * lives in a service apart from the components, so it may be raised before or after a mover
 * exists, and it stays up until lowered. Creation requests a turn, a new request replaces the
 * pending one, and disabling cancels it; after that, another StartCameraMovement call is needed.
 */
#include "game/vehicles/cameras/camera_mover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "game/vehicles/cameras/camera_math.h"

namespace ks {

Ref<CameraMover> CameraMover::instance;

KS_REGISTER_COMPONENT(CameraMover) {
    type.field("targetRotation", &CameraMover::targetRotation)
        .field("speed", &CameraMover::speed)
        .op("StartCameraMovement", &CameraMover::StartCameraMovement);
}

namespace {
// The engine-wide start signal: a service, so each engine (and each test) has its own.
class CameraMoverSignal : public EngineService {
public:
    explicit CameraMoverSignal(Engine&) {}
    bool raised = false;
};
}  // namespace

void CameraMover::setStart(Engine& engine, bool start) { engine.service<CameraMoverSignal>().raised = start; }

bool CameraMover::start(Engine& engine) {
    const CameraMoverSignal* signal = engine.findService<CameraMoverSignal>();
    // A signal service that does not exist yet reads as not raised, so movers simply keep waiting.
    return signal && signal->raised;
}

// A turn of 90 degrees at 45 per second takes 2 seconds. The cutoff tests the cosine of half the
// angle, which puts it near 0.16 degrees.
float CameraMover::turnDuration(float degrees, float degreesPerSecond) {
    // Closer than a cosine of 0.999999 counts as already there.
    if (std::cos(glm::radians(degrees) * 0.5f) > 0.999999f) return 0;
    // Written as a negation so that a NaN speed is rejected along with zero and negative ones.
    if (!(degreesPerSecond > 0) || !std::isfinite(degreesPerSecond)) return 0;
    return degrees / degreesPerSecond;
}

void CameraMover::onCreate() {
    if (!instance) instance = this;
    StartCameraMovement();
}

void CameraMover::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void CameraMover::onDisable() {
    if (turn) stopRoutine(turn);
    turn = 0;
}

void CameraMover::StartCameraMovement() {
    if (turn) stopRoutine(turn);
    turn = 0;
    // The old turn is already cancelled at this point, so an inactive object ends up with no turn
    // and moving() is false.
    if (!object().activeInHierarchy()) return;
    if (!(speed > 0)) Log::warning("CameraMover: speed " + std::to_string(speed) + " is not positive; turning at once");
    turn = startRoutine(turnToTarget());
}

Routine CameraMover::turnToTarget() {
    Engine& owner = engine();
    co_await until([&owner] { return CameraMover::start(owner); });
    Transform& own = transform();
    // The start rotation, target and speed are read only after the signal arrives, so changes made
    // during the wait still count.
    const Quat from = own.localRotation();
    const Quat to = quatFromEuler(targetRotation);
    const float duration = turnDuration(camera_math::angleBetween(from, to), speed);
    // A zero-length turn would divide by zero below; it simply lands.
    float elapsed = 0;
    while (elapsed < duration) {
        const float u = std::clamp(elapsed / duration, 0.0f, 1.0f);
        // Smoothstep: a quarter of the time gives 0.0625 * 2.5, about 0.16 of the turn, and half
        // the time gives exactly half.
        const float eased = u * u * (3 - 2 * u);
        own.setLocalRotation(camera_math::lerpRotation(from, to, eased));
        co_await nextFrame();
        // The step is capped at the time left, so a long frame does not run past the duration; the
        // exact target is set after the loop.
        elapsed += std::min(static_cast<float>(owner.time().deltaTime()), duration - elapsed);
    }
    own.setLocalRotation(to);
    turn = 0;
}

}  // namespace ks
