#pragma once
// Helpers for the physics suites: bodies and volumes built in code and a component that records
// every contact event it receives.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {

// Records contact events as "TriggerEnter:Other" lines; an optional action runs on each event.
class ContactRecorder : public Component {
public:
    std::vector<std::string> events;
    std::function<void(const std::string& kind, const std::string& other)> onEvent;
    Collision lastCollision;

    // Events of a kind ("TriggerEnter"), or of a kind with one other object ("TriggerEnter:Coin").
    int count(const std::string& kind) const {
        int n = 0;
        for (const auto& e : events)
            if (e == kind || e.rfind(kind + ":", 0) == 0) ++n;
        return n;
    }
    void onTriggerEnter(Collider& other) override { record("TriggerEnter", other.object().name()); }
    void onTriggerStay(Collider& other) override { record("TriggerStay", other.object().name()); }
    void onTriggerExit(Collider& other) override { record("TriggerExit", other.object().name()); }
    void onCollisionEnter(const Collision& c) override {
        lastCollision = c;
        record("CollisionEnter", c.object->name());
    }
    void onCollisionStay(const Collision& c) override { record("CollisionStay", c.object->name()); }
    void onCollisionExit(const Collision& c) override { record("CollisionExit", c.object->name()); }

private:
    void record(const std::string& kind, const std::string& other) {
        events.push_back(kind + ":" + other);
        if (onEvent) onEvent(kind, other);
    }
};

class PhysicsFixture : public EngineFixture {
protected:
    PhysicsWorld& world() { return engine->service<PhysicsWorld>(); }

    // A static ground box whose top face is at y = 0.
    SceneObject& makeGround(float size = 200) {
        SceneObject& ground = engine->createObject("Ground");
        ground.transform().setPosition(Vec3(0, -0.5f, 0));
        ground.addComponent<BoxCollider>()->size = Vec3(size, 1, size);
        return ground;
    }
    // A dynamic box body.
    SceneObject& makeBox(const std::string& name, const Vec3& position, const Vec3& size = Vec3(1), float mass = 1) {
        SceneObject& box = engine->createObject(name);
        box.transform().setPosition(position);
        box.addComponent<BoxCollider>()->size = size;
        box.addComponent<RigidBody>()->setMass(mass);
        return box;
    }
    // A static trigger box.
    SceneObject& makeVolume(const std::string& name, const Vec3& position, const Vec3& size = Vec3(2)) {
        SceneObject& volume = engine->createObject(name);
        volume.transform().setPosition(position);
        auto* box = volume.addComponent<BoxCollider>();
        box->size = size;
        box->setIsTrigger(true);
        return volume;
    }
    // Runs physics steps (one frame of one fixed step each).
    void steps(int n) { stepFrames(n, engine->time().fixedStep()); }
};

}  // namespace ks::test
