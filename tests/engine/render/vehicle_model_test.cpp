// Generated vehicle, rider and trackside meshes are watertight with outward faces (so shading, culling and
// shadows see a solid), and the visible wheels, fork and bars follow the physics wheels.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <numeric>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/meshgen/scenery.h"
#include "engine/render/meshgen/shapes.h"
#include "engine/render/meshgen/vehicle_parts.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/prop_set.h"
#include "engine/render/vehicle_model.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

using namespace meshgen;

// Welds corners by position, then checks that every edge one triangle runs a->b another runs
// b->a (closed, consistently wound), and that each separate piece encloses a positive volume
// with its faces (outward) and agrees with its vertex normals.
void expectClosedAndOutward(const MeshData& mesh, const std::string& label) {
    // An ASSERT here leaves this helper only, not the test that called it, so a broken mesh is
    // reported once and the caller goes on to the next one.
    ASSERT_TRUE(mesh.valid()) << label;
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size()) << label;
    std::map<std::tuple<long, long, long>, uint32_t> welded;
    std::vector<uint32_t> corner(mesh.positions.size());
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        // Builders may repeat a corner with a different normal for each face, so corners are
        // matched by position rounded to a ten-thousandth of a unit. For example 0.12341 and
        // 0.12344 scale to 1234.1 and 1234.4, and both become 1234.
        const Vec3 p = mesh.positions[i] * 1e4f;
        const auto key = std::make_tuple(std::lround(p.x), std::lround(p.y), std::lround(p.z));
        // When the position is already known, emplace changes nothing and returns the existing
        // entry, so its first number is kept. New positions take the map's size before the
        // insertion, which numbers them from 0 without gaps; the piece array below is sized and
        // indexed on that basis.
        corner[i] = welded.emplace(key, static_cast<uint32_t>(welded.size())).first->second;
    }
    // A union-find over the welded corners: each starts as its own parent, and joining the ends of
    // every edge leaves one root for each connected piece.
    std::vector<uint32_t> piece(welded.size());
    std::iota(piece.begin(), piece.end(), 0u);
    // Follows parents up to the root and points the visited corners straight at it, so later
    // lookups are short. It is a std::function because the lambda has to call itself.
    std::function<uint32_t(uint32_t)> root = [&](uint32_t v) { return piece[v] == v ? v : piece[v] = root(piece[v]); };
    std::map<std::pair<uint32_t, uint32_t>, int> edges;
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        for (int k = 0; k < 3; ++k) {
            const uint32_t a = corner[mesh.indices[t + k]], b = corner[mesh.indices[t + (k + 1) % 3]];
            // Two corners of a triangle may weld into one point. With corners 5, 5, 9 the edge
            // 5->5 is dropped, while 5->9 and 9->5 answer each other, so such a triangle opens no
            // hole.
            if (a == b) continue;
            edges[{a, b}] += 1;
            piece[root(a)] = root(b);
        }
    }
    int open = 0;
    for (const auto& [edge, count] : edges) {
        auto reverse = edges.find({edge.second, edge.first});
        // Counts are compared, not just presence: an edge where two solids touch may run twice
        // each way and still pass, but two one way against one the other is open.
        if (reverse == edges.end() || reverse->second != count) ++open;
    }
    EXPECT_EQ(open, 0) << label << ": edges without a matching opposite edge";
    std::map<uint32_t, double> volume;
    int inward = 0;
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        const uint32_t i = mesh.indices[t], j = mesh.indices[t + 1], k = mesh.indices[t + 2];
        const Vec3 a = mesh.positions[i], b = mesh.positions[j], c = mesh.positions[k];
        const Vec3 face = glm::cross(b - a, c - a);
        // The signed volume of the tetrahedron from the origin to this triangle. Over a closed
        // piece the sum is the enclosed volume wherever the origin lies, and it is negative if the
        // faces wind inward. A unit cube around the origin gets 0.5 / 6 from each of its 12
        // triangles, which makes 1.
        volume[root(corner[i])] += glm::dot(a, face) / 6.0;
        // Near-zero triangles have no reliable direction and are passed over. The three normals
        // are summed without normalizing because only the sign of the dot product matters.
        if (glm::length(face) > 1e-9f && glm::dot(face, mesh.normals[i] + mesh.normals[j] + mesh.normals[k]) <= 0) ++inward;
    }
    EXPECT_EQ(inward, 0) << label << ": triangles winding against their normals";
    // Volumes are judged piece by piece, since a small part turned inside out would vanish in the
    // total of a large mesh.
    for (const auto& [id, enclosed] : volume) EXPECT_GT(enclosed, 0) << label << ": a piece turned inside out";
}

