/*
 * Checks on a real track that racers thrown out of the world are brought back to the road, and
 * that grass slows a motorcycle. race() opens a released race and takes the track and its ground
 * bounds from it; the tests then place a racer by hand, let the physics run for a few seconds and
 * measure position, tilt and speed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/rigid_body.h"
#include "game/race/off_world_return.h"
#include "game/race/race_vehicle.h"
#include "game/race/racers.h"
#include "game/race/track_builder.h"
#include "tests/game/racing_scene_fixture.h"

namespace ks::test {
namespace {

// A real race on the first circuit, released, with the racers riding.
class OffWorldTest : public RacingSceneFixture {
protected:
    // Each call opens a new race, so track and ground are fetched again and values from an earlier
    // call must not be kept.
    void race(const char* kind) {
        ASSERT_NO_FATAL_FAILURE(openReleasedRace(kind));
        track = currentRaceTrack();
        ASSERT_NE(track, nullptr);
        ground = OffWorldReturn::groundOf(*track);
        ASSERT_TRUE(ground.valid);
    }
    // Metres from a point to the road's centre line, and the road's height there.
    float offRoad(const Vec3& p) {
        // Measures to the nearest sample of the centre line and drops the height: an offset of (3,
        // -30, 4) gives 5 m. A racer deep under the road therefore looks close, and the height
        // needs a check of its own.
        const CentreLine& line = track->centreLine();
        const int nearest = line.nearest(p);
        const Vec3 centre = line.samples()[static_cast<size_t>(nearest)].position;
        return glm::length(Vec3(p.x - centre.x, 0, p.z - centre.z));
    }
    void throwAt(SceneObject& racer, const Vec3& position, const Vec3& velocity) {
        racer.transform().setPosition(position);
        // A racer without a rigid body is only moved, as it has no velocity to set.
        if (auto* body = racer.getComponent<RigidBody>()) body->setVelocity(velocity);
    }
    TrackBuilder* track = nullptr;
    GroundBounds ground;
};

TEST_F(OffWorldTest, ARacerThrownOffTheWorldIsBackOnTheRoadUprightWithinSeconds) {
    struct Case {
        const char* what;
        bool player;
        // Where the racer is thrown, from the ground's bounds.
        Vec3 (*where)(const GroundBounds&);
    };
    const Case cases[] = {
        {"the player past the ground's edge", true,
         [](const GroundBounds& b) { return Vec3(b.high.x + 40, b.high.y, (b.low.z + b.high.z) / 2); }},
        {"the player under the ground", true,
         [](const GroundBounds& b) { return Vec3((b.low.x + b.high.x) / 2, b.low.y - 30, (b.low.z + b.high.z) / 2); }},
        {"the player hanging high in the sky", true,
         [](const GroundBounds& b) { return Vec3((b.low.x + b.high.x) / 2, b.high.y + 400, (b.low.z + b.high.z) / 2); }},
        {"an opponent past the ground's edge", false,
         [](const GroundBounds& b) { return Vec3((b.low.x + b.high.x) / 2, b.high.y, b.low.z - 60); }},
    };
    // Two vehicle kinds and four throws make eight races, each opened anew so that no throw
    // affects the next.
    for (const char* kind : {vehicle_kind::Bike, vehicle_kind::Atv}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind) + ": " + c.what);
            ASSERT_NO_FATAL_FAILURE(race(kind));
            const std::vector<SceneObject*> racers = currentRacers();
            // The player is first in the list and an opponent last, so at least two racers are
            // needed for them to differ.
            ASSERT_GE(racers.size(), 2u);
            SceneObject& racer = c.player ? *racers.front() : *racers.back();
            // Thrown at 40 m/s, above the 30 m/s allowed at the end, so a return that kept the
            // speed would fail.
            throwAt(racer, c.where(ground), Vec3(40, 0, 0));
            stepSeconds(5);
            const Vec3 p = racer.transform().position();
            EXPECT_LT(offRoad(p), track->trackDescription().width) << "at " << p.x << ", " << p.y << ", " << p.z;
            // Covers the height that offRoad leaves out.
            EXPECT_FALSE(OffWorldReturn::offWorld(p, ground, 2, 15));
            const Vec3 up = racer.transform().rotation() * Vec3(0, 1, 0);
            // The racer's up axis may lean about 26 degrees at most, since the cosine of that
            // angle is 0.9.
            EXPECT_GT(up.y, 0.9f) << "upright";
            if (auto* body = racer.getComponent<RigidBody>()) {
                EXPECT_LT(glm::length(body->velocity()), 30.0f) << "the fall is not carried back onto the road";
            }
        }
    }
}

TEST_F(OffWorldTest, RidingOnTheGrassBesideTheRoadIsSlowerThanOnTheRoad) {
    ASSERT_NO_FATAL_FAILURE(race(vehicle_kind::Bike));
    SceneObject& player = *currentRacers().front();
    RaceVehicle* vehicle = findRaceVehicle(player);
    ASSERT_NE(vehicle, nullptr);
    // The same start twice: once on the road's centre line, once 40 m beside it on the grass.
    const CentreLineSample s = track->centreLine().at(track->centreLine().length() * 0.5f);
    // Up crossed with the tangent points right: for a road along +z it gives +x.
    const Vec3 right = glm::normalize(glm::cross(Vec3(0, 1, 0), s.tangent));
    // Both runs use the same motorcycle, so position, heading, velocity and spin are all reset. It
    // is set down 1.2 m above the given point, moving at 20 m/s along the road.
    const auto speedAfter = [&](const Vec3& from) {
        player.transform().setPositionAndRotation(from + Vec3(0, 1.2f, 0), lookRotation(s.tangent, Vec3(0, 1, 0)));
        if (auto* body = player.getComponent<RigidBody>()) {
            body->setVelocity(s.tangent * 20.0f);
            body->setAngularVelocity(Vec3(0));
        }
        // Full throttle without steering, so the surface is what differs between the two runs.
        vehicle->setInputs(1, 0, 0);
        stepSeconds(2);
        return std::abs(vehicle->forwardSpeed());
    };
    const float onRoad = speedAfter(s.position);
    const float onGrass = speedAfter(s.position + right * 40.0f);
    // Grass must cost at least 15 % of the speed: with 30 m/s on the road, the grass run has to
    // end below 25.5 m/s.
    EXPECT_LT(onGrass, onRoad * 0.85f) << "road " << onRoad << " m/s, grass " << onGrass << " m/s";
}

}  // namespace
}  // namespace ks::test
