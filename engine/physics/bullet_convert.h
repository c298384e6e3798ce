/*
 * Stateless inline overloads that copy vectors, quaternions and poses component by component.
 */
#pragma once
// Conversions between our glm values and Bullet's (single precision both).
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/core/math.h"

namespace ks {

inline btVector3 toBullet(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 fromBullet(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion toBullet(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
// The quaternion constructor here takes w first while Bullet's takes it last; mixing the orders up
// would still compile but give wrong rotations.
inline Quat fromBullet(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform toBullet(const Vec3& position, const Quat& rotation) {
    return btTransform(toBullet(rotation), toBullet(position));
}

}  // namespace ks
