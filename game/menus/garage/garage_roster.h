#pragma once
// Which roster's ownership keys the garage reads and writes for the shown vehicles. The screen
// that shows ownership and the purchase that writes it both ask here, so a vehicle bought under
// one key is never shown as unowned under the other (and paid for twice).
#include <string>

#include "game/foundation/game_mode.h"

namespace ks {

class SettingsStore;

// The roster of the shown vehicles (decoded with the other mode flags).
inline GarageRoster vehicleRoster(const SettingsStore& store) { return decodeGarageRoster(store); }
// True when the stored vehicle kind is the quad bike.
bool quadBikeShown(const SettingsStore& store);
// The key that marks vehicle i of the kind owned in the roster (Simple or Super).
std::string ownershipKey(GarageRoster roster, bool quadBike, int vehicle);

}  // namespace ks
