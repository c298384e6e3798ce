/*
 * Copies one value from each upgrade table to a vehicle, choosing it by that part's stored level.
 * The parts are independent: one without a usable entry is skipped and the others still apply.
 */
#include "game/race/vehicle_upgrade_tables.h"

#include "engine/core/registry.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/settings_keys.h"
#include "game/race/race_vehicle.h"

namespace ks {

KS_REGISTER_COMPONENT(VehicleUpgradeTables) {
    type.field("enginePower", &VehicleUpgradeTables::enginePower)
        .field("forwardSpeedLimit", &VehicleUpgradeTables::forwardSpeedLimit)
        .field("brakePower", &VehicleUpgradeTables::brakePower);
}

namespace {

// Returns a pointer into the table, or null for no entry, so a stored value of 0 still counts.
// Level 2 in a two-entry table gives null.
const float* entry(const std::vector<float>& table, int level) {
    return level >= 0 && level <= 3 && level < static_cast<int>(table.size()) ? &table[level] : nullptr;
}

}  // namespace

void applyMotorcycleUpgrades(RaceVehicle& vehicle, const VehicleUpgradeTables& tables, const SettingsStore& store,
                             int v) {
    if (const float* e = entry(tables.enginePower, store.getInt(keys::Engine(v)))) vehicle.setEnginePower(*e);
    // The tyre level raises or lowers the speed limit here, not grip.
    if (const float* t = entry(tables.forwardSpeedLimit, store.getInt(keys::Tyre(v)))) vehicle.setForwardSpeedLimit(*t);
    if (const float* b = entry(tables.brakePower, store.getInt(keys::Brake(v)))) vehicle.setBrakePower(*b);
}

}  // namespace ks
