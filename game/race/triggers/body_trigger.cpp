/*
 * Sorts whatever the rider's collider touches by its tag. Trigger and solid contacts both lead to
 * touched, which deals with the finish and camera volumes first and takes what remains, apart from
 * a few exempt tags, as a crash. The motorcycle is looked up among the parents at each contact,
 * while the finish flag lives in AdventureState. onStart has to run first, since it creates the
 * players the crash sounds use.
 */
#include "game/race/triggers/body_trigger.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "game/race/triggers/adventure_bike.h"
#include "game/race/triggers/adventure_state.h"
#include "game/vehicles/cameras/camera_rotate_right_left.h"
#include "game/vehicles/cameras/smooth_follow.h"

namespace ks {

KS_REGISTER_COMPONENT(BodyTrigger) {
    type.field("bonesCrackSound", &BodyTrigger::bonesCrackSound)
        .field("hitSound", &BodyTrigger::hitSound)
        .field("oohCrowdSound", &BodyTrigger::oohCrowdSound)
        .field("nextLevel", &BodyTrigger::nextLevel);
}

bool BodyTrigger::finish(Engine& engine) { return engine.service<AdventureState>().finish; }

void BodyTrigger::onStart() {
    engine().service<AdventureState>().finish = false;
    Collider* own = getComponent<Collider>();
    Collider* parentCollider = object().parent() ? object().parent()->getComponent<Collider>() : nullptr;
    // Without this, the rider touching the object it sits on could reach touched and be taken for
    // a crash.
    if (own && parentCollider) engine().service<PhysicsWorld>().ignoreCollision(*own, *parentCollider);
    bonesCrackSC = makePlayer(bonesCrackSound);
    hitSC = makePlayer(hitSound);
    oohCrowdSC = makePlayer(oohCrowdSound);
}

// Each clip gets its own source so the three sounds can overlap, and playOnEnable is off because
// they wait for the crash.
Ref<AudioSource> BodyTrigger::makePlayer(const AssetRef& clip) {
    auto* player = object().addComponent<AudioSource>();
    player->playOnEnable = false;
    player->spatial = true;  // fades linearly between its near and far distances
    player->setClip(clip);
    return player;
}

// The search starts at the parent, so the rider's own object is not examined, and the nearest
// match upwards wins. AdventureBike is a plain interface rather than a Component, hence the cast
// on each component.
AdventureBike* BodyTrigger::bike() const {
    for (SceneObject* o = object().parent(); o; o = o->parent())
        for (Component* c : o->allComponents())
            if (auto* found = dynamic_cast<AdventureBike*>(c)) return found;
    return nullptr;
}

void BodyTrigger::onTriggerEnter(Collider& other) { touched(other.object()); }

void BodyTrigger::onCollisionEnter(const Collision& collision) {
    if (collision.object) touched(*collision.object);
}

void BodyTrigger::touched(SceneObject& other) {
    AdventureBike* motorcycle = bike();
    const bool down = motorcycle && motorcycle->crashed();
    if (other.compareTag("FinishNew")) {
        // A rider who has already crashed and slides into the finish volume does not finish.
        if (down) return;
        engine().service<AdventureState>().finish = true;
        if (motorcycle) motorcycle->stopControl();
        if (SmoothFollow* camera = SmoothFollow::Instance.get()) camera->CameraForFinish();
        return;
    }
    if (other.compareTag("cameraRotate")) {
        SmoothFollow* camera = SmoothFollow::Instance.get();
        const auto* zone = other.getComponent<cameraRotateRightLeft>();
        if (!zone) Log::info("Nothing is to rotate");
        else if (camera) camera->requestTurn(*zone);
        return;
    }
    // A loop's switch volumes stand in the rider's way on purpose.
    if (other.compareTag("Checkpoint") || other.compareTag("LoopSwitch") || down || !motorcycle) return;
    // From here on crashed() is true, so further contacts in the same fall return above and the
    // sounds are started once.
    motorcycle->crash();
    for (const auto& player : {bonesCrackSC, hitSC, oohCrowdSC})
        if (player) player->Play();
}

}  // namespace ks
