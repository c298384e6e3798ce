/*
 * Pushes loose bodies apart with an explosion force, in two separate components. CrateBoxesEffect
 * reacts to the player entering its volume and leaves the crates lying. BarrelsDestroy waits for
 * its op, then runs one routine that lets its pieces settle, strips their physics, sinks them and
 * switches the prop off.
 */
#include "game/pickups/crate_boxes_effect.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_renderer.h"

namespace ks {

KS_REGISTER_COMPONENT(CrateBoxesEffect) {
    type.field("jumpheight", &CrateBoxesEffect::jumpheight).field("Crates", &CrateBoxesEffect::Crates);
}

KS_REGISTER_COMPONENT(BarrelsDestroy) {
    type.field("explosiveForce", &BarrelsDestroy::explosiveForce)
        .field("explosiveRadius", &BarrelsDestroy::explosiveRadius)
        .field("pieceFadeSpeed", &BarrelsDestroy::pieceFadeSpeed)
        .field("pieceDestroyDelay", &BarrelsDestroy::pieceDestroyDelay)
        .field("pieceSpeedCheckDelay", &BarrelsDestroy::pieceSpeedCheckDelay)
        .op("explodesBarrelsPieces", &BarrelsDestroy::explodesBarrelsPieces);
}

void CrateBoxesEffect::onTriggerEnter(Collider& other) {
    Log::info("Trigger Enter " + other.object().name());
    // Any part of the vehicle may be what enters, so the tag is read at the root.
    if (!other.object().root().compareTag("Player")) return;
    const Vec3 centre = transform().position();
    for (auto& crate : Crates)
        if (RigidBody* body = crate.get()) body->addExplosionForce(kBurstForce, centre, kBurstRadius);
}

// Only direct children count as pieces. One without a rigid body is not pushed, but it still sinks
// and disappears with the rest.
void BarrelsDestroy::onCreate() {
    countObj.clear();
    rgbdies.clear();
    for (size_t k = 0; k < object().childCount(); ++k) {
        SceneObject& piece = object().child(k);
        countObj.emplace_back(&piece);
        if (auto* body = piece.getComponent<RigidBody>()) rgbdies.emplace_back(body);
    }
    num = static_cast<int>(countObj.size());
}

// Before the start, the lists from onCreate stand. A later enabling rebuilds them from the present
// children, and the clearing there keeps a piece from being listed twice.
void BarrelsDestroy::onEnable() {
    if (!started()) return;
    onCreate();
}

// For a step of 0.004, a piece 0.5 high sinks 0.008 in that frame and one 2 high sinks 0.002.
float BarrelsDestroy::sinkStep(float step, float height) { return height > 1e-4f ? step / height : step; }

void BarrelsDestroy::explodesBarrelsPieces() {
    // One burst per prop: a second event would restart the fade of pieces already sinking.
    if (exploded) return;
    exploded = true;
    const Vec3 centre = transform().position();
    for (auto& piece : rgbdies)
        if (RigidBody* body = piece.get()) body->addExplosionForce(explosiveForce, centre, explosiveRadius);
    startRoutine(fadeOut());
}

Routine BarrelsDestroy::fadeOut() {
    int active = static_cast<int>(rgbdies.size());
    while (active > 0) {
        co_await seconds(pieceSpeedCheckDelay);
        int asleep = 0;
        // A body that no longer exists counts as asleep, so a destroyed piece cannot hold up the
        // wait.
        for (auto& piece : rgbdies)
            if (RigidBody* body = piece.get(); !body || body->isSleeping()) ++asleep;
        active -= asleep;
    }
    co_await seconds(pieceDestroyDelay);
    for (auto& piece : countObj) {
        SceneObject* o = piece.get();
        if (!o) continue;
        // Without colliders and body, the ground no longer carries the piece and physics does not
        // work against the positions set below.
        for (Collider* shape : o->getComponents<Collider>()) engine().destroy(*shape);
        if (auto* body = o->getComponent<RigidBody>()) engine().destroy(*body);
    }
    float elapsed = 0;
    // elapsed is a share of the fade and not seconds: at a pieceFadeSpeed of 0.25 it reaches 1
    // after about 4 s.
    while (elapsed < 1) {
        co_await nextFrame();
        const float step = static_cast<float>(engine().time().deltaTime()) * pieceFadeSpeed;
        for (auto& piece : countObj) {
            SceneObject* o = piece.get();
            if (!o) continue;
            const auto* look = o->getComponentInChildren<MeshRenderer>(true);
            const float height = look ? 2 * look->boundsRadius() : 0;
            o->transform().setPosition(o->transform().position() - Vec3(0, sinkStep(step, height), 0));
        }
        elapsed += step;
    }
    for (auto& piece : countObj)
        if (piece) piece->setActive(false);
    object().setActive(false);
}

}  // namespace ks
