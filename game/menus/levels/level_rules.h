#pragma once
// The rules every level grid shares: which counter a career keeps per vehicle kind, how a level
// button looks for a counter, how many buttons open and how far the page strip starts moved.
#include <string>

#include "game/foundation/game_mode.h"

namespace ks {

class SettingsStore;

// How one level button is drawn.
enum class LevelLook { Completed, Current, VideoUnlock, Locked };

// The counter key of a career for a vehicle kind ("Bike" or "Atv"); "" for LevelCareer::None.
// Adventure keeps one counter for both kinds.
const char* careerCounterKey(LevelCareer career, const std::string& vehicleKind);
// Creates the kind's counters and first-time flags that are missing and clamps the counters to
// their smallest meaningful value, saving after each change (what a level button does first).
void ensureCareerCounters(SettingsStore& store, const std::string& vehicleKind);
// The career's counter for the kind, after ensureCareerCounters; 0 for LevelCareer::None.
int careerCounter(const SettingsStore& store, LevelCareer career, const std::string& vehicleKind);

// The number of levels in the career's grid: 20 for adventure, 30 otherwise.
int careerLevelCount(LevelCareer career);
// The look of level `level` (from 0) for counter `counter`. Racing and adventure counters count
// unlocked levels (c-1 is current); the stunt counter is the current level's index.
LevelLook levelLook(LevelCareer career, int level, int counter);
// The number of buttons from level 0 that take presses: every completed level, the current one
// and the one a video unlocks, never more than the grid has.
int openLevelCount(LevelCareer career, int counter);
// How many pages the strip starts moved so the current level is on screen: counters 11-20 one
// page, 21 and above two; adventure has one page and never moves.
int startPageJumps(LevelCareer career, int counter);

}  // namespace ks
