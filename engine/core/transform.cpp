/*
 * Local position, rotation and scale are the stored truth; world values are computed from them
 * through the parent chain. Each setter writes local values and then calls markChanged(), which
 * marks the cached matrices of the whole subtree stale. localToWorld() rebuilds a stale matrix on
 * the next read, while rotation() and lossyScale() walk the parents on every call.
 */
#include "engine/core/transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/scene_object.h"

namespace ks {

void Transform::markChanged() {
    worldDirty = true;
    ++changeVersion;
    // Descends even into children that are already dirty, because their version must still grow
    // with each change above them.
    for (size_t i = 0; i < owner.childCount(); ++i) owner.child(i).transform().markChanged();
}

void Transform::setLocalPosition(const Vec3& value) {
    ownPosition = value;
    markChanged();
}

void Transform::setLocalRotation(const Quat& value) {
    ownRotation = value;
    markChanged();
}

void Transform::setLocalScale(const Vec3& value) {
    ownScale = value;
    markChanged();
}

const Mat4& Transform::localToWorld() const {
    if (worldDirty) {
        // Translation * rotation * scale, written out: the rotation's columns scaled, and the
        // position as the last column (two 4x4 products fewer, on every moved object).
        Mat4 local = glm::mat4_cast(ownRotation);
        local[0] *= ownScale.x;
        local[1] *= ownScale.y;
        local[2] *= ownScale.z;
        local[3] = Vec4(ownPosition, 1.0f);
        const SceneObject* parent = owner.parent();
        // The parent call refreshes stale ancestors first. With an unrotated parent at x = 10 and
        // scale 2, a child at local x = 1 lands at world x = 12.
        world = parent ? parent->transform().localToWorld() * local : local;
        worldDirty = false;
    }
    return world;
}

Vec3 Transform::position() const {
    const SceneObject* parent = owner.parent();
    if (!parent) return ownPosition;
    return Vec3(localToWorld()[3]);
}

void Transform::setPosition(const Vec3& value) {
    const SceneObject* parent = owner.parent();
    // The parent's inverse matrix also undoes its scale: world x = 12 under that parent is stored
    // as 1.
    ownPosition = parent ? parent->transform().inverseTransformPoint(value) : value;
    markChanged();
}

Quat Transform::rotation() const {
    const SceneObject* parent = owner.parent();
    if (!parent) return ownRotation;
    return parent->transform().rotation() * ownRotation;
}

void Transform::setRotation(const Quat& value) {
    const SceneObject* parent = owner.parent();
    // Normalizing keeps rounding errors from the inverse and product out of the stored rotation; a
    // root keeps the value exactly as given.
    ownRotation = parent ? glm::normalize(glm::inverse(parent->transform().rotation()) * value) : value;
    markChanged();
}

void Transform::setPositionAndRotation(const Vec3& newPosition, const Quat& newRotation) {
    const SceneObject* parent = owner.parent();
    if (parent) {
        ownPosition = parent->transform().inverseTransformPoint(newPosition);
        ownRotation = glm::normalize(glm::inverse(parent->transform().rotation()) * newRotation);
    } else {
        ownPosition = newPosition;
        ownRotation = newRotation;
    }
    // One call covers both writes, so the subtree is walked once and versions grow by one.
    markChanged();
}

Vec3 Transform::lossyScale() const {
    Vec3 s = ownScale;
    for (const SceneObject* p = owner.parent(); p; p = p->parent()) s *= p->transform().localScale();
    return s;
}

Vec3 Transform::transformPoint(const Vec3& local) const { return Vec3(localToWorld() * Vec4(local, 1.0f)); }

Vec3 Transform::inverseTransformPoint(const Vec3& worldPoint) const {
    return Vec3(glm::inverse(localToWorld()) * Vec4(worldPoint, 1.0f));
}

void Transform::lookAt(const Vec3& target, const Vec3& upDirection) {
    const Vec3 direction = target - position();
    // A target at the object's own position gives no direction, so the rotation stays unchanged.
    if (glm::length(direction) < 1e-6f) return;
    setRotation(lookRotation(direction, upDirection));
}

}  // namespace ks
