/*
 * Stops a crowd's clip at the start and lets a timed call play it again after a random delay.
 */
#include "game/race/triggers/crowd_handling.h"

#include "engine/anim/clip_player.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"

namespace ks {

KS_REGISTER_COMPONENT(CrowdHandling) {
    type.field("anim", &CrowdHandling::anim).op("startCheering", &CrowdHandling::startCheering);
}

void CrowdHandling::onStart() {
    // An assigned player wins; with none found either, both uses of anim are skipped.
    if (!anim) anim = getComponent<ClipPlayer>();
    if (anim) anim->Stop();
    delay = engine().random().range(1, 10);
    callLater("startCheering", delay);
}

void CrowdHandling::startCheering() {
    if (anim) anim->play();
}

}  // namespace ks
