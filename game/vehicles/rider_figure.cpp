#include "game/vehicles/rider_figure.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/rider_ik.h"
#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/meshgen/shapes.h"
#include "engine/render/meshgen/vehicle_parts.h"
#include "engine/render/vehicle_model.h"
#include "engine/vehicles/car_controller.h"
#include "engine/vehicles/motorcycle_controller.h"
#include "game/race/ai/bike_animation.h"

namespace ks {

KS_REGISTER_COMPONENT(RiderFigure) {
    type.field("suit", &RiderFigure::suit)
        .field("stripe", &RiderFigure::stripe)
        .field("helmet", &RiderFigure::helmet)
        .field("visor", &RiderFigure::visor)
        .field("boots", &RiderFigure::boots)
        .field("height", &RiderFigure::height)
        .field("bulk", &RiderFigure::bulk)
        .field("farDistance", &RiderFigure::farDistance)
        .field("vehicle", &RiderFigure::vehicle);
}

namespace {

// Bone lengths of a 1.75 m rider, metres.
constexpr float kChest = 0.5f, kUpperArm = 0.29f, kForearm = 0.27f, kThigh = 0.44f, kShin = 0.44f;
constexpr float kShoulder = 0.2f, kHip = 0.1f;
// Above this speed (m/s) the rider starts to tuck, fully down at kFullTuck.
constexpr float kTuckStart = 8, kFullTuck = 35;
// A kick's swing, seconds: out to full stretch at a third of it, then back to the peg.
constexpr double kKickSwing = 0.6;

const char* sideName(bool right) { return right ? "Right" : "Left"; }

}  // namespace

SceneObject& RiderFigure::addBone(const std::string& name, SceneObject& parent, const Vec3& position, MeshData mesh) {
    SceneObject& bone = engine().createObject(name, &parent);
    bone.transform().setLocalPosition(position);
    bone.addComponent<MeshRenderer>()->setMesh(std::move(mesh));
    return bone;
}

void RiderFigure::buildBones() {
    const float h = std::clamp(height, 0.7f, 1.3f), b = std::clamp(bulk, 0.7f, 1.4f);
    const Color glove = boots;
    MeshData pelvis = meshgen::transformed(meshgen::sphere(1, 10, 5, suit), Vec3(0, 0.04f, -0.02f), Quat(1, 0, 0, 0),
                                           Vec3(0.16f * b, 0.11f, 0.13f * b));
    SceneObject& hipBone = addBone("Hips", object(), Vec3(0), std::move(pelvis));
    SceneObject& chestBone = addBone("Chest", hipBone, Vec3(0, 0.06f * h, 0),
                                     meshgen::torso(Vec3(0, kChest * h, 0), 0.4f * b, suit, stripe));
    MeshData headMesh = meshgen::limb(Vec3(0, 0.08f, 0), 0.045f * b, 0.045f * b, suit);
    meshgen::append(headMesh, meshgen::transformed(meshgen::helmet(0.15f, helmet, visor, stripe), Vec3(0, 0.15f, 0.01f)));
    SceneObject& headBone = addBone("Head", chestBone, Vec3(0, (kChest + 0.02f) * h, 0), std::move(headMesh));
    hips = &hipBone;
    chest = &chestBone;
    head = &headBone;

    ik = object().getComponent<RiderIK>();
    if (!ik) ik = object().addComponent<RiderIK>();
    for (bool right : {true, false}) {
        const float s = right ? 1.f : -1.f;
        const std::string side = sideName(right);
        SceneObject& upper = addBone(side + "UpperArm", chestBone, Vec3(s * kShoulder * b, (kChest - 0.06f) * h, 0),
                                     meshgen::limb(Vec3(0, -kUpperArm * h, 0), 0.055f * b, 0.045f * b, suit));
        SceneObject& fore = addBone(side + "Forearm", upper, Vec3(0, -kUpperArm * h, 0),
                                    meshgen::limb(Vec3(0, -kForearm * h, 0), 0.045f * b, 0.038f * b, suit));
        MeshData fist = meshgen::transformed(meshgen::sphere(1, 8, 4, glove), Vec3(0, -0.03f, 0.01f), Quat(1, 0, 0, 0),
                                             Vec3(0.04f, 0.05f, 0.045f) * b);
        SceneObject& hand = addBone(side + "Hand", fore, Vec3(0, -kForearm * h, 0), std::move(fist));
        SceneObject& thigh = addBone(side + "Thigh", hipBone, Vec3(s * kHip * b, 0, 0),
                                     meshgen::limb(Vec3(0, -kThigh * h, 0), 0.08f * b, 0.06f * b, suit));
        MeshData shinMesh = meshgen::limb(Vec3(0, -kShin * h, 0), 0.058f * b, 0.048f * b, boots);
        SceneObject& shin = addBone(side + "Shin", thigh, Vec3(0, -kThigh * h, 0), std::move(shinMesh));
        SceneObject& foot = addBone(side + "Foot", shin, Vec3(0, -kShin * h, 0),
                                    meshgen::transformed(meshgen::box(Vec3(0.09f, 0.08f, 0.24f) * b, boots), Vec3(0, -0.03f, 0.05f)));
        (right ? ik->rightHand : ik->leftHand) = IKLimb{&upper, &fore, &hand};
        (right ? ik->rightFoot : ik->leftFoot) = IKLimb{&thigh, &shin, &foot};
    }
    ik->head = &headBone;
}

void RiderFigure::dressLike(const RiderFigure& other) {
    suit = other.suit;
    stripe = other.stripe;
    helmet = other.helmet;
    visor = other.visor;
    boots = other.boots;
    height = other.height;
    bulk = other.bulk;
    if (SceneObject* old = hips.get()) old->destroy();
    hips = nullptr;
    chest = nullptr;
    head = nullptr;
    posed = false;
}

SceneObject* RiderFigure::bone(const std::string& name) const {
    if (!hips) return nullptr;
    if (name == "Hips") return hips.get();
    return hips->findDescendant(name);
}

VehicleModel* RiderFigure::findVehicle() {
    if (VehicleModel* known = vehicle.get()) return known;
    for (SceneObject* at = object().parent(); at; at = at->parent()) {
        for (size_t i = 0; i < at->childCount(); ++i) {
            if (VehicleModel* model = at->child(i).getComponent<VehicleModel>()) {
                vehicle = model;
                return model;
            }
        }
    }
    return nullptr;
}

bool RiderFigure::riderIsDown() {
    if (!animationSearched) {
        animationSearched = true;
        for (SceneObject* at = object().parent(); at && !animation; at = at->parent()) animation = at->getComponent<BikeAnimation>();
    }
    const BikeAnimation* falls = animation.get();
    return falls && falls->isDown();
}

void RiderFigure::onLateFrame() {
    // The rider's pose is for the picture alone; unwatched runs leave the figure as built.
    if (!engine().framesShown()) return;
    // Only the rider on show gets bones: a template carries every rider of its roster, and the
    // hidden ones would only lengthen every search through the vehicle's objects.
    if (!hips) buildBones();
    VehicleModel* model = findVehicle();
    if (!model || !hips || !chest || !ik) return;
    if (riderIsDown()) {
        sprawl();
        return;
    }
    // Far from the camera a rider is a few pixels riding rigidly with its vehicle; it is posed
    // now and then, and the inverse kinematics of the near ones keep the frame's time.
    const bool far = [&] {
        const Camera* camera = Camera::main(engine());
        return camera && glm::length(camera->object().transform().position() - model->seatPosition()) > farDistance;
    }();
    if (far && framesSincePose++ % 8 != 0) return;
    framesSincePose = 1;
    ride(*model);
}

void RiderFigure::kick(bool right) {
    kickStart = engine().time().gameTime();
    kickRight = right;
}

float RiderFigure::kickExtension() const {
    const double t = (engine().time().gameTime() - kickStart) / kKickSwing;
    if (t < 0 || t >= 1) return 0;
    return static_cast<float>(t < 1.0 / 3 ? t * 3 : (1 - t) * 1.5);
}

void RiderFigure::sprawl() {
    // The fall laid the rider's seat object on its side beside the vehicle; the figure goes limp
    // around it, arms thrown out and knees bent, instead of reaching for bars that are gone.
    wasThrown = true;
    posed = false;
    tuckAmount = 0;
    for (IKGoal goal : {IKGoal::RightHand, IKGoal::LeftHand, IKGoal::RightFoot, IKGoal::LeftFoot}) {
        ik->setGoalPositionWeight(goal, 0);
        ik->setGoalRotationWeight(goal, 0);
    }
    hips->transform().setLocalPosition(Vec3(-0.22f, 0, 0));
    hips->transform().setLocalRotation(angleAxis(-10, kRight));
    chest->transform().setLocalRotation(angleAxis(15, kRight));
    if (SceneObject* headBone = head.get()) headBone->transform().setLocalRotation(angleAxis(-20, kRight));
    for (bool right : {true, false}) {
        const float s = right ? 1.f : -1.f;
        const IKLimb& arm = right ? ik->rightHand : ik->leftHand;
        const IKLimb& leg = right ? ik->rightFoot : ik->leftFoot;
        if (SceneObject* upper = arm.upper.get()) upper->transform().setLocalRotation(angleAxis(s * 100, kForward));
        if (SceneObject* fore = arm.middle.get()) fore->transform().setLocalRotation(angleAxis(40, kRight));
        if (SceneObject* thigh = leg.upper.get())
            thigh->transform().setLocalRotation(angleAxis(s * 20, kForward) * angleAxis(right ? 50 : 15, kRight));
        if (SceneObject* shin = leg.middle.get()) shin->transform().setLocalRotation(angleAxis(right ? -80 : -30, kRight));
    }
}

void RiderFigure::ride(VehicleModel& model) {
    SceneObject* root = model.object().parent();
    const Transform& frame = model.object().transform();
    const Quat heading = frame.rotation();
    const RigidBody* body = root ? root->getComponent<RigidBody>() : nullptr;
    const float speed = body ? glm::length(body->velocity()) : 0;
    tuckAmount = std::clamp((speed - kTuckStart) / (kFullTuck - kTuckStart), 0.f, 1.f);
    wasThrown = false;
    // The rider hangs into a bend: a motorcycle's lean tells how hard; a quad only has its steering.
    float lean = 0;
    if (const auto* bike = root ? root->getComponent<MotorcycleController>() : nullptr) lean = bike->leanAngle();
    else if (const auto* car = root ? root->getComponent<CarController>() : nullptr)
        lean = car->steering * 14 * std::clamp(speed / 10.f, 0.f, 1.f);
    const float inside = std::clamp(lean / 45.f, -1.f, 1.f);
    // The pose is held in the vehicle's own frame, so while the lean, the tuck and the bars stay
    // as they were the figure rides along as it is, and the limbs need no new solution.
    const Vec3 grip = frame.inverseTransformPoint(model.gripPosition(true));
    const float kickOut = kickExtension();
    if (kickOut == 0 && posed && std::abs(inside - posedInside) < 0.01f && std::abs(tuckAmount - posedTuck) < 0.01f &&
        glm::length(grip - posedGrip) < 0.003f)
        return;
    // A kick is a moving pose: the next frame solves the limbs again, the first one after it too.
    posed = kickOut == 0;
    posedInside = inside;
    posedTuck = tuckAmount;
    posedGrip = grip;

    const Vec3 seat = model.seatPosition();
    hips->transform().setPosition(seat + heading * Vec3(inside * 0.07f, 0, 0));
    hips->transform().setRotation(heading * angleAxis(-inside * 14, kForward));
    // Lean the chest so the hands reach the bars with the elbows bent, as upright as that
    // allows (a high bar could also be reached by folding right over it); a tuck folds it lower.
    const Vec3 grips = (model.gripPosition(true) + model.gripPosition(false)) * 0.5f;
    const Vec3 toGrips = glm::inverse(heading) * (grips - hips->transform().position());
    const float h = std::clamp(height, 0.7f, 1.3f);
    const float chestLength = kChest * h, reach = (kUpperArm + kForearm) * h;
    auto cost = [&](float degrees) {
        const float pitch = glm::radians(degrees);
        const Vec3 shoulder(0, chestLength * std::cos(pitch), chestLength * std::sin(pitch));
        const float distance = glm::length(Vec3(0, toGrips.y, toGrips.z) - shoulder);
        const float bend = std::max(0.f, std::abs(distance - reach * 0.8f) - reach * 0.12f);
        return bend + 0.003f * std::abs(degrees - 12);
    };
    // A coarse sweep, then the degrees round the best of it.
    float bestPitch = 0, bestCost = 1e9f;
    auto consider = [&](float degrees) {
        if (const float c = cost(degrees); c < bestCost) bestCost = c, bestPitch = degrees;
    };
    for (float degrees = -15; degrees <= 70; degrees += 5) consider(degrees);
    const float coarse = bestPitch;
    for (float degrees = coarse - 4; degrees <= coarse + 4; degrees += 1) consider(std::clamp(degrees, -15.f, 70.f));
    const float pitch = std::min(bestPitch + tuckAmount * 14, 75.f);
    chest->transform().setLocalRotation(angleAxis(pitch, kRight));
    if (SceneObject* headBone = head.get()) headBone->transform().setLocalRotation(angleAxis(-pitch * 0.8f, kRight));

    for (bool right : {true, false}) {
        const float s = right ? 1.f : -1.f;
        const IKGoal hand = right ? IKGoal::RightHand : IKGoal::LeftHand;
        const IKGoal foot = right ? IKGoal::RightFoot : IKGoal::LeftFoot;
        ik->setGoalPosition(hand, model.gripPosition(right));
        ik->setGoalRotation(hand, heading);
        ik->setGoalPositionWeight(hand, 1);
        ik->setGoalRotationWeight(hand, 1);
        // The kicking leg leaves its peg and stretches out sideways, boot first, at hip height.
        const Vec3 kickReach = kickOut > 0 && right == kickRight
                                   ? heading * Vec3(s * 0.75f * kickOut, 0.35f * kickOut, 0.1f * kickOut)
                                   : Vec3(0);
        ik->setGoalPosition(foot, model.pegPosition(right) + kickReach);
        ik->setGoalRotation(foot, heading);
        ik->setGoalPositionWeight(foot, 1);
        ik->setGoalRotationWeight(foot, 1);
        if (SceneObject* upper = (right ? ik->rightHand : ik->leftHand).upper.get())
            ik->setHint(hand, upper->transform().position() + heading * Vec3(s * 0.22f, -0.35f, -0.1f));
        if (SceneObject* thigh = (right ? ik->rightFoot : ik->leftFoot).upper.get())
            ik->setHint(foot, thigh->transform().position() + heading * Vec3(s * 0.12f, 0.2f, 0.6f));
    }
    // Solved here, at once, then switched off so the RiderIK's own late frame does not solve it
    // again; the pose then holds in the vehicle's frame until something changes.
    ik->solve();
    for (IKGoal goal : {IKGoal::RightHand, IKGoal::LeftHand, IKGoal::RightFoot, IKGoal::LeftFoot})
        ik->setGoalPositionWeight(goal, 0), ik->setGoalRotationWeight(goal, 0);
}

}  // namespace ks
