#pragma once
// PartUpgradeShop: the engine, brake and tyre upgrades of the garage's shown vehicle: the
// next-level prices, the confirmation a part button opens (or the free engine level), and the
// purchase its "yes" makes. The garage screen owns one and draws what it reports.
#include <optional>
#include <string>
#include <vector>

#include "game/menus/garage/upgrade_records.h"

namespace ks {

class SettingsStore;

// The values of the confirmation's selection; any other value is "none".
enum class UpgradePart { Engine = 0, Brakes = 1, Tyres = 2 };

enum class UpgradeOutcome {
    Raised,   // paid and one level up (and saved)
    NoMoney,  // the balance is below the price: nothing stored
    Nothing,  // no part selected, not owned, at the top level or no roster: nothing paid
};

class PartUpgradeShop {
public:
    // One record per vehicle, in index order, for each part and kind.
    std::vector<BikeUpgrade> engine_upgarde, tyres_upgarde, brake_upgrade;
    std::vector<ATVQuadBikeUpgrade> engine_UpgradeATV, tyres_upgardeATV, brake_upgradeATV;

    // Next-level prices of the shown vehicle (what "yes" pays).
    int engine = 0, tyre = 0, brake = 0;
    // The part the open confirmation is about, -1 for none: a stray "yes" pays nothing.
    int current_selection = -1;
    // The open confirmation's question.
    std::string upgrade_text;

    // Refreshes the three prices of vehicle i; a part whose list has no next entry keeps its
    // price (its label keeps its text).
    void refreshPrices(const SettingsStore& store, int vehicle);
    // Opens the confirmation of a part of vehicle i when it is owned and below the top level;
    // returns whether it opened.
    bool open(const SettingsStore& store, int vehicle, UpgradePart part);
    // Opens the engine confirmation at price 0, under the same conditions as open().
    bool claim(const SettingsStore& store, int vehicle);
    // Pays the selected part's price and raises its level by one; the selection is cleared and
    // the prices refreshed whatever happened.
    UpgradeOutcome buy(SettingsStore& store, int vehicle);

    // The stored level of a part of vehicle i for the shown kind.
    static int level(const SettingsStore& store, int vehicle, UpgradePart part);
    // The part's upgrade record of vehicle i for the shown kind: its prices and ratings.
    const std::vector<int>* prices(const SettingsStore& store, int vehicle, UpgradePart part) const;
    const std::vector<float>* ratings(const SettingsStore& store, int vehicle, UpgradePart part) const;

private:
    struct PartRecord {
        const std::vector<int>* prices = nullptr;
        const std::vector<float>* ratings = nullptr;
    };
    PartRecord record(const SettingsStore& store, int vehicle, UpgradePart part) const;
    bool canRaise(const SettingsStore& store, int vehicle, UpgradePart part) const;
    int& priceField(UpgradePart part);
};

// The store key that holds a part's level of vehicle i of the kind.
std::string partLevelKey(bool quadBike, int vehicle, UpgradePart part);

}  // namespace ks