TEST(GeneratedMeshes, EveryBuilderMakesClosedOutwardFacingParts) {
    const VehicleColors colors;
    std::vector<std::pair<std::string, MeshData>> cases = {
        {"box", box({1, 2, 3})},
        {"cylinder", cylinder(0.5f, 2, 8)},
        {"sphere", sphere(1, 8, 4)},
        {"capsule", capsule(0.5f, 3, 8, 4)},
        {"ramp", ramp({2, 1, 4})},
        {"helmet", helmet(0.15f, colors.paint, colors.accent, colors.accent)},
        {"limb", limb({0.1f, -0.3f, 0.05f}, 0.06f, 0.045f, colors.paint)},
        {"torso", torso({0, 0.5f, 0.1f}, 0.4f, colors.paint, colors.accent)},
        {"conifer", tree(TreeKind::Conifer, 12, 3)},
        {"broadleaf", tree(TreeKind::Broadleaf, 9, 4)},
        {"bush", bush(1.5f, 5)},
        {"rock", rock(1.2f, 6)},
        {"another rock", rock(0.7f, 77)},
        {"barrier", barrier(9)},
        {"tyre wall", tyreWall(10, colors.paint)},
        {"grandstand", grandstand(20, 6, 1)},
        {"gantry", gantry(14, colors.paint)},
        {"banner", banner(6, colors.paint, colors.accent)},
    };
    for (const char* family : {"sport", "cross", "cruiser", "hyper", "chopper", "rally", "cafe"}) {
        // A look is found by name and is null for an unknown one; the ASSERT below ends the test
        // before the pointer is dereferenced.
        const BikeLook* look = bikeLook(family);
        ASSERT_NE(look, nullptr) << family;
        const std::string name = family;
        cases.push_back({name + " body", motorcycleBody(*look, colors)});
        cases.push_back({name + " fork", motorcycleFork(*look, colors)});
        cases.push_back({name + " fork lowers", motorcycleForkLowers(*look, colors)});
        cases.push_back({name + " swingarm", motorcycleSwingarm(*look)});
        cases.push_back({name + " front wheel", wheel(look->front)});
        cases.push_back({name + " rear wheel", wheel(look->rear)});
    }
    for (const char* family : {"quad", "quadsport", "cargo", "quadrace"}) {
        const QuadLook* look = quadLook(family);
        ASSERT_NE(look, nullptr) << family;
        const std::string name = family;
        cases.push_back({name + " body", quadBody(*look, colors)});
        cases.push_back({name + " bars", quadBars(*look)});
        cases.push_back({name + " wheel", wheel(look->wheel)});
    }
    // The meshes are gathered first and checked in one pass, so a failure in one still lets the
    // others be checked, each under its own label.
    for (const auto& [label, mesh] : cases) expectClosedAndOutward(mesh, label);
}

TEST(VehicleMeshes, FamiliesDifferInShapeNotOnlyInPaint) {
    // Two families whose frames had the same outline would read as one bike repainted.
    const VehicleColors colors;
    // Holds the bounding box size of each family already seen. Every new one is compared with all
    // before it, so the seven families are checked as 21 pairs, each once.
    std::vector<std::pair<std::string, Vec3>> extents;
    for (const char* family : {"sport", "cross", "cruiser", "hyper", "chopper", "rally", "cafe"}) {
        Vec3 low, high;
        // Only the size, high minus low, is compared later, so a frame that is merely shifted does
        // not count as a different shape.
        bounds(motorcycleBody(*bikeLook(family), colors), low, high);
        for (const auto& [other, size] : extents)
            EXPECT_GT(glm::length((high - low) - size), 0.02f) << family << " and " << other << " share an outline";
        extents.push_back({family, high - low});
    }
    // Bikes and quads are looked up separately: a bike's family name finds nothing among the
    // quads.
    EXPECT_EQ(bikeLook("unicycle"), nullptr);
    EXPECT_EQ(quadLook("sport"), nullptr);
}

TEST(VehicleMeshes, ForkRakeLinesTheSteeringHeadUpWithTheFrontHub) {
    for (const char* family : {"sport", "cross", "cruiser", "chopper"}) {
        const BikeRig& rig = bikeLook(family)->rig;
        const float rake = glm::radians(forkRakeDegrees(rig));
        const float length = glm::length(rig.frontHub - rig.steeringHead);
        // Rebuilds the hub from the angle alone: rake 0 points straight down and a larger rake
        // leans towards +Z. At 25 degrees and a length of 0.7 it lands 0.634 below the head and
        // 0.296 ahead of it. As x is 0 here, the head and the hub must also share the same x.
        const Vec3 down = rig.steeringHead + Vec3(0, -std::cos(rake), std::sin(rake)) * length;
        EXPECT_NEAR(glm::length(down - rig.frontHub), 0, 1e-4f) << family;
        EXPECT_GT(forkRakeDegrees(rig), 15) << family;
        EXPECT_LT(forkRakeDegrees(rig), 40) << family;
    }
}

