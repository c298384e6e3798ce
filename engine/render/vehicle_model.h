#pragma once
// VehicleModel: the visible motorcycle or quad bike of a vehicle. It sits on a child of the
// vehicle root and builds the family's generated parts under itself; every late frame the
// wheels take the pose of the root's wheel colliders (spin, steer, suspension), the fork turns
// with the front wheel's steer and telescopes with its travel, the swingarm follows the rear
// hub and a quad's bars turn with its front wheels. Riders read the seat, grips and pegs here.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/meshgen/vehicle_parts.h"

namespace ks {

class SceneObject;
class WheelCollider;

class VehicleModel : public Component {
public:
    // --- settings read from content
    std::string family = "sport";  // a motorcycle or quad family of meshgen/vehicle_parts.h
    Color paint{0.8f, 0.1f, 0.1f, 1};
    Color accent{0.95f, 0.95f, 0.95f, 1};

    // --- the rider's contact points (world space)
    Vec3 seatPosition() const;
    Vec3 gripPosition(bool right) const;
    Vec3 pegPosition(bool right) const;
    // True for the four-wheeled families.
    bool fourWheels() const { return quad != nullptr; }

    // --- parts, for tests and tools
    // The visual wheel that follows the collider with the name, or nullptr.
    SceneObject* wheelVisual(const std::string& colliderName) const;
    SceneObject* fork() const { return forkPart.get(); }
    SceneObject* handlebars() const { return barsPart.get(); }

    // Builds the parts again from the current settings.
    void rebuild();

    void onCreate() override { rebuild(); }
    void onLateFrame() override;

private:
    struct WheelPart {
        std::string colliderName;
        Vec3 restHub{0};
        float radius = 0.33f;
        Ref<WheelCollider> collider;
        Ref<SceneObject> visual;
        float sideOffset = 0;   // metres beside a shared collider's hub
        float rollDegrees = 0;  // spin when there is no collider
    };
    SceneObject* addPart(const std::string& name, MeshData mesh, const Vec3& position, const Quat& rotation);
    SceneObject& vehicleRoot() const;
    void findColliders();
    const meshgen::BikeLook* bike = nullptr;
    const meshgen::QuadLook* quad = nullptr;
    std::vector<WheelPart> wheels;
    Ref<SceneObject> framePart, forkPart, lowersPart, swingarmPart, barsPart;
    Quat rake{1, 0, 0, 0};
    bool collidersFound = false;
    int searchesLeft = 3;
    Vec3 lastPosition{0};
    bool hasLastPosition = false;
};

}  // namespace ks
