#pragma once
// RiderFigure: the articulated rider on a vehicle: hips, chest, helmeted head, upper and lower
// arms, hands, thighs, shins and boots, each a generated part on its own bone. Every late frame
// the hips sit on the vehicle's seat, the chest leans toward the bars (lower into a tuck as the
// speed rises), the rider hangs into a bend, and the RiderIK on the same object puts the hands
// on the grips and the feet on the pegs. While the vehicle's BikeAnimation has the rider down,
// the figure lets go and sprawls where the fall put it.
#include <string>

#include "engine/core/component.h"
#include "engine/core/mesh_data.h"
#include "engine/core/ref.h"

namespace ks {

class BikeAnimation;
class RiderIK;
class SceneObject;
class VehicleModel;

class RiderFigure : public Component {
public:
    // --- settings read from content
    Color suit{0.15f, 0.15f, 0.17f, 1};
    Color stripe{0.9f, 0.9f, 0.9f, 1};
    Color helmet{0.85f, 0.2f, 0.15f, 1};
    Color visor{0.16f, 0.2f, 0.28f, 1};
    Color boots{0.18f, 0.17f, 0.17f, 1};
    float height = 1;  // scales the bones' lengths (1: 1.75 m standing)
    float bulk = 1;    // scales the girth of the chest and limbs
    Ref<VehicleModel> vehicle;  // the model ridden; the nearest one among the ancestors' children when empty
    float farDistance = 60;     // metres from the main camera beyond which the pose is refreshed only now and then

    // --- state
    // The bone with the name ("Hips", "Chest", "Head", "RightUpperArm", "LeftShin", ...), or
    // nullptr; the bones are built in the figure's first late frame on show.
    SceneObject* bone(const std::string& name) const;
    // How far the rider is down into a tuck, 0..1.
    float tuck() const { return tuckAmount; }
    // True while the rider is off the vehicle.
    bool thrown() const { return wasThrown; }
    // Takes another rider's suit, helmet, boots and build; the parts are made again in the next
    // late frame, since their colours are part of their meshes.
    void dressLike(const RiderFigure& other);
    // Swings the leg on that side (true: right) out in a kick; the picture only, the hit is the
    // kick's own business.
    void kick(bool right);
    // How far the kicking leg is out, 0..1 (0 when no kick plays).
    float kickExtension() const;

    void onLateFrame() override;

private:
    void buildBones();
    SceneObject& addBone(const std::string& name, SceneObject& parent, const Vec3& position, MeshData mesh);
    VehicleModel* findVehicle();
    bool riderIsDown();
    void ride(VehicleModel& model);
    void sprawl();
    Ref<SceneObject> hips, chest, head;
    Ref<RiderIK> ik;
    Ref<BikeAnimation> animation;  // on the nearest ancestor that has one
    bool animationSearched = false;
    float tuckAmount = 0;
    bool wasThrown = false;
    int framesSincePose = 0;
    // What the last pose was solved for.
    bool posed = false;
    float posedInside = 0, posedTuck = 0;
    Vec3 posedGrip{0};
    double kickStart = -1e9;  // game time the kick began
    bool kickRight = false;
};

}  // namespace ks
