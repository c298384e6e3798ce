#include <gtest/gtest.h>

#include "game/race/race_trigger_sensor.h"
#include "game/race/race_volume.h"
#include "game/race/track_builder.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

// Counts what a racer's sensor reports.
class VolumeCounter : public Component, public RaceVolumeListener {
public:
    void volumeEntered(SceneObject& volume) override { ++entered, last = volume.name(); }
    void volumeExited(SceneObject&) override { ++exited; }
    int entered = 0, exited = 0;
    std::string last;
};

TEST_F(EngineFixture, ASensorReportsEachVolumeOnceOnEntryAndOnceOnExit) {
    SceneObject& gate = engine->createObject("Gate");
    gate.transform().setPosition(Vec3(0, 0, 10));
    gate.addComponent<RaceVolume>()->halfExtents = Vec3(5, 3, 1);
    SceneObject& racer = engine->createObject("Racer");
    auto* counter = racer.addComponent<VolumeCounter>();
    racer.addComponent<RaceTriggerSensor>();
    for (int step = 0; step <= 40; ++step) {
        racer.transform().setPosition(Vec3(0, 0, 0.5f * static_cast<float>(step)));
        stepFrames(1);
    }
    EXPECT_EQ(counter->entered, 1);
    EXPECT_EQ(counter->exited, 1);
    EXPECT_EQ(counter->last, "Gate");
    racer.transform().setPosition(Vec3(0, 0, 10));
    stepFrames(1);
    gate.setActive(false);  // a volume switched off while the racer is inside reports the exit
    stepFrames(1);
    EXPECT_EQ(counter->entered, 2);
    EXPECT_EQ(counter->exited, 2);
}

TEST_F(EngineFixture, AFastRacerIsSeenInAThinVolumeAndAJumpSeesNothingOnTheWay) {
    // A checkpoint a quarter of a metre deep, a racer covering 1.5 m a step (324 km/h): its path
    // crosses the volume between two steps, and that counts once. A racer put back on the track
    // jumps, and the volumes on the straight line of the jump are not entered.
    for (const VolumeShape shape : {VolumeShape::Box, VolumeShape::Cylinder}) {
        recreate(testConfig());
        SceneObject& gate = engine->createObject("Gate");
        gate.transform().setPosition(Vec3(0, 0, 10.2f));
        auto* volume = gate.addComponent<RaceVolume>();
        volume->shape = shape;
        volume->halfExtents = Vec3(5, 3, 0.125f);
        volume->radius = 0.125f;
        SceneObject& racer = engine->createObject("Racer");
        auto* counter = racer.addComponent<VolumeCounter>();
        racer.addComponent<RaceTriggerSensor>();
        for (int step = 0; step <= 14; ++step) {
            racer.transform().setPosition(Vec3(0, 0, 1.5f * static_cast<float>(step)));
            stepFrames(1);
        }
        EXPECT_EQ(counter->entered, 1);
        EXPECT_EQ(counter->exited, 1);
        racer.transform().setPosition(Vec3(0, 0, -20));
        stepFrames(1);
        EXPECT_EQ(counter->entered, 1) << "the jump back crossed the gate";
    }
}

TEST_F(EngineFixture, TheFinishCylinderIgnoresTheArmingTurns) {
    SceneObject& finish = engine->createObject("Finish");
    auto* volume = finish.addComponent<RaceVolume>();
    volume->shape = VolumeShape::Cylinder;
    volume->radius = 9;
    const Vec3 probes[] = {{8.5f, 0, 0}, {0, 0, 8.5f}, {-6, 0, 6}, {0, 0, 9.5f}};
    std::vector<bool> before;
    for (const Vec3& p : probes) before.push_back(volume->contains(p));
    for (float heading : {0.0f, 180.0f, -225.0f}) {
        finish.transform().setEulerAngles(Vec3(0, heading, 0));
        for (size_t k = 0; k < 4; ++k) EXPECT_EQ(volume->contains(probes[k]), before[k]) << heading;
    }
    EXPECT_FALSE(before[3]);
}

