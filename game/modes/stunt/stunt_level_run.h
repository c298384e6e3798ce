#pragma once
// StuntLevelRun: the lives, revive and finish of one stunt level, without the scene. The fail and
// finish volumes report contacts here and act on the answer, so the counting holds whatever the
// volumes look like:
//  - one life per fall: the colliders of a falling vehicle arrive one after another, and while
//    it is being put back (or the revive offer is open) further contacts are the same fall;
//  - the finish pays once: a second contact, or one of another collider, pays nothing;
//  - a fall after the finish changes nothing: the level is won.
#include <cstdint>

namespace ks {

class Random;
class SettingsStore;

enum class StuntFall {
    Ignored,      // the same fall again, a settled level, or a fall during the revive offer
    Respawn,      // a life is used: back to the last checkpoint
    OfferRevive,  // no life left but a rewarded video can continue the level
    Fail,         // the level fails
};

// What the finish paid, for the result panel.
struct StuntFinishPay {
    int reward = 0;        // the random reward, also the amount a video may double
    int bonus = 0;         // the first-completion bonus, 0 on a replay
    bool advanced = false; // the career counter moved to the next level
};

class StuntLevelRun {
public:
    // The random reward is drawn from [kRewardLow, kRewardHigh).
    static constexpr int kRewardLow = 2500;
    static constexpr int kRewardHigh = 5000;

    explicit StuntLevelRun(int lives) : livesLeft(lives < 0 ? 0 : lives) {}

    int lives() const { return livesLeft; }
    bool finished() const { return won; }
    bool failed() const { return lost; }
    bool reviveOffered() const { return offering; }

    // A vehicle fell into a fail volume; `directFail` volumes use no lives.
    StuntFall fall(bool directFail, bool rewardedVideoAvailable);
    // The vehicle is back on the track after a respawn (its last collider has left the fail
    // volumes): the next fall counts. A revive puts it back by itself.
    void backOnTrack();
    // The revive video finished: the level goes on with no lives. False when no offer was open.
    // The caller puts the vehicle, bike or quad bike alike, back as a respawn does: a revived
    // quad left where it fell would fall again.
    bool revive();
    // The revive offer was declined: the level fails. False when no offer was open.
    bool declineRevive();

    // The finish was touched. True only the first time, while the level is neither won nor lost.
    bool reachFinish();
    // Pays the finish of level `levelNumber`: the random reward to "GameRewardS", and the bonus and
    // one step of `careerKey` when that counter equals the level (the newest unbeaten one).
    static StuntFinishPay payFinish(SettingsStore& store, const char* careerKey, int levelNumber, int levelBonus,
                                    Random& random);

private:
    int livesLeft;
    bool falling = false;
    bool offering = false;
    bool won = false;
    bool lost = false;
};

// The level whose start is the first checkpoint: the level being played when it is one of the
// `levelCount` levels, else the bike's count of beaten levels when that is one (it runs past the
// last level once every level is beaten), else -1.
int stuntStartLevel(int selectedLevel, int beatenLevels, int levelCount);

}  // namespace ks
