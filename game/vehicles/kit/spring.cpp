/*
 * Fits a visible coil and its two caps between a pivot on the vehicle and one on the arm. Enabling
 * it finds the parts and records the coil's scale and the pivots' distance as the rest state; each
 * late frame then places, aims and stretches the parts relative to that. Nothing moves until the
 * measurement has succeeded.
 */
#include "game/vehicles/kit/spring.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "game/vehicles/kit/absorber.h"

namespace ks::kit {

KS_REGISTER_COMPONENT(Spring) {
    type.field("springDownDetail", &Spring::springDownDetail)
        .field("springUpDetail", &Spring::springUpDetail)
        .field("downPivot", &Spring::downPivot)
        .field("upPivot", &Spring::upPivot)
        .field("spring", &Spring::spring)
        .field("downDetailParent", &Spring::downDetailParent);
}

namespace {
// The spring's own descendants win over the absorber's, so a part of the same name under the arm
// is only a fallback.
SceneObject* findPart(SceneObject& own, Absorber* absorber, const char* name) {
    if (SceneObject* found = own.findDescendant(name)) return found;
    return absorber ? absorber->object().findDescendant(name) : nullptr;
}
}  // namespace

// Fills only empty references, so parts assigned beforehand are kept.
bool Spring::TryToSet(Absorber* absorber) {
    if (!springDownDetail) springDownDetail = findPart(object(), absorber, "DownDetail");
    if (!springUpDetail) springUpDetail = findPart(object(), absorber, "UpDetail");
    if (!downPivot) downPivot = findPart(object(), absorber, "DownPivot");
    if (!upPivot) upPivot = findPart(object(), absorber, "UpPivot");
    if (!spring) spring = findPart(object(), absorber, "Spring");
    return springDownDetail && springUpDetail && downPivot && upPivot && spring;
}

float Spring::pivotDistance() const {
    if (!downPivot || !upPivot) return 0;
    return glm::length(downPivot->transform().position() - upPivot->transform().position());
}

void Spring::onEnable() {
    // The rest state is taken once. Measuring again on a later enable would take a squeezed
    // spring's length as its rest length and spoil the scale.
    if (measured) return;
    if (!TryToSet(getComponentInParent<Absorber>())) {
        Log::warning("Spring: '" + object().path() + "' misses one of its parts and stays still");
        setEnabled(false);
        return;
    }
    springStartScale = spring->transform().localScale();
    detailsStartDistance = pivotDistance();
    if (!downDetailParent) downDetailParent = downPivot.get();
    measured = true;
}

void Spring::onLateFrame() {
    if (!measured || !spring || !upPivot || !downPivot) return;
    const Vec3 top = upPivot->transform().position();
    const Vec3 bottom = downPivot->transform().position();
    const Vec3 span = bottom - top;
    const float length = glm::length(span);
    // Pivots that coincide give no direction, and dividing by the length would spread invalid
    // numbers into the poses.
    if (length < 1e-5f) return;
    const Vec3 along = span / length;
    // The caps face each other across the coil; the coil starts at the top and reaches down.
    const Vec3 side = std::abs(along.y) < 0.95f ? kUp : kForward;
    const Quat facing = lookRotation(along, side);
    if (SceneObject* cap = springDownDetail.get()) {
        if (SceneObject* holder = downDetailParent.get()) cap->transform().setPosition(holder->transform().position());
        cap->transform().setRotation(lookRotation(-along, side));
    }
    if (SceneObject* cap = springUpDetail.get()) cap->transform().setPositionAndRotation(top, facing);
    Transform& coil = spring->transform();
    coil.setPositionAndRotation(top, facing);
    // With a rest distance of 0.4 and a current one of 0.3 the ratio is 0.75, so a starting Z
    // scale of 0.4 becomes 0.3. X and Y keep their starting values, so the coil does not get
    // thinner.
    const float ratio = detailsStartDistance > 1e-5f ? length / detailsStartDistance : 1;
    coil.setLocalScale(Vec3(springStartScale.x, springStartScale.y, springStartScale.z * ratio));
}

}  // namespace ks::kit
