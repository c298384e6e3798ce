#include "game/vehicles/surface/texture_ray_cast.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"
#include "engine/vehicles/motorcycle_controller.h"
#include "game/foundation/game_mode.h"
#include "game/race/motorcycle_race_vehicle.h"

namespace ks {

KS_REGISTER_COMPONENT(TextureRayCast) {
    type.field("pCoord", &TextureRayCast::pCoord)
        .field("pCoordlimits", &TextureRayCast::pCoordlimits)
        .field("probeInterval", &TextureRayCast::probeInterval)
        .field("rayrange", &TextureRayCast::rayrange)
        .field("layer", &TextureRayCast::layer)
        .field("bikescript", &TextureRayCast::bikescript)
        .field("outoftrack", &TextureRayCast::outoftrack)
        .field("offTrackPower", &TextureRayCast::offTrackPower)
        .field("offTrackSpeedLimit", &TextureRayCast::offTrackSpeedLimit)
        .field("freeRideOffTrackPower", &TextureRayCast::freeRideOffTrackPower)
        .field("freeRideOffTrackSpeedLimit", &TextureRayCast::freeRideOffTrackSpeedLimit)
        .op("Probe", &TextureRayCast::Probe);
}

namespace {
// A probe more often than this is no better: the flag is read once a frame.
constexpr float kShortestProbeInterval = 1.0f / 120.0f;
// Entering the edge band or mud takes this share of the bike's speed away, once.
constexpr float kEntrySlowdown = 1.5f;

bool hasRenderer(const SceneObject& object) { return object.getComponent<MeshRenderer>() != nullptr; }
}  // namespace

bool TextureRayCast::offTrackAfter(const RaycastHit& hit, Vec2 limits, bool freeRide, bool current) {
    const SceneObject* surface = hit.collider ? &hit.collider->object() : nullptr;
    if (!surface || !hasRenderer(*surface)) return false;
    if (surface->tag() == "Street") {
        if (freeRide) return current;
        // The road's u runs 0..1 from its left edge to its right, so its edge band lies past the
        // limit on either side; v runs along the road.
        const Vec2 uv = hit.textureCoord;
        const bool inEdgeBand = uv.x > limits.x || uv.x < 1.0f - limits.x;
        return inEdgeBand && uv.y > limits.y;
    }
    return surface->tag() == "mud";
}

void TextureRayCast::onCreate() {
    const double interval = std::max(probeInterval, kShortestProbeInterval);
    callRepeating(&TextureRayCast::Probe, interval, interval);
}

void TextureRayCast::Probe() {
    PhysicsWorld* physics = engine().findService<PhysicsWorld>();
    if (!physics || rayrange <= 0) return;
    const Vec3 from = transform().position() + Vec3(0, 0.5f, 0);
    const uint32_t mask = layer == -1 ? kAllLayers : static_cast<uint32_t>(layer);
    // Patches drawn on the ground (mud) are triggers, so that they add no step under the wheels;
    // the probe sees those, and passes through volumes that draw nothing (checkpoints and the like).
    const RaycastHit* hit = nullptr;
    const std::vector<RaycastHit> hits = physics->raycastAll(from, Vec3(0, -1, 0), rayrange + 0.5f, mask, true);
    const SceneObject& vehicle = object().root();
    for (const RaycastHit& candidate : hits) {
        if (!candidate.collider || &candidate.collider->object().root() == &vehicle) continue;
        if (!candidate.collider->isTrigger() || hasRenderer(candidate.collider->object())) {
            hit = &candidate;
            break;
        }
    }
    if (!hit) return;
    const bool freeRide = sceneMode(engine()).is(GameMode::FreeRide);
    if (hit->collider && hit->collider->object().tag() == "Street") pCoord = hit->textureCoord;
    outoftrack = offTrackAfter(*hit, pCoordlimits, freeRide, outoftrack);
}

void TextureRayCast::onFrame() { applyOffTrackRule(); }

void TextureRayCast::applyOffTrackRule() {
    // The race builds the bike's controller when the vehicle is created, after its fields are
    // read, so an unset reference means the controller on this object.
    if (!bikescript) bikescript = getComponent<MotorcycleController>();
    MotorcycleController* bike = bikescript.get();
    if (!bike) return;
    if (outoftrack && !offTrackFlag) {
        offTrackFlag = true;
        rememberedPower = bike->enginePower;
        rememberedSpeedLimit = bike->forwardSpeedLimit;
        const bool freeRide = sceneMode(engine()).is(GameMode::FreeRide);
        const float power = freeRide ? freeRideOffTrackPower : offTrackPower;
        const float limit = freeRide ? freeRideOffTrackSpeedLimit : offTrackSpeedLimit;
        // The limits speak the race's strength units, the controller kilowatts.
        bike->enginePower = std::min(bike->enginePower, power / MotorcycleRaceVehicle::kPowerUnitsPerKilowatt);
        // A speed limit of 0 means no cap, so any cap is lower than it.
        bike->forwardSpeedLimit = bike->forwardSpeedLimit <= 0 ? limit : std::min(bike->forwardSpeedLimit, limit);
        if (auto* body = bike->object().getComponent<RigidBody>(); body && !body->isKinematic())
            body->setVelocity(body->velocity() / kEntrySlowdown);
    } else if (!outoftrack && offTrackFlag) {
        // What was set meanwhile (a finish setting the power to 0) is given back over as well:
        // the finish stops the bike by other means, so this is harmless.
        offTrackFlag = false;
        bike->enginePower = rememberedPower;
        bike->forwardSpeedLimit = rememberedSpeedLimit;
    }
}

}  // namespace ks
