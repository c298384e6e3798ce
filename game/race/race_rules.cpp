#include "game/race/race_rules.h"

#include "engine/core/random.h"

namespace ks {

RaceOutcome lapOutcome(int finishedBefore, int livePlace, int racers) {
    const int place = finishedBefore + 1;
    if (place <= 2) return RaceOutcome::Won;
    // With every opponent home the player is last, whatever the live ranking says. The ranking
    // counts checkpoints: the opponents home stopped counting at the line, while the player may
    // pass the next checkpoint before the lap poll sees the crossing and so rank ahead of them.
    if (place >= racers) return RaceOutcome::Lost;
    return livePlace >= racers ? RaceOutcome::Lost : RaceOutcome::Won;
}

std::optional<PrizeRange> prizeRange(int place) {
    switch (place) {
        case 1: return PrizeRange{3500, 5000};
        case 2: return PrizeRange{2500, 4000};
        case 3: return PrizeRange{2500, 3000};
        case 4: return PrizeRange{2000, 2500};
        case 5: return PrizeRange{1500, 2000};
        default: return std::nullopt;
    }
}

int drawPrize(Random& random, int place) {
    const auto range = prizeRange(place);
    return range ? random.range(range->low, range->high) : 0;
}

std::string placeSuffix(int place) {
    switch (place) {
        case 1: return "st POSITION";
        case 2: return "nd POSITION";
        case 3: return "rd POSITION";
        default: return "th POSITION";
    }
}

int superGroupDrawBound(int level, int templateCount) {
    if (templateCount <= 0) return 0;
    if (level < 5 && templateCount > 4) return templateCount - 4;
    return templateCount;
}

OpponentStrength drawOpponentStrength(Random& random, bool quadRace, const PlayerStrength& p) {
    if (quadRace)
        return {static_cast<float>(random.range(50, 54)), static_cast<float>(random.range(120, 135)),
                static_cast<float>(random.range(40, 55))};
    return {random.range(p.enginePower - 30, p.enginePower - 10), p.shiftPower,
            random.range(p.forwardSpeedLimit - 10, p.forwardSpeedLimit - 5)};
}

float drawWeakenedSetting(Random& random, bool quadRace, const PlayerStrength& p, int setting) {
    if (quadRace) {
        switch (setting) {
            case 0: return static_cast<float>(random.range(50, 60));
            case 1: return static_cast<float>(random.range(120, 130));
            default: return static_cast<float>(random.range(40, 54));
        }
    }
    switch (setting) {
        case 0: return random.range(p.enginePower - 80, p.enginePower - 60);
        case 1: return p.shiftPower;
        default: return random.range(p.forwardSpeedLimit - 50, p.forwardSpeedLimit - 30);
    }
}

}  // namespace ks
