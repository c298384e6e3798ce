#pragma once
// PhysicsRaceVehicle: what the two adapters over a physics controller (the motorcycle's and the
// quad bike's) have in common: the strength a template starts with, building the reference
// vehicle's parts when a template names only the adapter, the finish's velocity cut and the
// freeze of a retired racer. Each adapter turns the race's strength units into its own
// controller's.
#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "game/race/race_vehicle.h"

namespace ks {

class PhysicsRaceVehicle : public Component, public RaceVehicle {
public:
    // --- the strength a template starts with, race units (0: keep the controller's own)
    float startEnginePower = 0;
    float startShiftPower = 0;
    float startForwardSpeedLimit = 0;  // km/h
    float startBrakePower = 0;

    // Builds the physics parts when the object has no controller yet, then applies the start strength.
    void onCreate() override;
    // Freezes the vehicle where it stands (its body kinematic, its solid colliders off).
    void freeze() override;

protected:
    // True when the object already carries the adapter's controller.
    virtual bool hasController() const = 0;
    // Adds the reference vehicle's body, wheels and controller to the object.
    virtual void addReferenceParts() = 0;
    // Cuts the body's velocity to a quarter, so the result view starts from a slow roll.
    void slowBodyForResult();
};

// Registers the start-strength fields under the names templates use.
template <class T>
void describeStartStrength(TypeBuilder<T>& type) {
    type.field("enginePower", &PhysicsRaceVehicle::startEnginePower)
        .field("shiftPower", &PhysicsRaceVehicle::startShiftPower)
        .field("forwardSpeedLimit", &PhysicsRaceVehicle::startForwardSpeedLimit)
        .field("brakePower", &PhysicsRaceVehicle::startBrakePower);
}

}  // namespace ks
