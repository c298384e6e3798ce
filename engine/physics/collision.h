#pragma once
// The plain values physics hands to game code: contact points, collisions, ray hits, force modes.
// Pointers inside them are valid only for the call that receives them.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace ks {

class Collider;
class RigidBody;
class SceneObject;

// How a force, torque or impulse is applied.
enum class ForceMode {
    Force,           // newtons, continuous: scaled by the step time, divided by the mass
    Acceleration,    // m/s², continuous, mass ignored
    Impulse,         // newton-seconds, instant, divided by the mass
    VelocityChange,  // m/s, instant, mass ignored
};

// Every layer bit set.
inline constexpr uint32_t kAllLayers = 0xffffffffu;

// One point of contact between the receiver and the other collider.
struct ContactPoint {
    Vec3 point{0};
    Vec3 normal{0, 1, 0};  // out of the other surface, towards the receiver
    float separation = 0;  // negative while penetrating
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// A solid contact as seen by one side (the receiver); valid for the call only.
struct Collision {
    Collider* collider = nullptr;  // the other side's collider
    SceneObject* object = nullptr;  // the other side's collider object
    RigidBody* body = nullptr;      // the other side's body, or nullptr for static geometry
    std::vector<ContactPoint> contacts;
    Vec3 impulse{0};           // impulse the step applied to the receiver (N·s)
    Vec3 relativeVelocity{0};  // receiver's velocity minus the other's, before the step (m/s)
    // The root object of the other side.
    SceneObject* root() const;
};

// The result of a ray cast; `collider` is valid for the call only.
struct RaycastHit {
    Vec3 point{0};
    Vec3 normal{0, 1, 0};
    float distance = 0;
    Collider* collider = nullptr;
    Vec2 textureCoord{0};  // of the hit triangle of a mesh (or height field); 0 otherwise
    int triangleIndex = -1;
    Ref<RigidBody> body;
};

}  // namespace ks

KS_ENUM(ks::ForceMode, {ks::ForceMode::Force, "Force"}, {ks::ForceMode::Acceleration, "Acceleration"},
        {ks::ForceMode::Impulse, "Impulse"}, {ks::ForceMode::VelocityChange, "VelocityChange"});
