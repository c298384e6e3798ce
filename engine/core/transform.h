#pragma once
// Transform: local position, rotation and scale of a scene object, stored exactly as written;
// world values are derived from the parent chain and cached until something above changes.
#include <cstdint>

#include "engine/core/math.h"

namespace ks {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    // --- local values, relative to the parent
    // Local position.
    const Vec3& localPosition() const { return ownPosition; }
    // Sets the local position.
    void setLocalPosition(const Vec3& value);
    // Local rotation.
    const Quat& localRotation() const { return ownRotation; }
    // Sets the local rotation.
    void setLocalRotation(const Quat& value);
    // Local rotation as Euler angles in degrees, each in [0, 360).
    Vec3 localEulerAngles() const { return eulerFromQuat(ownRotation); }
    // Sets the local rotation from Euler angles in degrees.
    void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(quatFromEuler(degrees)); }
    // Local scale.
    const Vec3& localScale() const { return ownScale; }
    // Sets the local scale.
    void setLocalScale(const Vec3& value);

    // --- world values
    // World position.
    Vec3 position() const;
    // Moves the object so that its world position is the value.
    void setPosition(const Vec3& value);
    // World rotation.
    Quat rotation() const;
    // Turns the object so that its world rotation is the value.
    void setRotation(const Quat& value);
    // World rotation as Euler angles in degrees, each in [0, 360).
    Vec3 eulerAngles() const { return eulerFromQuat(rotation()); }
    // Turns the object to world Euler angles in degrees.
    void setEulerAngles(const Vec3& degrees) { setRotation(quatFromEuler(degrees)); }
    // Sets world position and rotation in one step.
    void setPositionAndRotation(const Vec3& position, const Quat& rotation);
    // The product of the scales from the root down (ignores rotation skew).
    Vec3 lossyScale() const;

    // --- directions and conversions
    // World direction of local +Z.
    Vec3 forward() const { return rotation() * kForward; }
    // World direction of local +X.
    Vec3 right() const { return rotation() * kRight; }
    // World direction of local +Y.
    Vec3 up() const { return rotation() * kUp; }
    // Local-to-world matrix.
    const Mat4& localToWorld() const;
    // World-to-local matrix.
    Mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    // A point in this object's local space, in world space.
    Vec3 transformPoint(const Vec3& local) const;
    // A world point in this object's local space.
    Vec3 inverseTransformPoint(const Vec3& world) const;
    // A local direction in world space (rotation only).
    Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
    // A world direction in local space (rotation only).
    Vec3 inverseTransformDirection(const Vec3& world) const {
        return glm::inverse(rotation()) * world;
    }
    // Moves by a world offset.
    void translate(const Vec3& worldOffset) { setPosition(position() + worldOffset); }
    // Rotates by Euler degrees about the local axes.
    void rotate(const Vec3& degrees) { setLocalRotation(ownRotation * quatFromEuler(degrees)); }
    // Turns so that +Z points at the target.
    void lookAt(const Vec3& target, const Vec3& up = kUp);

    // Grows whenever this transform or one above it changes; physics uses it to spot teleports.
    uint64_t version() const { return changeVersion; }
    // The object this transform belongs to.
    SceneObject& object() const { return owner; }

private:
    friend class SceneObject;
    void markChanged();

    SceneObject& owner;
    Vec3 ownPosition{0, 0, 0};
    Quat ownRotation{1, 0, 0, 0};
    Vec3 ownScale{1, 1, 1};
    mutable Mat4 world{1.0f};
    mutable bool worldDirty = true;
    uint64_t changeVersion = 0;
};

}  // namespace ks
