/*
 * Turns stored progress counters into what a level grid shows. ensureCareerCounters has to run
 * first so that the counters exist and are not too small; the looks, open buttons and page jumps
 * are then derived from a counter without changing the store. The stunt counter is itself the
 * index of the current level while the others are one ahead of it, and levelLook and
 * openLevelCount allow for that.
 */
#include "game/menus/levels/level_rules.h"

#include <algorithm>

#include "engine/core/store/settings_store.h"
#include "game/foundation/settings_keys.h"

namespace ks {

namespace {

bool isAtv(const std::string& vehicleKind) { return vehicleKind == vehicle_kind::Atv; }

void createWhenMissing(SettingsStore& store, const char* key, int value) {
    // An existing value is left alone, so progress already made is kept.
    if (store.hasKey(key)) return;
    store.setInt(key, value);
    store.save();
}

void raiseTo(SettingsStore& store, const char* key, int smallest) {
    if (store.getInt(key) >= smallest) return;
    store.setInt(key, smallest);
    store.save();
}

}  // namespace

const char* careerCounterKey(LevelCareer career, const std::string& vehicleKind) {
    // A kind other than Atv gets the bike's keys.
    const bool atv = isAtv(vehicleKind);
    switch (career) {
        case LevelCareer::Classic: return atv ? keys::atvmode1Level : keys::mode1Level;
        case LevelCareer::Super: return atv ? keys::atv_Super_mode1Level : keys::Super_mode1Level;
        case LevelCareer::Stunt: return atv ? keys::ATVStuntLevel : keys::StuntLevel;
        case LevelCareer::Adventure: return keys::AdventureLevel;
        case LevelCareer::None: break;
    }
    return "";
}

void ensureCareerCounters(SettingsStore& store, const std::string& vehicleKind) {
    const char* classic = careerCounterKey(LevelCareer::Classic, vehicleKind);
    const char* super = careerCounterKey(LevelCareer::Super, vehicleKind);
    const char* stunt = careerCounterKey(LevelCareer::Stunt, vehicleKind);
    createWhenMissing(store, classic, 1);
    createWhenMissing(store, super, 1);
    for (const char* flag : {keys::FFFF, keys::ShineFirstStuntMode, keys::FirstPlay, keys::AdventureLevel})
        createWhenMissing(store, flag, 1);
    // Starts at 0 rather than 1 because this counter is an index: 0 makes level 0 current.
    createWhenMissing(store, stunt, 0);
    raiseTo(store, classic, 1);
    raiseTo(store, super, 1);
    raiseTo(store, stunt, 0);
    raiseTo(store, keys::AdventureLevel, 1);
}

int careerCounter(const SettingsStore& store, LevelCareer career, const std::string& vehicleKind) {
    if (career == LevelCareer::None) return 0;
    return store.getInt(careerCounterKey(career, vehicleKind));
}

int careerLevelCount(LevelCareer career) { return career == LevelCareer::Adventure ? 20 : 30; }

LevelLook levelLook(LevelCareer career, int level, int counter) {
    // The stunt counter names the current level; the others count the unlocked ones.
    const int current = career == LevelCareer::Stunt ? counter : counter - 1;
    if (level < current) return LevelLook::Completed;
    if (level == current) return LevelLook::Current;
    // With a classic counter of 5, current is 4, so 0 to 3 are completed, 5 is the video level and
    // 6 onward is locked.
    if (level == current + 1) return LevelLook::VideoUnlock;
    return LevelLook::Locked;
}

int openLevelCount(LevelCareer career, int counter) {
    if (career == LevelCareer::None) return 0;
    const int videoLevel = career == LevelCareer::Stunt ? counter + 1 : counter;
    // The + 1 turns an index into a count: classic 5 opens six buttons, 0 to 5, and classic 30
    // gives 31, cut to 30.
    return std::clamp(videoLevel + 1, 0, careerLevelCount(career));
}

int startPageJumps(LevelCareer career, int counter) {
    if (career == LevelCareer::Adventure || career == LevelCareer::None) return 0;
    // The larger threshold is tested first, since a counter of 25 also passes the test for 11.
    if (counter >= 21) return 2;
    if (counter >= 11) return 1;
    return 0;
}

}  // namespace ks
