/*
 * Decides what a fall, a revive answer or a finish contact means from a few flags, and writes the
 * finish pay to the store. A fall sets falling, which blocks further falls until backOnTrack or
 * revive clears it; won and lost are never cleared.
 */
#include "game/modes/stunt/stunt_level_run.h"

#include "engine/core/random.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/settings_keys.h"

namespace ks {

StuntFall StuntLevelRun::fall(bool directFail, bool rewardedVideoAvailable) {
    if (won || lost || falling || offering) return StuntFall::Ignored;
    falling = true;
    if (directFail) {
        lost = true;
        return StuntFall::Fail;
    }
    // A run started with 1 life respawns on the first fall (1 to 0) and offers the video or fails
    // on the second.
    if (livesLeft > 0) {
        --livesLeft;
        return StuntFall::Respawn;
    }
    if (rewardedVideoAvailable) {
        offering = true;
        return StuntFall::OfferRevive;
    }
    lost = true;
    return StuntFall::Fail;
}

void StuntLevelRun::backOnTrack() {
    // An open offer keeps the fall going; only revive or declineRevive closes it.
    if (!offering) falling = false;
}

bool StuntLevelRun::revive() {
    if (!offering) return false;
    offering = false;
    falling = false;
    return true;
}

bool StuntLevelRun::declineRevive() {
    if (!offering) return false;
    offering = false;
    lost = true;
    return true;
}

bool StuntLevelRun::reachFinish() {
    if (won || lost) return false;
    won = true;
    return true;
}

StuntFinishPay StuntLevelRun::payFinish(SettingsStore& store, const char* careerKey, int levelNumber, int levelBonus,
                                        Random& random) {
    StuntFinishPay pay;
    pay.reward = random.range(kRewardLow, kRewardHigh);
    int coins = store.getInt(keys::GameRewardS) + pay.reward;
    // With the counter at 3, finishing level 3 pays the bonus and stores 4, so a replay of level 3
    // earns the random reward alone.
    if (careerKey && store.getInt(careerKey) == levelNumber) {
        pay.bonus = levelBonus;
        coins += levelBonus;
        store.setInt(careerKey, levelNumber + 1);
        pay.advanced = true;
    }
    store.setInt(keys::GameRewardS, coins);
    store.save();
    return pay;
}

int stuntStartLevel(int selectedLevel, int beatenLevels, int levelCount) {
    // With 10 levels, a selection of 12 and 4 beaten gives 4; with 10 beaten it gives -1.
    if (selectedLevel >= 0 && selectedLevel < levelCount) return selectedLevel;
    if (beatenLevels >= 0 && beatenLevels < levelCount) return beatenLevels;
    return -1;
}

}  // namespace ks
