#pragma once
// Small worlds for the track-trigger suites: a racer body tagged "Player" or not, trigger
// volumes and solid blocks, and a spawn manager that only serves as the scene's instance.
#include <string>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "game/race/players_spawn_manager.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {

class TriggerFixture : public EngineFixture {
protected:
    // A weightless 1 m box body at the position (its root carries the tag).
    SceneObject& body(const std::string& name, const std::string& tag, const Vec3& position) {
        engine->service<PhysicsWorld>().setGravity(Vec3(0));
        SceneObject& o = engine->createObject(name);
        o.setTag(tag);
        o.transform().setPosition(position);
        o.addComponent<BoxCollider>()->size = Vec3(1);
        o.addComponent<RigidBody>();
        return o;
    }
    // A static box: a trigger volume, or a solid block.
    SceneObject& box(const std::string& name, const std::string& tag, const Vec3& position, const Vec3& size,
                     bool trigger = true) {
        SceneObject& o = engine->createObject(name);
        o.setTag(tag);
        o.transform().setPosition(position);
        auto* shape = o.addComponent<BoxCollider>();
        shape->size = size;
        shape->setIsTrigger(trigger);
        return o;
    }
    // The scene's PlayersSpawnManager, kept from starting a race.
    PlayersSpawnManager& spawner() {
        SceneObject& o = engine->createObject("GameManager");
        auto* manager = o.addComponent<PlayersSpawnManager>();
        manager->setEnabled(false);
        PlayersSpawnManager::instance = manager;
        return *manager;
    }
};

}  // namespace ks::test
