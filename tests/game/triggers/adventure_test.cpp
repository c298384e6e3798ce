// The adventure course's checkpoints and the rider's body trigger.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/render/mesh_renderer.h"
#include "game/race/triggers/adventure_bike.h"
#include "game/race/triggers/body_trigger.h"
#include "game/race/triggers/checkpoint.h"
#include "game/vehicles/cameras/camera_rotate_right_left.h"
#include "game/vehicles/cameras/smooth_follow.h"
#include "tests/game/triggers/trigger_test_support.h"
#include "tests/support/temp_content.h"

namespace ks {
namespace {

// Gives a source something audible to hold: 48000 samples at a constant 0.1. Each call builds a
// new clip, so no two sources in a test share one.
std::shared_ptr<AudioClip> tone() {
    auto clip = std::make_shared<AudioClip>();
    clip->samples.assign(48000, 0.1f);
    return clip;
}

class CheckpointTest : public test::TriggerFixture {
protected:
    void SetUp() override {
        // The content files are written before recreate(), so the engine starts on a folder that
        // already holds them. The template's name has to match both motorcycleTemplate in the
        // course and the name the reset test passes to find().
        content.write("scenes/index.json", R"({"scenes": []})");
        content.write("templates/AdventureBike.json", R"({"name": "AdventureBike", "tag": "Player"})");
        EngineConfig config = test::testConfig();
        config.contentDir = content.root;
        recreate(config);
    }
    // A course of two checkpoints, each with a renderer and a sound.
    void loadCourse() {
        // CP1 is turned by 90 degrees about y while CP2 is not turned at all. The reset test needs
        // that turn: with an unrotated checkpoint it could not tell a copied rotation from none.
        loadScene(R"({"objects": [
            {"name": "CP1", "position": [10, 2, 0], "rotation": [0, 90, 0], "components": [
                {"type": "MeshRenderer"}, {"type": "AudioSource"},
                {"type": "Checkpoint", "motorcycleTemplate": "AdventureBike", "objectToChangeColor": "CP1"}]},
            {"name": "CP2", "position": [40, 2, 0], "components": [
                {"type": "MeshRenderer"}, {"type": "AudioSource"},
                {"type": "Checkpoint", "motorcycleTemplate": "AdventureBike", "objectToChangeColor": "CP2"}]}]})");
        // The scene data names no clip, so each source gets one here, before any test asks whether
        // it is playing.
        for (const char* name : {"CP1", "CP2"}) object(name).getComponent<AudioSource>()->setClipData(tone());
        stepFrames(1);
    }
    // Usable only once loadCourse() has run, because the component is dereferenced without a
    // check.
    Checkpoint& checkpoint(const char* name) { return *object(name).getComponent<Checkpoint>(); }
    // Kept as a member because the engine's contentDir points at its root, and scenes and
    // templates are loaded from there after SetUp() has returned.
    test::TempContent content;
};

TEST_F(CheckpointTest, ReachingTheSameCheckpointTwiceDoesNotReplayItsSound) {
    loadCourse();
    auto* sound = object("CP1").getComponent<AudioSource>();
    EXPECT_TRUE(checkpoint("CP1").reach());
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_EQ(object("CP1").getComponent<MeshRenderer>()->color(), Color(0, 1, 0, 1));
    EXPECT_EQ(Checkpoint::lastPoint(*engine), &checkpoint("CP1"));
    // Stopping the first sound is what makes the repeat visible. Otherwise isPlaying() could still
    // be true from the first reach() and would say nothing about the second.
    sound->Stop();
    EXPECT_FALSE(checkpoint("CP1").reach());
    EXPECT_FALSE(sound->isPlaying());

    EXPECT_TRUE(checkpoint("CP2").reach());
    EXPECT_EQ(Checkpoint::lastPoint(*engine), &checkpoint("CP2"));
    // A repeat is judged against the last point and not against a list of visited ones: CP1 is
    // refused right after itself but accepted again once CP2 has come between.
    EXPECT_TRUE(checkpoint("CP1").reach()) << "going back makes the earlier one the last again";
}

