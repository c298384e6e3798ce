/*
 * Sells stamina, health and skills levels for the rider on show, mirroring the vehicle part shop
 * but with separate levels for the simple and super rosters. refreshPrices fills the price fields,
 * open selects a skill and quotes its field, and buy charges that field and raises the level.
 * Prices must be refreshed for a rider before open, since open only reads the fields.
 */
#include "game/menus/garage/skill_upgrade_shop.h"

#include <algorithm>

#include "engine/core/store/settings_store.h"
#include "game/foundation/settings_keys.h"
#include "game/menus/garage/upgrade_records.h"

namespace ks {

namespace {

// Decides which roster's levels and ownership are read. A value other than 1 counts as the simple
// roster.
bool superShown(const SettingsStore& store) { return store.getInt(keys::SuperCharacter) == 1; }

const char* skillName(RiderSkill skill) {
    switch (skill) {
        case RiderSkill::Stamina: return "stamina";
        case RiderSkill::Health: return "health";
        case RiderSkill::Skills: return "skills";
    }
    return "";
}

}  // namespace

// The same rider index has its own level in each roster, so the roster is part of the key's
// choice.
std::string skillLevelKey(bool superRoster, int rider, RiderSkill skill) {
    switch (skill) {
        case RiderSkill::Stamina: return superRoster ? keys::StaminaSuperBiker(rider) : keys::StaminaSimpleBiker(rider);
        case RiderSkill::Health: return superRoster ? keys::HealthSuperBiker(rider) : keys::HealthSimpleBiker(rider);
        case RiderSkill::Skills: return superRoster ? keys::SkillsSuperBiker(rider) : keys::SkillsSimpleBiker(rider);
    }
    return {};
}

std::string riderOwnershipKey(const SettingsStore& store, int rider) {
    return superShown(store) ? keys::SuperHeros(rider) : keys::SimpleBiker(rider);
}

int SkillUpgradeShop::level(const SettingsStore& store, int rider, RiderSkill skill) {
    return store.getInt(skillLevelKey(superShown(store), rider, skill));
}

// The returned pointer refers into the shop's own list and is null for a rider outside it.
const characterUpgrade* SkillUpgradeShop::record(int rider, RiderSkill skill) const {
    const auto& list = skill == RiderSkill::Stamina ? stamina_Upgrade : skill == RiderSkill::Health ? health_Upgrade : skills_Upgrade;
    return rider >= 0 && static_cast<size_t>(rider) < list.size() ? &list[static_cast<size_t>(rider)] : nullptr;
}

int& SkillUpgradeShop::priceField(RiderSkill skill) {
    return skill == RiderSkill::Stamina ? stamina : skill == RiderSkill::Health ? health : skills;
}

// A rider without a record, or a list without a next entry, leaves that skill's price as it was.
// At level 0 the price comes from entry 1.
void SkillUpgradeShop::refreshPrices(const SettingsStore& store, int rider) {
    for (RiderSkill skill : {RiderSkill::Stamina, RiderSkill::Health, RiderSkill::Skills})
        if (const characterUpgrade* found = record(rider, skill))
            if (const auto price = nextLevelPrice(found->upgrade_prices, level(store, rider, skill)))
                priceField(skill) = *price;
}

bool SkillUpgradeShop::open(const SettingsStore& store, int rider, RiderSkill skill) {
    if (rider < 0 || store.getInt(riderOwnershipKey(store, rider)) != 1) return false;
    const int current = level(store, rider, skill);
    if (current < 0 || current >= kTopUpgradeLevel) return false;
    current_selection = static_cast<int>(skill);
    upgrade_TextCharacter = std::string("Would you like to upgrade the ") + skillName(skill) + " for " +
                            std::to_string(priceField(skill)) + "?";
    return true;
}

SkillOutcome SkillUpgradeShop::buy(SettingsStore& store, int rider) {
    SkillOutcome outcome = SkillOutcome::Nothing;
    const bool simple = store.getInt(keys::SimpleCharacter) == 1;
    const bool super = superShown(store);
    // With neither roster flag set the loop below would raise nothing, so the purchase is refused
    // before coins are taken.
    if (current_selection >= 0 && current_selection <= 2 && (simple || super)) {
        const auto skill = static_cast<RiderSkill>(current_selection);
        const int price = priceField(skill);
        const int balance = store.getInt(keys::GameRewardS);
        const int current = level(store, rider, skill);
        // Ownership and level are tested again here because the store may have changed since the
        // confirmation opened. Both tests look at the roster shown.
        if (store.getInt(riderOwnershipKey(store, rider)) != 1 || current >= kTopUpgradeLevel) {
            outcome = SkillOutcome::Nothing;
        } else if (balance < price) {
            outcome = SkillOutcome::NoMoney;
        } else {
            store.setInt(keys::GameRewardS, balance - price);
            // False stands for the simple roster and true for the super one. With both flags set,
            // one payment raises the skill in both.
            for (bool roster : {false, true}) {
                if (roster ? !super : !simple) continue;
                const std::string key = skillLevelKey(roster, rider, skill);
                // The limit matters for the roster not shown, whose level was not tested: with
                // levels 1 and 3 the purchase stores 2 and 3, not 4.
                store.setInt(key, std::min(kTopUpgradeLevel, store.getInt(key) + 1));
            }
            store.save();
            outcome = SkillOutcome::Raised;
        }
    }
    // Follows the raise so that the next question quotes the new level's successor.
    refreshPrices(store, rider);
    current_selection = -1;
    return outcome;
}

}  // namespace ks
