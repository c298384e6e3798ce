// Physics cost per fixed step: motorcycles riding the test track's banked oval through the whole
// engine (controllers, wheels, Bullet, write-back, contacts), side by side with a bare Bullet
// world stepping the same chassis bodies with the same wheel rays, the floor we cannot beat.
// The "x_realtime" counter is how many times faster than real time one core simulates.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/test_track.h"
#include "engine/vehicles/motorcycle_controller.h"
#include "engine/vehicles/vehicle_builder.h"

namespace {

// Runs the same ride through two simulations, each advancing by this step, so their timings
// compare directly. OvalRider steers the engine's motorcycles from inside the physics step, while
// BareWorld moves plain Bullet bodies round the same line and pushes them up with rays. Each
// benchmark builds its world and runs 120 untimed steps, two simulated seconds, before the timed
// loop, then turns its iteration count into a rate through reportRate.
constexpr double kStep = 1.0 / 60.0;

// Rides a motorcycle round the oval: aims at the centre line a little ahead, holds a speed.
class OvalRider : public ks::Component {
public:
    // Borrowed, not owned: EngineScene points it at its own track's line, so that scene must stay
    // where it is while the engine steps.
    const std::vector<ks::Vec3>* line = nullptr;
    float speedKmh = 60;
    float lane = 0;  // metres outwards from the centre line
    ks::TestTrackSettings oval;
    // Index into the line of the point being aimed at. It persists between steps, so the search
    // resumes where it stopped instead of starting over.
    size_t next = 0;
    // The centre-line point moved `lane` metres towards the outside of the oval.
    ks::Vec3 laneTarget(const ks::Vec3& p) const {
        // Clamping z finds the nearest point on the oval's middle axis. On the straights the
        // offset is purely sideways; past either end it is radial. With the centre at the origin,
        // a straight of 100 and lane 1.5, (30, 0, 50) moves to (31.5, 0, 50) and (0, 0, 130) to
        // (0, 0, 131.5).
        const float z = std::clamp(p.z, oval.ovalCenter.z, oval.ovalCenter.z + oval.ovalStraight);
        ks::Vec3 out(p.x - oval.ovalCenter.x, 0, p.z - z);
        const float length = glm::length(out);
        // A point on the axis itself has no outward direction, so it is returned unmoved rather
        // than divided by a length near zero. Height is kept from the centre line.
        return length > 1e-3f ? p + out / length * lane : p;
    }
    void onPhysicsStep() override {
        auto* bike = getComponent<ks::MotorcycleController>();
        if (!bike || !line || line->empty()) return;
        const ks::Vec3 position = transform().position();
        // Advance along the line to the first point at least 12 m ahead.
        for (int guard = 0; guard < 200; ++guard) {
            // Distance and direction are judged against the lane's own point, not the centre line,
            // so riders in outer lanes look ahead along their own path.
            const ks::Vec3 d = laneTarget((*line)[next]) - position;
            const ks::Vec3 local = transform().inverseTransformDirection(d);
            if (local.z > 0 && glm::length(d) > 12) break;
            // Wraps at the end so laps continue. The guard caps the search at 200 points per step
            // if none qualifies.
            next = (next + 1) % line->size();
        }
        const ks::Vec3 local = transform().inverseTransformDirection(laneTarget((*line)[next]) - position);
        const float angle = glm::degrees(std::atan2(local.x, local.z));
        // Full steering is reached at 8 degrees off the aim; 4 degrees gives 0.5.
        bike->steering = std::clamp(angle / 8.0f, -1.0f, 1.0f);
        // Proportional speed control: 2 km/h too slow gives 0.3 throttle, and beyond about 6.7
        // km/h either way it saturates. Riding too fast makes it negative.
        bike->throttle = std::clamp((speedKmh - bike->forwardSpeedKmh()) * 0.15f, -1.0f, 1.0f);
    }
};

struct EngineScene {
    explicit EngineScene(int riders) {
        ks::EngineConfig config;
        config.headless = true;
        engine = std::make_unique<ks::Engine>(config);
        track = ks::TestTrack::build(*engine);
        // Four lanes across the road, rows of four 12 m apart, all at one speed so nobody collides.
        const float lanes[] = {-4.5f, -1.5f, 1.5f, 4.5f};
        // Rider 5, for example, gets lane -1.5 in the second row, 12 m along from the first.
        for (int i = 0; i < riders; ++i) {
            const float lane = lanes[i % 4];
            const ks::Vec3 start = track.ovalStartPosition(0, 12.0f * static_cast<float>(i / 4)) + ks::Vec3(lane, 0.05f, 0);
            ks::SceneObject& bike = ks::buildMotorcycle(*engine, start, track.ovalStartRotation(), "Rider" + std::to_string(i));
            auto* rider = bike.addComponent<OvalRider>();
            rider->line = &track.ovalLine;
            rider->oval = track.settings;
            rider->lane = lane;
            rider->speedKmh = 55;
        }
        engine->runFrames(120, kStep);  // settle and get going
    }
    std::unique_ptr<ks::Engine> engine;
    ks::TestTrack track;
};

void reportRate(benchmark::State& state) {
    // kIsRate divides the simulated seconds by the measured time: 600 steps are 10 s, so 0.5 s of
    // measuring reports 20. Call it after the timed loop, when the iteration count is final.
    state.counters["x_realtime"] = benchmark::Counter(kStep * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate);
}

void BM_EngineMotorcycles(benchmark::State& state) {
    ks::LogCapture quiet(true);
    EngineScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) scene.engine->frame(kStep);
    reportRate(state);
    // Counted outside the timed loop. Bikes that crashed are no longer doing the riding being
    // measured, so a count above zero qualifies the timing.
    int crashed = 0;
    for (auto* bike : scene.engine->findComponents<ks::MotorcycleController>()) crashed += bike->crashed() ? 1 : 0;
    state.counters["crashed"] = crashed;
}
// The run with 0 riders gives the cost of the engine and track alone, to subtract from the others.
BENCHMARK(BM_EngineMotorcycles)->Arg(0)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