// A vehicle body on wheel colliders, held upright, with a generated model on its "Body" child.
class VehicleModelTest : public EngineFixture {
protected:
    // Builds the whole vehicle and returns its model. Each slot name becomes both the child
    // object's name and the key in wheels, and the wheels are in place before rebuild() runs. Slot
    // positions are local to the root, which stands 0.3 above the ground.
    VehicleModel& makeVehicle(const std::string& family, const std::vector<std::pair<std::string, Vec3>>& slots) {
        SceneObject& ground = engine->createObject("Ground");
        // The ground box is 1 thick and centred at -0.5, so its top is at y = 0. A slot at 0.55
        // puts the wheel centre at 0.85, more than radius plus suspension travel (0.33 + 0.25 =
        // 0.58), so the vehicle starts clear of the ground and has to drop onto its wheels.
        ground.transform().setPosition(Vec3(0, -0.5f, 0));
        ground.addComponent<BoxCollider>()->size = Vec3(100, 1, 100);
        SceneObject& root = engine->createObject("Vehicle");
        root.transform().setPosition(Vec3(0, 0.3f, 0));
        auto* body = root.addComponent<RigidBody>();
        body->setMass(250);
        body->setCenterOfMass(Vec3(0, 0.6f, 0));
        // Two wheels in line would tip over, and a tilting body would blur the steering and spin
        // checks.
        body->setConstraints(kFreezeRotation);
        SceneObject& chassis = engine->createObject("Chassis", &root);
        chassis.transform().setLocalPosition(Vec3(0, 0.8f, 0));
        chassis.addComponent<BoxCollider>()->size = Vec3(0.4f, 0.5f, 1.2f);
        for (const auto& [name, position] : slots) {
            SceneObject& w = engine->createObject(name, &root);
            w.transform().setLocalPosition(position);
            auto* wheel = w.addComponent<WheelCollider>();
            wheel->radius = 0.33f;
            wheel->suspensionDistance = 0.25f;
            wheel->suspensionSpring = {26000, 1300};
            wheels[name] = wheel;
        }
        SceneObject& look = engine->createObject("Body", &root);
        auto* model = look.addComponent<VehicleModel>();
        model->family = family;
        model->rebuild();
        return *model;
    }
    // Borrowed pointers to components in the scene. Indexing with a name that was not among the
    // slots inserts a null pointer, so the tests must use the exact slot names.
    std::map<std::string, WheelCollider*> wheels;
};

void expectSamePose(const SceneObject& visual, const WheelCollider& collider, const std::string& label) {
    Vec3 hub;
    Quat rotation;
    collider.getWorldPose(hub, rotation);
    EXPECT_NEAR(glm::length(visual.transform().position() - hub), 0, 1e-4f) << label;
    // The axle and the spoke pointing up agree; a left quad wheel is the right one turned round.
    const Vec3 axle = visual.transform().right(), wanted = rotation * kRight;
    EXPECT_NEAR(std::abs(glm::dot(axle, wanted)), 1, 1e-4f) << label;
    // The axle alone cannot show how far a wheel has spun, but the up vector can. A dot product
    // within 1e-4 of 1 allows about 0.8 degrees of error.
    EXPECT_NEAR(glm::dot(visual.transform().up(), rotation * kUp), 1, 1e-4f) << label;
}

