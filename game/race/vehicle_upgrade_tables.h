#pragma once
// VehicleUpgradeTables: a motorcycle template's three upgrade tables, indexed by upgrade level
// 0..3: engine power, forward speed limit (km/h) and brake power.
#include <vector>

#include "engine/core/component.h"

namespace ks {

class RaceVehicle;
class SettingsStore;

class VehicleUpgradeTables : public Component {
public:
    std::vector<float> enginePower;
    std::vector<float> forwardSpeedLimit;
    std::vector<float> brakePower;
};

// Applies the stored upgrade levels "Engine"/"Tyre"/"Brake" + `vehicleIndex` to the vehicle: a
// level 0..3 selects that table entry; any other level (or a missing entry) leaves the
// template's value.
void applyMotorcycleUpgrades(RaceVehicle& vehicle, const VehicleUpgradeTables& tables, const SettingsStore& store,
                             int vehicleIndex);

}  // namespace ks
