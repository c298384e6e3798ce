/*
 * Switches a quad bike's cargo displays: the three public switches go through showOnly, which
 * hides every display before it touches the chosen one, so no earlier cargo stays visible beside
 * it.
 */
#include "game/vehicles/quad_bike_rig.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"

namespace ks {

KS_REGISTER_COMPONENT(QuadBikeRig) {
    type.field("riderPlayer", &QuadBikeRig::riderPlayer)
        .field("quadBikeCollider", &QuadBikeRig::quadBikeCollider)
        .field("barrels", &QuadBikeRig::barrels)
        .field("box", &QuadBikeRig::box)
        .field("wood", &QuadBikeRig::wood)
        .field("arrowPoint", &QuadBikeRig::arrowPoint)
        .op("offAllObjects", &QuadBikeRig::offAllObjects)
        .op("onBarrels", &QuadBikeRig::onBarrels)
        .op("onBoxes", &QuadBikeRig::onBoxes)
        .op("onWoods", &QuadBikeRig::onWoods);
}

void QuadBikeRig::onCreate() {
    // One set reference is enough to call this, since offAllObjects skips the empty ones.
    if (barrels || box || wood) offAllObjects();
}

void QuadBikeRig::offAllObjects() {
    for (const Ref<SceneObject>* cargo : {&barrels, &box, &wood})
        if (SceneObject* shown = cargo->get()) shown->setActive(false);
}

void QuadBikeRig::showOnly(const Ref<SceneObject>& cargo, bool on) {
    // Passing false therefore clears the whole rack: onBoxes(false) also hides barrels that were
    // showing.
    offAllObjects();
    if (SceneObject* shown = cargo.get()) shown->setActive(on);
}

void QuadBikeRig::onBarrels(bool on) { showOnly(barrels, on); }
void QuadBikeRig::onBoxes(bool on) { showOnly(box, on); }
void QuadBikeRig::onWoods(bool on) { showOnly(wood, on); }

}  // namespace ks
