#pragma once
// SkillUpgradeShop: the stamina, health and skills upgrades of the garage's shown rider: the
// next-level prices, the confirmation a skill button opens and the purchase its "yes" makes.
#include <string>
#include <vector>

#include "engine/core/registry.h"

namespace ks {

class SettingsStore;

// One skill's table for one rider: entry L of the prices is what reaching level L costs, entry
// L of the ratings is what the bar shows at level L.
struct characterUpgrade {
    std::vector<int> upgrade_prices;
    std::vector<float> upgrade_percent;
};

enum class RiderSkill { Stamina = 0, Health = 1, Skills = 2 };

enum class SkillOutcome { Raised, NoMoney, Nothing };

class SkillUpgradeShop {
public:
    std::vector<characterUpgrade> stamina_Upgrade, health_Upgrade, skills_Upgrade;

    // Next-level prices of the shown rider.
    int stamina = 0, health = 0, skills = 0;
    int current_selection = -1;
    std::string upgrade_TextCharacter;

    void refreshPrices(const SettingsStore& store, int rider);
    // Opens the confirmation when the rider is owned in the roster shown and the skill is below
    // the top level.
    bool open(const SettingsStore& store, int rider, RiderSkill skill);
    // Pays and raises the selected skill under every roster flag that is set (one commit);
    // the selection is cleared and the prices refreshed whatever happened.
    SkillOutcome buy(SettingsStore& store, int rider);

    // The stored level of the skill for the roster shown (super when "SuperCharacter" is 1).
    static int level(const SettingsStore& store, int rider, RiderSkill skill);
    const characterUpgrade* record(int rider, RiderSkill skill) const;

private:
    int& priceField(RiderSkill skill);
};

// The level key of a skill of rider j in one roster.
std::string skillLevelKey(bool superRoster, int rider, RiderSkill skill);
// The key that marks rider j owned in the roster shown ("SuperHeros" when "SuperCharacter" is 1,
// else "SimpleBiker").
std::string riderOwnershipKey(const SettingsStore& store, int rider);

}  // namespace ks

KS_RECORD(ks::characterUpgrade) {
    r.field("upgrade_prices", &ks::characterUpgrade::upgrade_prices)
        .field("upgrade_percent", &ks::characterUpgrade::upgrade_percent);
}
