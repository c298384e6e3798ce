/*
 * Sells engine, brake and tyre levels for the vehicle on show, with the settings store holding
 * coins, ownership and levels. refreshPrices copies the next-level prices into three fields; open
 * or claim then selects a part and words the question from them, and buy charges the selected
 * field. It must therefore run for a vehicle before its confirmation opens, or the question and
 * the charge would use another vehicle's price. All three actions go through canRaise, so a
 * confirmation gone stale is checked again at payment.
 */
#include "game/menus/garage/part_upgrade_shop.h"

#include "engine/core/store/settings_store.h"
#include "game/foundation/settings_keys.h"
#include "game/menus/garage/garage_roster.h"

namespace ks {

namespace {

// Returns a pointer into the list, so it holds only until that vector is reassigned. An index
// outside the list gives null, which lets the callers skip a vehicle that has no record.
template <typename Record>
const Record* recordAt(const std::vector<Record>& list, int vehicle) {
    return vehicle >= 0 && static_cast<size_t>(vehicle) < list.size() ? &list[static_cast<size_t>(vehicle)] : nullptr;
}

// Turns the stored selection back into a part. The idle value -1 gives nullopt, so a "yes" with no
// open confirmation stops here, before the cast.
std::optional<UpgradePart> selectedPart(int selection) {
    if (selection < 0 || selection > 2) return std::nullopt;
    return static_cast<UpgradePart>(selection);
}

const char* partName(UpgradePart part) {
    switch (part) {
        case UpgradePart::Engine: return "Engine";
        case UpgradePart::Brakes: return "brakes";
        case UpgradePart::Tyres: return "Tyres";
    }
    return "";
}

}  // namespace

// Levels are keyed by kind, vehicle and part but not by roster, so both rosters share a vehicle's
// upgrades. A value outside the enum ends at the empty key.
std::string partLevelKey(bool quadBike, int vehicle, UpgradePart part) {
    switch (part) {
        case UpgradePart::Engine: return quadBike ? keys::EngineATV(vehicle) : keys::Engine(vehicle);
        case UpgradePart::Brakes: return quadBike ? keys::BrakeATV(vehicle) : keys::Brake(vehicle);
        case UpgradePart::Tyres: return quadBike ? keys::TyreATV(vehicle) : keys::Tyre(vehicle);
    }
    return {};
}

int PartUpgradeShop::level(const SettingsStore& store, int vehicle, UpgradePart part) {
    return store.getInt(partLevelKey(quadBikeShown(store), vehicle, part));
}

// Hides the different field names of the two record types behind one pair of pointers. Both
// pointers are null when the vehicle has no record, so callers test them before reading.
PartUpgradeShop::PartRecord PartUpgradeShop::record(const SettingsStore& store, int vehicle, UpgradePart part) const {
    if (quadBikeShown(store)) {
        const auto& list = part == UpgradePart::Engine ? engine_UpgradeATV
                           : part == UpgradePart::Brakes ? brake_upgradeATV : tyres_upgardeATV;
        const ATVQuadBikeUpgrade* found = recordAt(list, vehicle);
        return found ? PartRecord{&found->upgrade_pricesATV, &found->upgrade_percentATV} : PartRecord{};
    }
    const auto& list = part == UpgradePart::Engine ? engine_upgarde : part == UpgradePart::Brakes ? brake_upgrade : tyres_upgarde;
    const BikeUpgrade* found = recordAt(list, vehicle);
    return found ? PartRecord{&found->upgrade_prices, &found->upgrade_percent} : PartRecord{};
}

const std::vector<int>* PartUpgradeShop::prices(const SettingsStore& store, int vehicle, UpgradePart part) const {
    return record(store, vehicle, part).prices;
}

const std::vector<float>* PartUpgradeShop::ratings(const SettingsStore& store, int vehicle, UpgradePart part) const {
    return record(store, vehicle, part).ratings;
}

// Hands out a reference so that refreshPrices and buy work on the same field: what the question
// quotes is what gets charged.
int& PartUpgradeShop::priceField(UpgradePart part) {
    return part == UpgradePart::Engine ? engine : part == UpgradePart::Brakes ? brake : tyre;
}

void PartUpgradeShop::refreshPrices(const SettingsStore& store, int vehicle) {
    for (UpgradePart part : {UpgradePart::Engine, UpgradePart::Brakes, UpgradePart::Tyres}) {
        const std::vector<int>* list = prices(store, vehicle, part);
        if (!list) continue;
        // At level 1 this takes entry 2 of the list. Without a next entry the field keeps its old
        // value.
        if (const auto price = nextLevelPrice(*list, level(store, vehicle, part))) priceField(part) = *price;
    }
}

bool PartUpgradeShop::canRaise(const SettingsStore& store, int vehicle, UpgradePart part) const {
    const GarageRoster roster = vehicleRoster(store);
    if (roster == GarageRoster::None || vehicle < 0) return false;
    if (store.getInt(ownershipKey(roster, quadBikeShown(store), vehicle)) != 1) return false;
    const int current = level(store, vehicle, part);
    // Levels 0 to 2 can be raised. Level 3 is the top, and a negative stored level is refused as
    // well.
    return current >= 0 && current < kTopUpgradeLevel;
}

bool PartUpgradeShop::open(const SettingsStore& store, int vehicle, UpgradePart part) {
    if (!canRaise(store, vehicle, part)) return false;
    current_selection = static_cast<int>(part);
    upgrade_text = std::string("would you like to upgrade the ") + partName(part) + " for " +
                   std::to_string(priceField(part)) + "?";
    return true;
}

bool PartUpgradeShop::claim(const SettingsStore& store, int vehicle) {
    if (!canRaise(store, vehicle, UpgradePart::Engine)) return false;
    current_selection = static_cast<int>(UpgradePart::Engine);
    upgrade_text = "would you like to upgrade the Engine for Free?";
    // buy reads its price from this field, so 0 makes the level free through the ordinary payment
    // path. The refresh at the end of buy puts the listed price back when the list has a next
    // entry.
    engine = 0;
    return true;
}

UpgradeOutcome PartUpgradeShop::buy(SettingsStore& store, int vehicle) {
    const auto part = selectedPart(current_selection);
    const std::string kind = store.getString(keys::vehicleSelection);
    UpgradeOutcome outcome = UpgradeOutcome::Nothing;
    // The kind is checked before paying: coins taken for a kind with no level key would vanish.
    if (part && (kind == vehicle_kind::Bike || kind == vehicle_kind::Atv) && canRaise(store, vehicle, *part)) {
        const int price = priceField(*part);
        const int balance = store.getInt(keys::GameRewardS);
        // A balance equal to the price is enough: 500 coins buy a 500-coin level and leave 0.
        if (balance >= price) {
            const std::string key = partLevelKey(kind == vehicle_kind::Atv, vehicle, *part);
            store.setInt(keys::GameRewardS, balance - price);
            store.setInt(key, store.getInt(key) + 1);
            // Payment and level land in one commit: a quit right after keeps both or neither.
            store.save();
            outcome = UpgradeOutcome::Raised;
        } else {
            outcome = UpgradeOutcome::NoMoney;
        }
    }
    // Runs after the level is stored, so the field moves on to the following level's price.
    refreshPrices(store, vehicle);
    current_selection = -1;
    return outcome;
}

}  // namespace ks
