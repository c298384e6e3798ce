#pragma once
// The race's fixed rules as plain functions: the outcome at the last lap, the prize by place and
// its announcement, the super career's opponent-group draw and the opponents' strength draws.
#include <optional>
#include <string>

namespace ks {

class Random;

enum class RaceOutcome { Won, Lost };

// The outcome when the player completes the last lap: `finishedBefore` opponents are already
// home (the player's place is that plus one), `livePlace` is the live ranking of `racers`.
// One opponent home or none always wins; with two or more the race is lost only when the live
// place is last, or when every opponent is home. A live place beyond the field (inconsistent
// counts) is taken as last, so every case has an outcome.
RaceOutcome lapOutcome(int finishedBefore, int livePlace, int racers);

struct PrizeRange {
    int low;   // included
    int high;  // excluded
};
// The prize range of a finishing place, or nullopt for places that earn nothing (above 5).
std::optional<PrizeRange> prizeRange(int place);
// Draws the prize of a place (0 when the place earns nothing).
int drawPrize(Random& random, int place);
// "st POSITION", "nd POSITION", "rd POSITION" for 1, 2, 3 and "th POSITION" for every other place.
std::string placeSuffix(int place);

// The exclusive upper bound of the super career's opponent-group draw [0, bound) for a level:
// below level 5 the last four templates are left out, but never down to an empty range (with
// four or fewer templates all are eligible); 0 when there are none.
int superGroupDrawBound(int level, int templateCount);

struct OpponentStrength {
    float enginePower;
    float shiftPower;
    float forwardSpeedLimit;
};
struct PlayerStrength {
    float enginePower;
    float shiftPower;
    float forwardSpeedLimit;
};
// The base strength drawn for each opponent: in a quad-bike race integers in [50, 54), [120, 135)
// and [40, 55); in a motorcycle race reals in [p - 30, p - 10], the player's shift power and
// [p - 10, p - 5].
OpponentStrength drawOpponentStrength(Random& random, bool quadRace, const PlayerStrength& player);
// The weakened value of one setting (0 engine power, 1 shift power, 2 forward speed limit) for the
// three extra draws: quad-bike race [50, 60), [120, 130), [40, 54); motorcycle race
// [p - 80, p - 60], the player's shift power, [p - 50, p - 30].
float drawWeakenedSetting(Random& random, bool quadRace, const PlayerStrength& player, int setting);

}  // namespace ks
