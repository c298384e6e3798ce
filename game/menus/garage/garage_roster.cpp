#include "game/menus/garage/garage_roster.h"

#include "engine/core/store/settings_store.h"
#include "game/foundation/settings_keys.h"

namespace ks {

std::optional<GarageRoster> vehicleRoster(const SettingsStore& store) {
    const bool stunt = store.getInt(keys::StuntMode) == 1;
    const bool freeRide = store.getInt(keys::FreeMode) == 1;
    const bool super = store.getInt(keys::SuperMode) == 1;
    const bool oneOpponent = store.getInt(keys::MultiplayerMode) == 1;
    const int others = int(stunt) + int(freeRide) + int(oneOpponent);
    if (super) return others == 0 ? std::optional(GarageRoster::Super) : std::nullopt;
    if (others > 1) return std::nullopt;
    if (oneOpponent && store.getInt(keys::MultiPlayerChar) == 1) return GarageRoster::Super;
    return GarageRoster::Simple;
}

bool quadBikeShown(const SettingsStore& store) { return store.getString(keys::vehicleSelection) == vehicle_kind::Atv; }

std::string ownershipKey(GarageRoster roster, bool quadBike, int vehicle) {
    if (roster == GarageRoster::Super)
        return quadBike ? keys::Super_unlockATVQuadBike(vehicle) : keys::Super_unlockBike(vehicle);
    return quadBike ? keys::unlockATVQuadBike(vehicle) : keys::unlockBike(vehicle);
}

}  // namespace ks
