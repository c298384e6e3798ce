#pragma once
// The tuning records of the wheel-system kit: plain values compared field by field, hashed by
// value and printed as "[Parameters]", so a builder can tell when a vehicle's tuning changed.
#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/registry.h"

namespace ks::kit {

// Combines the hash of one more value into a running hash.
template <class V>
void hashInto(size_t& seed, const V& value) {
    seed ^= std::hash<V>{}(value) + 0x9e3779b9 + (seed << 6) + (seed >> 2);
}

struct VehicleParameters {
    float maxVelocityMPS = 20;
    float acceleration = 8;
    float horsepower = 40;
    float mass = 150;
    bool operator==(const VehicleParameters&) const = default;
    std::string toString() const { return "[Parameters]"; }
    size_t hash() const;
};

struct SteeringParameters {
    std::string name;
    float mass = 10;
    float torque = 4000;
    float velocity = 120;  // degrees per second at full input
    float damper = 200;
    float limit = 30;      // degrees either way
    float driftFactorVal = 1;
    bool operator==(const SteeringParameters&) const = default;
    std::string toString() const { return "[Parameters]"; }
    size_t hash() const;
};

struct WheelParameters {
    std::string name;
    bool useMotor = false;
    bool useBrake = true;
    float mass = 12;
    float deltaThickness = 0;
    float deltaRadius = 0;
    float physicMaterial = 1.2f;  // tyre friction
    bool operator==(const WheelParameters&) const = default;
    std::string toString() const { return "[Parameters]"; }
    size_t hash() const;
};

struct AbsorberParameters {
    std::string name;
    float torque = 6000;  // spring strength of the arm's hinge, N·m per radian
    float damper = 300;
    float limit = 25;     // degrees either way
    float mass = 8;
    bool operator==(const AbsorberParameters&) const = default;
    std::string toString() const { return "[Parameters]"; }
    size_t hash() const;
};

}  // namespace ks::kit

KS_RECORD(ks::kit::VehicleParameters) {
    r.field("maxVelocityMPS", &ks::kit::VehicleParameters::maxVelocityMPS)
        .field("acceleration", &ks::kit::VehicleParameters::acceleration)
        .field("horsepower", &ks::kit::VehicleParameters::horsepower)
        .field("mass", &ks::kit::VehicleParameters::mass);
}
KS_RECORD(ks::kit::SteeringParameters) {
    r.field("name", &ks::kit::SteeringParameters::name)
        .field("mass", &ks::kit::SteeringParameters::mass)
        .field("torque", &ks::kit::SteeringParameters::torque)
        .field("velocity", &ks::kit::SteeringParameters::velocity)
        .field("damper", &ks::kit::SteeringParameters::damper)
        .field("limit", &ks::kit::SteeringParameters::limit)
        .field("driftFactorVal", &ks::kit::SteeringParameters::driftFactorVal);
}
KS_RECORD(ks::kit::WheelParameters) {
    r.field("name", &ks::kit::WheelParameters::name)
        .field("useMotor", &ks::kit::WheelParameters::useMotor)
        .field("useBrake", &ks::kit::WheelParameters::useBrake)
        .field("mass", &ks::kit::WheelParameters::mass)
        .field("deltaThickness", &ks::kit::WheelParameters::deltaThickness)
        .field("deltaRadius", &ks::kit::WheelParameters::deltaRadius)
        .field("physicMaterial", &ks::kit::WheelParameters::physicMaterial);
}
KS_RECORD(ks::kit::AbsorberParameters) {
    r.field("name", &ks::kit::AbsorberParameters::name)
        .field("torque", &ks::kit::AbsorberParameters::torque)
        .field("damper", &ks::kit::AbsorberParameters::damper)
        .field("limit", &ks::kit::AbsorberParameters::limit)
        .field("mass", &ks::kit::AbsorberParameters::mass);
}
