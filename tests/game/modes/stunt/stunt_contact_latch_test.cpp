// A trick volume acts once per vehicle arriving, however many of its colliders touch it.
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "game/modes/stunt/stunt_contact_latch.h"
#include "tests/support/engine_fixture.h"

namespace ks {
namespace {

class StuntContactLatchTest : public test::EngineFixture {};

// Counting the bike's colliders inside gives 1, 2, 1, 2, 1, 0: only the steps from 0 to 1 and from
// 1 to 0 answer true. The quad's contact is counted apart and outlasts the bike's.
TEST_F(StuntContactLatchTest, OneContactPerVehicleUntilAllItsCollidersLeave) {
    SceneObject& bike = engine->createObject("Bike");
    SceneObject& quad = engine->createObject("Quad");
    StuntContactLatch latch;

    EXPECT_TRUE(latch.enter(bike)) << "the body arrives";
    EXPECT_FALSE(latch.enter(bike)) << "its front wheel is the same vehicle";
    EXPECT_TRUE(latch.enter(quad)) << "another vehicle is its own contact";
    EXPECT_FALSE(latch.leave(bike)) << "the wheel is still inside";
    EXPECT_FALSE(latch.enter(bike)) << "a collider bouncing back in is no new contact";
    EXPECT_FALSE(latch.leave(bike));
    EXPECT_TRUE(latch.leave(bike)) << "the last collider out";
    EXPECT_FALSE(latch.inside(bike));
    EXPECT_TRUE(latch.inside(quad));
    // An exit with nothing inside must leave no trace; a count below zero would make the next
    // arrival look like no first contact.
    EXPECT_FALSE(latch.leave(bike)) << "a stray exit of a vehicle not inside is ignored";
    EXPECT_TRUE(latch.enter(bike)) << "the next arrival acts again";
}

TEST_F(StuntContactLatchTest, AVehicleDestroyedInsideDoesNotBlockTheNextOne) {
    StuntContactLatch latch;
    {
        SceneObject& wreck = engine->createObject("Bike");
        EXPECT_TRUE(latch.enter(wreck));
        // The wreck goes without a leave(). Its replacement has the same name, so the latch must
        // tell vehicles apart by object, not by name.
        engine->destroyImmediate(wreck);
    }
    SceneObject& respawned = engine->createObject("Bike");
    EXPECT_TRUE(latch.enter(respawned)) << "the respawned bike is a new vehicle";
    EXPECT_FALSE(latch.enter(Ref<SceneObject>())) << "no vehicle, no contact";
}

}  // namespace
}  // namespace ks