TEST_F(EngineFixture, ABrokenTrackDescriptionIsRefusedWithAReason) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"points": [[0,0,0],[1,0,0],[1,0,1]]})", "at least four control points"},
        {R"({"width": "wide", "points": []})", "'width' must be a number"},
        {R"({"width": 500, "points": [[0,0,0],[100,0,0],[100,0,100],[0,0,100]]})", "'width' must be 2..100"},
        {R"({"points": [[0,0,0],[100,0,0],[100,0,"x"],[0,0,100]]})", "point 2 must be"},
        {R"({"checkpoints": 1, "points": [[0,0,0],[100,0,0],[100,0,100],[0,0,100]]})", "'checkpoints' must be"},
    };
    for (const auto& [text, reason] : cases) {
        TrackDescription d;
        std::string error;
        EXPECT_FALSE(parseTrackDescription(nlohmann::json::parse(text), d, error)) << text;
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
    SceneObject& track = engine->createObject("Track");
    auto* builder = track.addComponent<TrackBuilder>();
    builder->description.name = "tracks/none.json";
    EXPECT_FALSE(builder->build());
    EXPECT_TRUE(log->contains("track description 'tracks/none.json' not found"));
}

TEST_F(EngineFixture, ABuiltTrackHasItsPartsInDrivingOrder) {
    TrackDescription d;
    std::string error;
    ASSERT_TRUE(parseTrackDescription(nlohmann::json::parse(
        R"({"width": 10, "checkpoints": 8, "spawnSlots": 5,
            "points": [[0,0,0],[300,0,0],[300,0,300],[0,0,300]]})"), d, error)) << error;
    SceneObject& track = engine->createObject("Track");
    auto* builder = track.addComponent<TrackBuilder>();
    ASSERT_TRUE(builder->build(d));
    const CentreLine& line = builder->centreLine();
    SceneObject* waypoints = builder->waypointContainer();
    // The description's count is the least; the rounded corners need more.
    ASSERT_GT(waypoints->childCount(), 8u);
    float previous = -1;
    for (size_t k = 0; k < waypoints->childCount(); ++k) {
        SceneObject& checkpoint = waypoints->child(k);
        const int nearest = line.nearest(checkpoint.transform().position());
        const float along = line.distanceAlong(checkpoint.transform().position(), nearest);
        EXPECT_GT(along, previous) << "checkpoint " << k << " is further along the lap";
        previous = along;
        EXPECT_GT(glm::dot(checkpoint.transform().forward(), line.samples()[nearest].tangent), 0.95f)
            << "its forward axis runs along the road";
        EXPECT_GE(checkpoint.getComponent<RaceVolume>()->halfExtents.x * 2, d.width) << "it spans the road";
        // Riding straight at the next checkpoint stays on the road.
        const Vec3 from = checkpoint.transform().position();
        const Vec3 to = waypoints->child((k + 1) % waypoints->childCount()).transform().position();
        for (float t = 0; t <= 1; t += 0.05f) {
            const Vec3 p = glm::mix(from, to, t);
            const CentreLineSample s = line.at(line.distanceAlong(p, line.nearest(p)));
            EXPECT_LT(glm::length(Vec3(p.x - s.position.x, 0, p.z - s.position.z)), d.width * 0.5f)
                << "between checkpoints " << k << " and " << k + 1;
        }
    }
    const Vec3 front = builder->spawnPoints()->child(0).transform().position();
    const Vec3 first = waypoints->child(0).transform().position();
    EXPECT_GT(line.distanceAlong(first, line.nearest(first)), line.distanceAlong(front, line.nearest(front)))
        << "the first checkpoint lies past the front of the grid";
    EXPECT_EQ(builder->spawnPoints()->childCount(), 5u);
    EXPECT_TRUE(builder->finish()->compareTag("Untagged"));
    EXPECT_EQ(builder->roadMesh()->indices.size(), line.samples().size() * 6 * TrackBuilder::kRoadStrips);
    EXPECT_GT(builder->resetPoints()->childCount(), 0u);
}

}  // namespace
}  // namespace ks::test