TEST_F(CheckpointTest, OnlyAColliderWithTheCheckedTagReachesIt) {
    loadCourse();
    SceneObject& stone = body("Stone", "Untagged", Vec3(10, 2, 0));
    // The course has no colliders of its own, which is why the other tests call reach() directly.
    // Here the trigger volume is added around CP1, where the stone already stands.
    object("CP1").addComponent<BoxCollider>()->size = Vec3(4);
    object("CP1").getComponent<BoxCollider>()->setIsTrigger(true);
    stepFrames(2);
    EXPECT_EQ(Checkpoint::lastPoint(*engine), nullptr);
    // The stone goes before the rider is placed on the same spot, so that the tag is the
    // difference between the two halves and the bodies do not push each other out of the volume.
    engine->destroyImmediate(stone);
    body("Rider", "Player", Vec3(10, 2, 0));
    stepFrames(2);
    EXPECT_EQ(Checkpoint::lastPoint(*engine), &checkpoint("CP1"));
}

TEST_F(CheckpointTest, ResetCreatesAFreshMotorcycleAtTheLastCheckpointWithNoRotation) {
    loadCourse();
    EXPECT_EQ(Checkpoint::Reset(*engine), nullptr) << "no checkpoint reached yet";
    EXPECT_EQ(engine->find("AdventureBike"), nullptr);
    checkpoint("CP1").reach();
    SceneObject* bike = Checkpoint::Reset(*engine);
    ASSERT_NE(bike, nullptr);
    EXPECT_EQ(bike->transform().position(), Vec3(10, 2, 0));
    // A quaternion and its negation describe the same rotation, hence the absolute value. No
    // rotation gives 1; had CP1's 90-degree turn been copied, the result would be cos 45°, about
    // 0.707.
    EXPECT_NEAR(std::abs(glm::dot(bike->transform().rotation(), Quat(1, 0, 0, 0))), 1.0f, 1e-5f)
        << "the checkpoint's own turn is not taken";
}

TEST_F(CheckpointTest, ASceneLoadedAfterwardsStartsWithoutTheOldCourse) {
    loadCourse();
    checkpoint("CP2").reach();
    // Without this precondition the later check for an empty template would also pass if none had
    // ever been stored.
    ASSERT_FALSE(Checkpoint::moto(*engine).empty());
    loadScene(R"({"objects": [{"name": "Menu"}]})");
    stepFrames(1);
    EXPECT_EQ(Checkpoint::lastPoint(*engine), nullptr);
    EXPECT_TRUE(Checkpoint::moto(*engine).empty()) << "the old course's motorcycle template is forgotten";
    EXPECT_EQ(Checkpoint::Reset(*engine), nullptr);

    loadCourse();
    EXPECT_EQ(Checkpoint::lastPoint(*engine), nullptr) << "a reloaded course starts unreached";
    EXPECT_EQ(Checkpoint::Reset(*engine), nullptr);
}

// --- the rider's body

class FakeAdventureBike : public Component, public AdventureBike {
public:
    bool crashed() const override { return down; }
    void crash() override { down = true; }
    void stopControl() override { controllable = false; }
    // Public so that a test can preset them: the table below sets down to true to stand for a
    // rider who crashed earlier. The overrides change each flag in one direction, so a fresh bike
    // is needed to start over.
    bool down = false, controllable = true;
};

