#include "game/dressing/self_hiding.h"

#include "engine/core/scene_object.h"

namespace ks {

KS_REGISTER_COMPONENT(SelfDeactivate) {}
KS_REGISTER_COMPONENT(offObject) { type.field("time", &offObject::time); }
KS_REGISTER_COMPONENT(SelfDestroy) { type.field("deathtime", &SelfDestroy::deathtime); }

// A timed call outlives its object's hiding, so an enabling restarts the wait instead of adding
// a second one: hiding and showing again within the wait does not cut the new showing short.
void SelfDeactivate::onEnable() {
    cancelCall(&SelfDeactivate::Deactivate);
    callLater(&SelfDeactivate::Deactivate, kDelay);
}
void SelfDeactivate::Deactivate() { object().setActive(false); }

void offObject::onEnable() {
    cancelCall(&offObject::Deactivate);
    callLater(&offObject::Deactivate, time);
}
void offObject::Deactivate() { object().setActive(false); }

void SelfDestroy::onStart() { callLater(&SelfDestroy::DestroyNow, deathtime); }
void SelfDestroy::DestroyNow() { object().destroy(); }

}  // namespace ks
