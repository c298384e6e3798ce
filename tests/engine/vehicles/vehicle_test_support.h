#pragma once
// Helpers for the vehicle suites: the test track, the reference vehicles and a cruise control
// that holds a speed with the throttle (the way an AI driver would).
#include <algorithm>

#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/test_track.h"
#include "engine/vehicles/car_controller.h"
#include "engine/vehicles/motorcycle_controller.h"
#include "engine/vehicles/vehicle_builder.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {

class VehicleFixture : public EngineFixture {
protected:
    void SetUp() override { track = TestTrack::build(*engine); }
    // Runs physics steps (one frame of one fixed step each).
    void steps(int n) { stepFrames(n, engine->time().fixedStep()); }
    // Steps while holding a speed with the throttle.
    void cruise(MotorcycleController& bike, float kmh, int n) {
        for (int i = 0; i < n; ++i) {
            bike.throttle = std::clamp((kmh - bike.forwardSpeedKmh()) * 0.15f, -1.0f, 1.0f);
            steps(1);
        }
    }
    TestTrack track;
};

}  // namespace ks::test
