/*
 * Watches the racers while the race runs and puts back those that left the ground's extent or
 * stayed airborne too long. The frame pass keeps the ground bounds of the current track and, per
 * racer, an airborne clock and the pose at first sighting. A lost racer goes to returnRacer, which
 * chooses the pose, and standAt then places it and takes away its motion.
 */
#include "game/race/off_world_return.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "game/race/ai/opponent_controller.h"
#include "game/race/ai/racer_handling.h"
#include "game/race/players_spawn_manager.h"
#include "game/race/race_manager.h"
#include "game/race/racers.h"
#include "game/race/track_builder.h"

namespace ks {

KS_REGISTER_COMPONENT(OffWorldReturn) {
    type.field("fallSeconds", &OffWorldReturn::fallSeconds)
        .field("edgeMargin", &OffWorldReturn::edgeMargin)
        .field("depthBelow", &OffWorldReturn::depthBelow);
}

namespace {
// Upright and facing along the heading the point gives, whatever it leans.
Quat headingOnly(const Quat& rotation) { return quatFromEuler(Vec3(0, eulerFromQuat(rotation).y, 0)); }

// Still, upright, at a pose: a racer put back after a fall must not carry the fall with it.
void standAt(SceneObject& racer, const Vec3& position, const Quat& rotation) {
    // Placing comes first and recoverRacer last, so the recovery acts on a racer that already
    // stands at its new pose.
    placeRacer(racer, position, headingOnly(rotation));
    // The round trip through kinematic is there to shed the body's motion. A body that is already
    // kinematic is skipped, because the second call would leave it dynamic.
    if (auto* body = racer.getComponent<RigidBody>(); body && !body->isKinematic()) {
        body->setKinematic(true);
        body->setKinematic(false);
    }
    // Wheel spin is held by the wheel colliders, apart from the body, so it has to be cleared
    // separately.
    for (WheelCollider* wheel : racer.getComponentsInChildren<WheelCollider>()) wheel->setAngularVelocity(0);
    recoverRacer(racer);
}

std::string where(const Vec3& p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.0f, %.0f, %.0f)", p.x, p.y, p.z);
    return text;
}
}  // namespace

GroundBounds OffWorldReturn::groundOf(const TrackBuilder& track) {
    GroundBounds out;
    const SceneObject* ground = track.terrainObject();
    const MeshDataPtr& mesh = track.terrainMesh();
    // Returning early leaves `valid` false, which offWorld answers with false, so without a ground
    // mesh only the airborne clock can trigger a return.
    if (!ground || !mesh || mesh->positions.empty()) return out;
    // The extremes start inverted so that the first vertex replaces both.
    out.low = Vec3(1e30f);
    out.high = Vec3(-1e30f);
    for (const Vec3& local : mesh->positions) {
        // Vertices are converted one by one because a rotated terrain's local extremes need not be
        // its world extremes.
        const Vec3 p = ground->transform().transformPoint(local);
        out.low = glm::min(out.low, p);
        out.high = glm::max(out.high, p);
    }
    out.valid = true;
    return out;
}

// The margin shrinks the ground and the depth extends it downwards: with low.x = -500 and margin
// 2, x = -499 is off, being below -498; with low.y = 0 and depth 15, y = -10 is still on. There is
// no upper height limit.
bool OffWorldReturn::offWorld(const Vec3& p, const GroundBounds& b, float margin, float depth) {
    if (!b.valid) return false;
    // Comparisons with NaN are false, so without this test a racer with a broken position would
    // count as still on the ground.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return true;
    return p.x < b.low.x + margin || p.x > b.high.x - margin || p.z < b.low.z + margin || p.z > b.high.z - margin ||
           p.y < b.low.y - depth;
}

// The returned reference points into the vector and holds only until another racer is added, so
// finish with it before watching a new one.
OffWorldReturn::Watched& OffWorldReturn::watch(SceneObject& racer) {
    for (Watched& w : watched)
        if (w.racer.get() == &racer) return w;
    // The first sighting is on the grid: the start slot is the place to go back to before any
    // reset point was passed.
    watched.push_back({&racer, 0, racer.transform().position(), racer.transform().rotation()});
    return watched.back();
}

bool OffWorldReturn::returnRacer(SceneObject& racer) {
    Watched& w = watch(racer);
    // Clearing the clock gives the racer a full `fallSeconds` to touch down before it can be
    // returned for being airborne again.
    w.airborne = 0;
    const PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get();
    const bool player = spawn && spawn->player.get() == &racer;
    if (player) {
        if (const SceneObject* point = spawn->lastPoint.get())
            standAt(racer, point->transform().position(), point->transform().rotation());
        else
            standAt(racer, w.startPosition, w.startRotation);
    } else if (auto* driver = racer.getComponent<OpponentController>(); driver && driver->resetCrashOpponent()) {
        // The driver's own reset chose the checkpoint; the watch only takes the fall out of it.
        standAt(racer, racer.transform().position(), racer.transform().rotation());
    } else {
        // Reached by an opponent that has no OpponentController or whose own reset reported
        // failure.
        standAt(racer, w.startPosition, w.startRotation);
    }
    ++returns;
    return true;
}

void OffWorldReturn::onFrame() {
    const RaceManager* race = RaceManager::Instance.get();
    if (!race || !race->start_timer) return;
    TrackBuilder* track = currentRaceTrack();
    if (!track || !track->object().activeInHierarchy()) return;
    // Measuring visits every terrain vertex, so it is done only when the track changes, not on
    // each frame.
    if (boundsOf.get() != track) {
        bounds = groundOf(*track);
        boundsOf = track;
    }
    const float dt = static_cast<float>(engine().time().deltaTime());
    for (SceneObject* racer : currentRacers()) {
        if (!racer->activeInHierarchy()) continue;
        auto* body = racer->getComponent<RigidBody>();
        if (body && body->isKinematic()) continue;  // parked at the finish or retired
        Watched& w = watch(*racer);
        const std::vector<WheelCollider*>& wheels = racerWheels.of(*racer);
        const bool touching = std::any_of(wheels.begin(), wheels.end(), [](WheelCollider* wheel) { return wheel->isGrounded(); });
        // A single grounded wheel resets the clock. A racer without wheel colliders stays at 0,
        // since it could never report contact and would be returned over and over.
        w.airborne = wheels.empty() || touching ? 0 : w.airborne + dt;
        const Vec3 position = racer->transform().position();
        const bool lost = offWorld(position, bounds, edgeMargin, depthBelow);
        // Leaving the bounds acts at once, while being airborne must exceed the limit: with
        // `fallSeconds` at 3, a clock of exactly 3 is still left alone.
        if (!lost && w.airborne <= fallSeconds) continue;
        Log::info("OffWorldReturn: '" + racer->name() + "' " + (lost ? "left the world" : "kept falling") + " at " +
                  where(position) + "; back on the road");
        returnRacer(*racer);
    }
}

}  // namespace ks
