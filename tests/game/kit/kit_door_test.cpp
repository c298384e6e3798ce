// The viewer's garage door: a click on it swings it open, another closes it.
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/vehicles/kit/door_trigger.h"
#include "tests/game/kit/kit_fixture.h"

namespace ks::test {
namespace {

class KitDoorTest : public EngineFixture {
protected:
    // The collider sits on Panel, a child of the object with the trigger, so a click has to count
    // for the door even though it hits the child.
    void SetUp() override {
        // The camera looks along +Z at a door 5 m ahead; its hinge (the door's Z) points up.
        loadScene(R"({"objects": [
            {"name": "MainCamera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
            {"name": "Hinge", "position": [0, 0, 5], "rotation": [-90, 0, 0], "children": [
                {"name": "Door", "components": [{"type": "DoorTrigger"}], "children": [
                    {"name": "Panel", "components": [{"type": "BoxCollider", "size": [2, 0.1, 2]}]}]}]},
            {"name": "Wall", "position": [0, 0, 12], "components": [{"type": "BoxCollider", "size": [20, 20, 1]}]}]})");
        stepFrames(2);
    }
    // Press and release fall on separate frames so that both are seen. The button ends released,
    // which lets the next call count as a new press.
    void clickAt(Vec2 pixel) {
        InputService& input = engine->service<InputService>();
        input.queueMouseMove(pixel);
        input.queueMouseButton(0, true);
        stepFrames(1);
        input.queueMouseButton(0, false);
        stepFrames(1);
    }
    // Projecting the hinge point gives the right pixel for any screen size. The panel is centred
    // on the hinge, so this point stays on it when the door has swung open and the second click
    // still lands.
    Vec2 onDoor() { return Vec2(Camera::main(*engine)->worldToScreenPoint(Vec3(0, 0, 5))); }
    // The angle of a quaternion has no sign, so this tells how far the door has turned but not to
    // which side.
    float swing() {
        const Quat turn = object("Hinge/Door").transform().localRotation();
        return glm::degrees(glm::angle(turn));
    }
};

TEST_F(KitDoorTest, AClickOnTheDoorOpensItAndAnotherClosesIt) {
    const auto& door = *object("Hinge/Door").getComponent<kit::DoorTrigger>();
    clickAt(onDoor());
    EXPECT_TRUE(door.isOpened);
    // The flag flips with the click, but the door takes time to turn, so its angle is read after
    // 120 frames.
    stepFrames(120);
    EXPECT_NEAR(swing(), kit::DoorTrigger::kOpenAngle, 1);
    clickAt(onDoor());
    EXPECT_FALSE(door.isOpened);
    stepFrames(120);
    EXPECT_NEAR(swing(), 0, 1);
}

TEST_F(KitDoorTest, AClickBesideTheDoorLeavesItShut) {
    // The click lands 400 pixels to the side of the hinge point, beyond the panel's edge. The wall
    // behind the door can take it instead, so hitting some collider must not be enough to open the
    // door.
    clickAt(onDoor() + Vec2(400, 0));
    stepFrames(30);
    EXPECT_FALSE(object("Hinge/Door").getComponent<kit::DoorTrigger>()->isOpened);
    EXPECT_NEAR(swing(), 0, 0.1f);
}

}  // namespace
}  // namespace ks::test