// The same chassis bodies and two rays per bike in a bare Bullet world with the same ground and
// oval meshes; the rays push the bodies up like springs so they stay on the road.
struct BareWorld {
    explicit BareWorld(int bikes) {
        const ks::TestTrackSettings settings;
        mesh = ks::TestTrack::ovalMesh(settings, &line);
        // The line and mesh come relative to the oval's centre; both are shifted into world
        // coordinates here, so the static object can sit at the origin.
        for (ks::Vec3& p : line) p += settings.ovalCenter;
        for (const ks::Vec3& p : mesh.positions) {
            vertices.push_back(p.x + settings.ovalCenter.x);
            vertices.push_back(p.y + settings.ovalCenter.y);
            vertices.push_back(p.z + settings.ovalCenter.z);
        }
        indices.assign(mesh.indices.begin(), mesh.indices.end());
        // Bullet keeps pointers to these arrays instead of copying them, so indices and vertices
        // must not be resized or freed while the shape is in use.
        triangles = std::make_unique<btTriangleIndexVertexArray>(static_cast<int>(indices.size() / 3), indices.data(),
                                                                 3 * sizeof(int), static_cast<int>(mesh.positions.size()),
                                                                 vertices.data(), 3 * sizeof(float));
        ovalShape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true, true);
        // Half extents: placed at y -0.5 below, the box has its top face at y 0.
        groundShape = std::make_unique<btBoxShape>(btVector3(500, 0.5f, 500));
        addStatic(ovalShape.get(), btVector3(0, 0, 0));
        addStatic(groundShape.get(), btVector3(0, -0.5f, 0));
        // The same chassis as the engine's motorcycle: a box above the centre of mass, in a compound.
        boxShape = std::make_unique<btBoxShape>(btVector3(0.2f, 0.3f, 0.65f));
        auto compound = std::make_unique<btCompoundShape>(true, 1);
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.18f, 0)), boxShape.get());
        chassisShape = std::move(compound);
        const float lanes[] = {-4.5f, -1.5f, 1.5f, 4.5f};
        for (int i = 0; i < bikes; ++i) {
            btVector3 inertia;
            chassisShape->calculateLocalInertia(220, inertia);
            const float lane = lanes[i % 4];
            const btVector3 start(settings.ovalCenter.x + settings.ovalRadius + lane, 0.62f,
                                  settings.ovalCenter.z + settings.ovalStraight * 0.5f - 12.0f * static_cast<float>(i / 4));
            btRigidBody::btRigidBodyConstructionInfo info(220, nullptr, chassisShape.get(), inertia);
            auto body = std::make_unique<btRigidBody>(info);
            // There is no motion state to supply a pose, so it is set directly before the body
            // joins the world.
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(), start));
            // Only yaw is left free, so the bodies cannot tip over and need no balancing.
            body->setAngularFactor(btVector3(0, 1, 0));
            // A body that fell asleep would drop out of the simulation and make the step look
            // cheaper.
            body->setActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(body.get());
            bodies.push_back(std::move(body));
            riders.push_back({lane, 0});
        }
        oval = settings;
    }
    void addStatic(btCollisionShape* shape, const btVector3& at) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape);
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        world.addCollisionObject(object.get());
        statics.push_back(std::move(object));
    }
    void step() {
        for (auto& body : bodies) {
            const btTransform& pose = body->getWorldTransform();
            // Follow the same lanes round the oval at 55 km/h: the riders' inputs, without riders.
            Rider& rider = riders[static_cast<size_t>(&body - &bodies[0])];
            const btVector3 at = pose.getOrigin();
            btVector3 aim;
            for (int guard = 0; guard < 200; ++guard) {
                aim = laneTarget(line[rider.next], rider.lane) - at;
                // Flattened so that height differences affect neither the 12 m test nor the
                // heading.
                aim.setY(0);
                const btVector3 ahead = pose.getBasis().getColumn(2);
                if (aim.dot(ahead) > 0 && aim.length() > 12) break;
                rider.next = (rider.next + 1) % line.size();
            }
            const btVector3 heading = aim.normalized();
            const btVector3 forward = pose.getBasis().getColumn(2);
            // Signed angle about the vertical axis from forward to the heading; the yaw rate below
            // is three times it, so 0.1 rad off turns at 0.3 rad/s.
            const float turn = std::atan2(forward.cross(heading).y(), forward.dot(heading));
            const btVector3 velocity = body->getLinearVelocity();
            // 15.3 m/s is about 55 km/h. The vertical speed is carried over, otherwise gravity and
            // the ray springs would be wiped out every step.
            body->setLinearVelocity(forward * 15.3f + btVector3(0, velocity.y(), 0));
            body->setAngularVelocity(btVector3(0, turn * 3, 0));
            for (float along : {0.72f, -0.72f}) {
                // At 0.72 m the rays start just beyond the box's 0.65 m half length, so they do
                // not hit their own chassis.
                const btVector3 top = pose * btVector3(0, -0.07f, along);
                const btVector3 bottom = top - btVector3(0, 0.6f, 0);
                btCollisionWorld::ClosestRayResultCallback ray(top, bottom);
                ray.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
                world.rayTest(top, bottom, ray);
                if (ray.hasHit()) {
                    // A hit at fraction 0.9 of the 0.6 m ray is 0.06 m of compression: 1560 N,
                    // applied as an impulse of 26 N s over one step.
                    const float compression = (1 - ray.m_closestHitFraction) * 0.6f;
                    body->applyImpulse(btVector3(0, 26000 * compression * static_cast<float>(kStep), 0),
                                       ray.m_hitPointWorld - body->getCenterOfMassPosition());
                }
            }
        }
        // Zero substeps makes Bullet advance by exactly the time given, once per call, with no
        // leftover time accumulated.
        world.stepSimulation(static_cast<btScalar>(kStep), 0, static_cast<btScalar>(kStep));
    }
    btVector3 laneTarget(const ks::Vec3& p, float lane) const {
        const float z = std::clamp(p.z, oval.ovalCenter.z, oval.ovalCenter.z + oval.ovalStraight);
        ks::Vec3 out(p.x - oval.ovalCenter.x, 0, p.z - z);
        const float length = glm::length(out);
        const ks::Vec3 q = length > 1e-3f ? p + out / length * lane : p;
        return btVector3(q.x, q.y, q.z);
    }
    struct Rider {
        float lane;
        size_t next;
    };
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Members initialise in declaration order, so the four parts the world points to must stay
    // above it.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<Rider> riders;
    ks::TestTrackSettings oval;
    ks::MeshData mesh;
    std::vector<ks::Vec3> line;
    std::vector<float> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::unique_ptr<btCollisionShape> ovalShape, groundShape, boxShape, chassisShape;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    ~BareWorld() {
        // The bodies, statics and shapes are declared after the world and so are destroyed before
        // it. Removing them first keeps the world from being left with pointers to freed objects.
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& s : statics) world.removeCollisionObject(s.get());
    }
};

void BM_BareBulletMotorcycles(benchmark::State& state) {
    BareWorld bare(static_cast<int>(state.range(0)));
    for (int i = 0; i < 120; ++i) bare.step();
    for (auto _ : state) bare.step();
    reportRate(state);
}
BENCHMARK(BM_BareBulletMotorcycles)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
