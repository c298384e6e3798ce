/*
 * Hashes each tuning record by folding its fields, one by one, into a running seed. The mixing
 * depends on order, so reordering the fields changes the result.
 */
#include "game/vehicles/kit/kit_parameters.h"

namespace ks::kit {

size_t VehicleParameters::hash() const {
    size_t seed = 0;
    for (float value : {maxVelocityMPS, acceleration, horsepower, mass}) hashInto(seed, value);
    return seed;
}

size_t SteeringParameters::hash() const {
    size_t seed = std::hash<std::string>{}(name);
    for (float value : {mass, torque, velocity, damper, limit, driftFactorVal}) hashInto(seed, value);
    return seed;
}

size_t WheelParameters::hash() const {
    size_t seed = std::hash<std::string>{}(name);
    // The flags are folded in separately because a braced list in a range loop needs a single
    // element type.
    hashInto(seed, useMotor);
    hashInto(seed, useBrake);
    for (float value : {mass, deltaThickness, deltaRadius, physicMaterial}) hashInto(seed, value);
    return seed;
}

size_t AbsorberParameters::hash() const {
    size_t seed = std::hash<std::string>{}(name);
    for (float value : {torque, damper, limit, mass}) hashInto(seed, value);
    return seed;
}

}  // namespace ks::kit