TEST_F(VehicleModelTest, MotorcycleWheelsSpinAndSteerWithTheirCollidersAndTheForkFollows) {
    VehicleModel& model = makeVehicle("sport", {{"FrontWheel", {0, 0.55f, 0.72f}}, {"RearWheel", {0, 0.55f, -0.72f}}});
    SceneObject* front = model.wheelVisual("FrontWheel");
    SceneObject* rear = model.wheelVisual("RearWheel");
    ASSERT_NE(front, nullptr);
    ASSERT_NE(rear, nullptr);
    ASSERT_NE(model.fork(), nullptr);
    SceneObject* lowers = model.fork()->findChild("ForkLowers");
    ASSERT_NE(lowers, nullptr);

    wheels["FrontWheel"]->steerAngle = 18;
    wheels["RearWheel"]->motorTorque = 60;
    // Taken before stepping. The body cannot rotate and the rear wheel is not steered, so a change
    // in this vector can only come from the wheel's spin; 0.999 below is the cosine of about 2.6
    // degrees.
    const Vec3 rearUpBefore = rear->transform().up();
    stepSeconds(1.0);
    for (const auto& [name, collider] : wheels) expectSamePose(*model.wheelVisual(name), *collider, name);
    EXPECT_LT(glm::dot(rear->transform().up(), rearUpBefore), 0.999f) << "the driven rear wheel turned";

    // The bars turn with the front wheel about the raked steering axis.
    const Vec3 barsHeading = model.fork()->transform().forward();
    // 0.2 is the sine of about 11.5 degrees, well under the 18 degrees steered, which leaves room
    // for the lean of the steering axis.
    EXPECT_GT(barsHeading.x, 0.2f) << "steering right turns the fork right";
    const Vec3 grip = model.gripPosition(true), otherGrip = model.gripPosition(false);
    EXPECT_GT(otherGrip.z, grip.z) << "the left grip swings forward when the bars turn right";

    // The sliders stay on the hub while the suspension works.
    Vec3 hub;
    Quat spin;
    wheels["FrontWheel"]->getWorldPose(hub, spin);
    // Shows that the suspension has really moved; without it, sliders fixed at full extension
    // could pass the next check.
    EXPECT_GT(wheels["FrontWheel"]->compression(), 0.01f) << "standing on the ground";
    EXPECT_LT(glm::length(lowers->transform().position() - hub), 0.03f);
}

TEST_F(VehicleModelTest, QuadWheelsAndBarsFollowTheSteeredFrontWheels) {
    VehicleModel& model = makeVehicle("quad", {{"FrontLeft", {-0.55f, 0.6f, 0.65f}},
                                               {"FrontRight", {0.55f, 0.6f, 0.65f}},
                                               {"RearLeft", {-0.55f, 0.6f, -0.65f}},
                                               {"RearRight", {0.55f, 0.6f, -0.65f}}});
    ASSERT_TRUE(model.fourWheels());
    wheels["FrontLeft"]->steerAngle = wheels["FrontRight"]->steerAngle = -20;
    // The spin is set directly here instead of through motor torque, on a mirrored wheel, so the
    // pose check covers mirroring and spin together.
    wheels["RearLeft"]->setAngularVelocity(12);
    stepSeconds(0.5);
    for (const auto& [name, collider] : wheels) {
        ASSERT_NE(model.wheelVisual(name), nullptr) << name;
        expectSamePose(*model.wheelVisual(name), *collider, name);
    }
    // The left wheels are mirrored so their rims face out, not in.
    EXPECT_LT(model.wheelVisual("RearLeft")->transform().right().x, 0);
    // The rear wheels are not steered, so the sign of x here depends on the mirroring alone.
    EXPECT_GT(model.wheelVisual("RearRight")->transform().right().x, 0);
    ASSERT_NE(model.handlebars(), nullptr);
    EXPECT_LT(model.handlebars()->transform().forward().x, -0.2f) << "bars turn left with the wheels";
}

TEST_F(VehicleModelTest, AnUnknownFamilyIsLoggedAndShownAsASportBike) {
    VehicleModel& model = makeVehicle("hovercraft", {{"FrontWheel", {0, 0.55f, 0.72f}}, {"RearWheel", {0, 0.55f, -0.72f}}});
    // The warning is already logged, because makeVehicle calls rebuild() itself.
    EXPECT_TRUE(log->contains("unknown family 'hovercraft'"));
    EXPECT_FALSE(model.fourWheels());
    EXPECT_NE(model.wheelVisual("FrontWheel"), nullptr);
}

TEST_F(EngineFixture, APropSetMergesItsPropsAndSkipsAnUnknownKind) {
    loadScene(R"({"objects": [{"name": "Stage", "components": [{"type": "PropSet", "props": [
        {"kind": "pine", "position": [-3, 0, 5], "size": 10},
        {"kind": "castle", "position": [0, 0, 0]},
        {"kind": "banner", "position": [3, 0, 5], "yaw": 180}]}]}]})");
    // The scene gives this object only a PropSet, so the renderer and its mesh were added by that
    // component.
    auto* renderer = object("Stage").getComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->mesh(), nullptr);
    Vec3 low, high;
    meshgen::bounds(*renderer->mesh(), low, high);
    EXPECT_NEAR(high.y, 10, 0.5f) << "the pine stands its height tall";
    // The props stand at x = -3 and x = 3, so only their own widths can reach past those values.
    // The banner is listed after the unknown castle, so finding it also shows that a skipped prop
    // does not stop the rest.
    EXPECT_LT(low.x, -3) << "both props are in the one mesh";
    EXPECT_GT(high.x, 3);
    EXPECT_TRUE(log->contains("no prop of kind 'castle'"));
}

}  // namespace
}  // namespace ks::test
