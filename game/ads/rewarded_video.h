#pragma once
// RewardedVideo: a button's rewarded video whose only reward is the shared reward latch. It
// asks only when an ad plug-in reported ready, which nothing in the game does yet.
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace ks {

class RewardedVideo : public Component {
public:
    // Requests a video whose completion sets the reward latch, then clears the latch.
    void showRewardedVideo();
};

}  // namespace ks
