/*
 * Turns the stored vehicle kind and roster into the settings key that records ownership.
 */
#include "game/menus/garage/garage_roster.h"

#include "engine/core/store/settings_store.h"
#include "game/foundation/settings_keys.h"

namespace ks {

bool quadBikeShown(const SettingsStore& store) { return store.getString(keys::vehicleSelection) == vehicle_kind::Atv; }

std::string ownershipKey(GarageRoster roster, bool quadBike, int vehicle) {
    // Super has its own pair of keys; any other roster value uses the plain pair below.
    if (roster == GarageRoster::Super)
        return quadBike ? keys::Super_unlockATVQuadBike(vehicle) : keys::Super_unlockBike(vehicle);
    return quadBike ? keys::unlockATVQuadBike(vehicle) : keys::unlockBike(vehicle);
}

}  // namespace ks
