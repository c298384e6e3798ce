/*
 * Builds a vehicle's visible parts from generated meshes and moves them to match its physics. A
 * rebuild looks the family up as a bike first and then as a quad, and the pointer it sets decides
 * every later branch. It fills the wheel list with rest positions, which the late-frame update
 * pairs with wheel colliders found by name under the vehicle's root. Wheels that have a collider
 * copy its pose, and the others roll with the distance the model travels. The seat, grip and peg
 * queries read the same look data and the parts' current transforms.
 */
#include "engine/render/vehicle_model.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/mesh_renderer.h"

namespace ks {

// The three fields are read only while the parts are built, so a change made afterwards shows once
// "rebuild" runs.
KS_REGISTER_COMPONENT(VehicleModel) {
    type.field("family", &VehicleModel::family)
        .field("paint", &VehicleModel::paint)
        .field("accent", &VehicleModel::accent)
        .op("rebuild", &VehicleModel::rebuild);
}

namespace {

// Contact points are stored for the right side, at positive x. The left one is the same point with
// x negated: (0.3, 1, 0.4) becomes (-0.3, 1, 0.4).
Vec3 mirroredIf(bool right, const Vec3& p) { return right ? p : Vec3(-p.x, p.y, p.z); }

// The wheel colliders the vehicle builders make, with their hubs at rest for a model without physics.
struct WheelSlot {
    const char* name;
    Vec3 hub;
};
// Front comes first, because rebuild() pairs index 0 with the front wheel's look and hub. Only the
// names are used from this table; a bike's hubs come from its rig.
constexpr WheelSlot kBikeWheels[] = {{"FrontWheel", {0, 0.33f, 0.72f}}, {"RearWheel", {0, 0.33f, -0.72f}}};
// The signs matter here: negative x marks a left wheel, which is turned round, and positive z
// marks a front wheel, which steers.
constexpr WheelSlot kQuadWheels[] = {{"FrontLeft", {-0.55f, 0.3f, 0.65f}},
                                     {"FrontRight", {0.55f, 0.3f, 0.65f}},
                                     {"RearLeft", {-0.55f, 0.3f, -0.65f}},
                                     {"RearRight", {0.55f, 0.3f, -0.65f}}};

}  // namespace

// Collider names are searched from here. A model without a parent searches under its own object.
SceneObject& VehicleModel::vehicleRoot() const {
    SceneObject* parent = object().parent();
    return parent ? *parent : object();
}

// The new part is a child of the model's object, so position and rotation are in the model's
// space.
SceneObject* VehicleModel::addPart(const std::string& name, MeshData mesh, const Vec3& position, const Quat& rotation) {
    SceneObject& part = engine().createObject(name, &object());
    part.transform().setLocalPosition(position);
    part.transform().setLocalRotation(rotation);
    part.addComponent<MeshRenderer>()->setMesh(std::move(mesh));
    return &part;
}

void VehicleModel::rebuild() {
    for (Ref<SceneObject> part : {framePart, forkPart, swingarmPart, barsPart})
        if (SceneObject* old = part.get()) engine().destroyImmediate(*old);
    for (WheelPart& part : wheels)
        if (SceneObject* old = part.visual.get()) engine().destroyImmediate(*old);
    wheels.clear();
    // The new wheel entries hold no colliders, so the search starts over. Forgetting the last
    // position keeps the first update from rolling the wheels by a distance measured before the
    // rebuild.
    collidersFound = false;
    searchesLeft = 3;
    hasLastPosition = false;
    bike = meshgen::bikeLook(family);
    // The quad look is asked for only when no bike matched, so the two pointers are never both
    // set.
    quad = bike ? nullptr : meshgen::quadLook(family);
    if (!bike && !quad) {
        Log::warning("VehicleModel on '" + object().path() + "': unknown family '" + family + "', showing a sport bike");
        bike = meshgen::bikeLook("sport");
    }
    const meshgen::VehicleColors colors{paint, accent};
    if (bike) {
        const meshgen::BikeRig& rig = bike->rig;
        framePart = addPart("Frame", meshgen::motorcycleBody(*bike, colors), Vec3(0), Quat(1, 0, 0, 0));
        // The rake is kept in a member because each late frame combines it with the current steer
        // angle.
        rake = angleAxis(-meshgen::forkRakeDegrees(rig), kRight);
        forkPart = addPart("Fork", meshgen::motorcycleFork(*bike, colors), rig.steeringHead, rake);
        lowersPart = &engine().createObject("ForkLowers", forkPart.get());
        lowersPart->addComponent<MeshRenderer>()->setMesh(meshgen::motorcycleForkLowers(*bike, colors));
        // The lowers start at the hub's rest distance down the fork's own axis, the negative y of
        // the raked fork.
        lowersPart->transform().setLocalPosition(Vec3(0, -glm::length(rig.frontHub - rig.steeringHead), 0));
        swingarmPart = addPart("Swingarm", meshgen::motorcycleSwingarm(*bike), rig.swingarmPivot, Quat(1, 0, 0, 0));
        for (size_t i = 0; i < 2; ++i) {
            const meshgen::WheelLook& look = i == 0 ? bike->front : bike->rear;
            const Vec3 hub = i == 0 ? rig.frontHub : rig.rearHub;
            WheelPart part;
            part.colliderName = kBikeWheels[i].name;
            part.restHub = hub;
            part.radius = look.radius;
            part.visual = addPart(part.colliderName + "Visual", meshgen::wheel(look), hub, Quat(1, 0, 0, 0));
            wheels.push_back(std::move(part));
        }
    } else {
        framePart = addPart("Frame", meshgen::quadBody(*quad, colors), Vec3(0), Quat(1, 0, 0, 0));
        barsPart = addPart("Handlebars", meshgen::quadBars(*quad), quad->bars, Quat(1, 0, 0, 0));
        for (const WheelSlot& slot : kQuadWheels) {
            WheelPart part;
            part.colliderName = slot.name;
            part.restHub = slot.hub;
            part.radius = quad->wheel.radius;
            // The left wheels are the right ones turned round, so the rims face outwards on both sides.
            const Quat facing = slot.hub.x < 0 ? angleAxis(180, kUp) : Quat(1, 0, 0, 0);
            part.visual = addPart(part.colliderName + "Visual", meshgen::wheel(quad->wheel), slot.hub, facing);
            wheels.push_back(std::move(part));
        }
    }
    // Poses the new parts at once instead of at the next late frame. When frames are shown, this
    // also uses up the first of the three collider searches.
    onLateFrame();
}

void VehicleModel::findColliders() {
    // The vehicle's physics parts appear in the frame it is created, or never.
    if (collidersFound || searchesLeft <= 0) return;
    --searchesLeft;
    // Assumes success until a wheel is left without a collider. After the third failed search the
    // wheels still missing one keep rolling by distance.
    collidersFound = true;
    for (WheelPart& part : wheels) {
        // Wheels matched in an earlier search keep their collider; only the gaps are tried again.
        if (part.collider) continue;
        // A quad-bodied racer on motorcycle physics shows its four wheels on the bike's two.
        for (const char* name : {part.colliderName.c_str(), part.restHub.z > 0 ? "FrontWheel" : "RearWheel"}) {
            SceneObject* holder = vehicleRoot().findChild(name);
            if (WheelCollider* collider = holder ? holder->getComponent<WheelCollider>() : nullptr) {
                part.collider = collider;
                // A wheel that borrows a bike collider stands beside its hub: "FrontLeft" on
                // "FrontWheel" gets -0.55, its rest x. A match on its own name needs no shift.
                part.sideOffset = name == part.colliderName ? 0 : part.restHub.x;
                break;
            }
        }
        if (!part.collider) collidersFound = false;
    }
}

void VehicleModel::onLateFrame() {
    // Wheels, fork and suspension of the model only follow the physics for the picture.
    if (!engine().framesShown()) return;
    // Reached only when frames are shown, so updates without a picture do not use up the limited
    // searches.
    findColliders();
    Transform& own = object().transform();
    float frontSteer = 0;
    int steering = 0;
    // Without physics wheels (a path-following stand-in) the wheels roll with the distance travelled.
    const Vec3 at = own.position();
    // Only movement along the forward axis counts, with its sign: reversing rolls the wheels back
    // and sliding sideways does not turn them. The first update after a rebuild counts as no
    // movement.
    const float travelled = hasLastPosition ? glm::dot(at - lastPosition, own.forward()) : 0;
    lastPosition = at;
    hasLastPosition = true;
    for (WheelPart& part : wheels) {
        SceneObject* visual = part.visual.get();
        const WheelCollider* collider = part.collider.get();
        if (!visual) continue;
        if (!collider) {
            // Distance over radius is the angle in radians: 0.33 m on a 0.33 m wheel is one
            // radian, about 57.3 degrees. The remainder keeps the angle small on long drives,
            // where a growing float would lose precision.
            part.rollDegrees = std::fmod(part.rollDegrees + glm::degrees(travelled / part.radius), 360.f);
            const Quat facing = quad && part.restHub.x < 0 ? angleAxis(180, kUp) : Quat(1, 0, 0, 0);
            visual->transform().setLocalPosition(part.restHub);
            // The facing turn applies first and the roll then acts about the model's right axis,
            // so left and right wheels roll the same way. In the opposite order the left ones
            // would spin backwards.
            visual->transform().setLocalRotation(angleAxis(part.rollDegrees, kRight) * facing);
            continue;
        }
        Vec3 hub;
        Quat rotation;
        collider->getWorldPose(hub, rotation);
        hub += collider->object().transform().right() * part.sideOffset;
        if (quad && part.restHub.x < 0) rotation = rotation * angleAxis(180, kUp);
        visual->transform().setPositionAndRotation(hub, rotation);
        if (part.restHub.z > 0) {
            // Only front wheels that have a collider are summed; the average turns the handlebars
            // after the loop.
            frontSteer += collider->steerAngle;
            ++steering;
        }
        if (bike && part.restHub.z > 0) {
            if (SceneObject* forkObject = forkPart.get()) {
                // The steer turns the fork about its own up axis before the rake tilts it, so it
                // pivots round the leaning steering axis rather than the vertical.
                forkObject->transform().setLocalRotation(rake * angleAxis(collider->steerAngle, kUp));
                // The sliders ride on the hub along the fork's own axis.
                if (SceneObject* lowers = lowersPart.get()) {
                    // Only the hub's place along the fork is kept. If it moves from -0.70 to
                    // -0.65, the lowers slide up by 0.05.
                    const Vec3 local = forkObject->transform().inverseTransformPoint(hub);
                    lowers->transform().setLocalPosition(Vec3(0, local.y, 0));
                }
            }
        } else if (bike) {
            if (SceneObject* arm = swingarmPart.get()) {
                // The rear hub lies behind the pivot, so z is negated to make a level arm zero
                // degrees. A hub 0.5 behind and 0.05 above the pivot gives atan2(0.05, 0.5), about
                // 5.7 degrees upwards.
                const Vec3 reach = own.inverseTransformPoint(hub) - bike->rig.swingarmPivot;
                arm->transform().setLocalRotation(angleAxis(glm::degrees(std::atan2(reach.y, -reach.z)), kRight));
            }
        }
    }
    // With no steered collider the bars keep their rotation, which also avoids a division by zero.
    // Front wheels at 20 and 16 degrees turn the bars by 18.
    if (SceneObject* bars = barsPart.get(); bars && steering > 0)
        bars->transform().setLocalRotation(angleAxis(frontSteer / static_cast<float>(steering), kUp));
}

// Compares the name given at build time, not that of the collider in use: a quad running on bike
// colliders still answers to "FrontLeft", not "FrontWheel".
SceneObject* VehicleModel::wheelVisual(const std::string& colliderName) const {
    for (const WheelPart& part : wheels)
        if (part.colliderName == colliderName) return part.visual.get();
    return nullptr;
}

Vec3 VehicleModel::seatPosition() const {
    return object().transform().transformPoint(bike ? bike->rig.seat : quad ? quad->seat : Vec3(0, 0.8f, 0));
}

// Grips are stored relative to the fork or the handlebars, so the returned point moves as they
// steer. If that part is gone, a fixed point on the model is used.
Vec3 VehicleModel::gripPosition(bool right) const {
    if (bike) {
        if (SceneObject* forkObject = forkPart.get())
            return forkObject->transform().transformPoint(mirroredIf(right, bike->rig.grip));
    } else if (quad) {
        if (SceneObject* bars = barsPart.get()) return bars->transform().transformPoint(mirroredIf(right, quad->grip));
    }
    return object().transform().transformPoint(mirroredIf(right, Vec3(0.3f, 1.0f, 0.4f)));
}

// Pegs go through the model's own transform, so steering does not move them.
Vec3 VehicleModel::pegPosition(bool right) const {
    const Vec3 peg = bike ? bike->rig.peg : quad ? quad->peg : Vec3(0.2f, 0.35f, 0);
    return object().transform().transformPoint(mirroredIf(right, peg));
}

}  // namespace ks
