#pragma once
// StuntModeCompleteTrigger: the finish volume of a stunt level. The first contact wins the level:
// the music stops, the volume switches itself off (a second contact pays nothing) and 7 s later
// the vehicle is stopped, the reward and, for the newest unbeaten level, the bonus are paid, the
// career counter of the vehicle kind moves on and the stunt result panel shows.
#include "engine/core/component.h"

namespace ks {

class StuntModeCompleteTrigger : public Component {
public:
    // Seconds of celebration between the finish and the result.
    static constexpr double kCelebrationSeconds = 7.0;

    int LevelNumber = 0;    // the level this finish belongs to
    int LevelReward = 500;  // the first-completion bonus (one more is added when the level starts)
    int currentStuntLevel = 0;
    int reward_stuntMode = 0;  // the random reward paid

    // The result after the celebration: pays and shows the stunt result panel.
    void showResult();

    void onStart() override;
    void onTriggerEnter(class Collider& other) override;
};

}  // namespace ks
