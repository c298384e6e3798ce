#pragma once
// Which roster's ownership keys the garage reads and writes for the shown vehicles. The screen
// that shows ownership and the purchase that writes it both ask here, so a vehicle bought under
// one key is never shown as unowned under the other (and paid for twice).
#include <optional>
#include <string>

namespace ks {

class SettingsStore;

enum class GarageRoster { Simple, Super };

// Simple in classic racing or with exactly one of stunt, free ride or the race against one
// opponent chosen; super in super-heroes racing alone, and in the race against one opponent when
// its super roster was picked ("MultiPlayerChar" 1). Any other flag mix has no roster.
std::optional<GarageRoster> vehicleRoster(const SettingsStore& store);
// True when the stored vehicle kind is the quad bike.
bool quadBikeShown(const SettingsStore& store);
// The key that marks vehicle i of the kind owned in the roster.
std::string ownershipKey(GarageRoster roster, bool quadBike, int vehicle);

}  // namespace ks