class BodyTriggerTest : public test::TriggerFixture {
protected:
    // Builds the rider as a child of the motorcycle, with the trigger on the rider and the rigid
    // body on the parent. A frame runs before the clips are set, since the trigger's three sound
    // players are dereferenced unchecked and must exist by then.
    void build() {
        SceneObject& cameraObject = engine->createObject("Camera");
        camera = cameraObject.addComponent<SmoothFollow>();
        SceneObject& motorcycle = body("AdventureBike", "Player", Vec3(0, 1, 0));
        bike = motorcycle.addComponent<FakeAdventureBike>();
        rider = &engine->createObject("Rider", &motorcycle);
        rider->transform().setLocalPosition(Vec3(0, 1.2f, 0));
        rider->addComponent<BoxCollider>()->size = Vec3(0.5f);
        trigger = rider->addComponent<BodyTrigger>();
        stepFrames(1);
        for (const auto& player : {trigger->bonesCrackSC, trigger->hitSC, trigger->oohCrowdSC}) player->setClipData(tone());
    }
    // The object gets a tag but no collider, so it cannot cause a contact itself; tests hand it
    // straight to touched().
    SceneObject& course(const std::string& tag) {
        SceneObject& o = engine->createObject("Course " + tag);
        o.setTag(tag);
        return o;
    }
    int soundsPlaying() const {
        // Each isPlaying() adds 0 or 1, so the result runs from 0 to 3.
        int n = 0;
        for (const auto& player : {trigger->bonesCrackSC, trigger->hitSC, trigger->oohCrowdSC}) n += player->isPlaying();
        return n;
    }
    SmoothFollow* camera = nullptr;
    FakeAdventureBike* bike = nullptr;
    SceneObject* rider = nullptr;
    BodyTrigger* trigger = nullptr;
};

TEST_F(BodyTriggerTest, WhatTheRiderTouches) {
    // The field crashes is the state of the bike afterwards, not whether this touch caused it. The
    // rows with alreadyDown therefore expect true together with 0 sounds: the rider is still down,
    // but nothing was triggered anew.
    struct Case {
        const char* name;
        const char* tag;
        bool alreadyDown;
        bool crashes, finishes;
        int sounds;
    };
    const Case cases[] = {
        {"the ground", "Street", false, true, false, 3},
        {"a checkpoint", "Checkpoint", false, false, false, 0},
        {"a camera-turn volume", "cameraRotate", false, false, false, 0},
        {"the finish", "FinishNew", false, false, true, 0},
        {"the finish after a crash", "FinishNew", true, true, false, 0},
        {"the ground again after a crash", "Street", true, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build();
        bike->down = c.alreadyDown;
        trigger->touched(course(c.tag));
        EXPECT_EQ(bike->down, c.crashes);
        EXPECT_EQ(BodyTrigger::finish(*engine), c.finishes);
        EXPECT_EQ(bike->controllable, !c.finishes);
        // Both camera values are joined into one condition. A finishing row needs distance 7 and
        // rotation 60 together, while the other rows require that the pair is not present.
        EXPECT_EQ(camera->distance == 7 && camera->camera_rotaion == 60, c.finishes) << "the finish view";
        EXPECT_EQ(soundsPlaying(), c.sounds);
        // Empties the world before the next build(). The finish flag has to go with it, because
        // the row after the successful finish expects finish() to be false.
        loadScene(R"({"objects": []})");
    }
}

TEST_F(BodyTriggerTest, CameraTurnVolumesTurnTheFollowCamera) {
    build();
    SceneObject& right = course("cameraRotate");
    right.addComponent<cameraRotateRightLeft>()->right = true;
    trigger->touched(right);
    EXPECT_TRUE(camera->rotateRight);
    // Same tag, but without the component that holds the direction. This must end in a log message
    // and leave the bike upright.
    SceneObject& bare = course("cameraRotate");
    trigger->touched(bare);
    EXPECT_TRUE(log->contains("Nothing is to rotate"));
    EXPECT_FALSE(bike->down);
}

TEST_F(BodyTriggerTest, TheRidersCollisionWithTheCourseIsACrash) {
    build();
    box("Rock", "Untagged", Vec3(0, 3, 4), Vec3(2), false);  // above the bike, level with the rider
    // The velocity goes to the motorcycle because the rider has a collider but no rigid body of
    // its own. The rider's centre is at height 1 + 1.2 = 2.2, and at 6 units a second the rock 4
    // units ahead is met within the second.
    rider->parent()->getComponent<RigidBody>()->setVelocity(Vec3(0, 0, 6));
    stepSeconds(1);
    EXPECT_TRUE(bike->down);
    EXPECT_EQ(soundsPlaying(), 3);
    EXPECT_FALSE(BodyTrigger::finish(*engine));
}

}  // namespace
}  // namespace ks
