#pragma once
// StuntModeLevelFailTrigger: a fall volume of a stunt level (the sea under the decks, a pit that
// fails at once). A fall costs one life and puts the vehicle back at its last checkpoint; with no
// life left a rewarded video may continue the level (the revive panel), else the level fails.
// The counting is the level's run (StuntLevelRun, shared by every volume of the level), so the
// several colliders of one falling vehicle cost one life and a fall after the finish changes
// nothing. The revive panel's buttons reach `ShowRewardedVideo` and `Later` on any instance.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class StuntModeLevelFailTrigger : public Component {
public:
    // The first one created in the scene.
    static Ref<StuntModeLevelFailTrigger> instance;
    // Seconds after a fall before the level fails.
    static constexpr double kFailDelay = 2.0;
    // Seconds the life-lost text stays up.
    static constexpr double kLifeLostSeconds = 1.3;
    // Seconds after a respawn before the next fall counts (the vehicle's colliders leave the volume).
    static constexpr double kBackOnTrackDelay = 0.5;

    bool directFail = false;  // fails the level at once, whatever the lives

    // --- the level's answers
    // Fails the level (the stunt fail panel).
    void LevelFail();
    // The revive panel's watch button: a rewarded video whose completion revives.
    void ShowRewardedVideo();
    // The video finished: the level goes on with no lives; the vehicle, bike or quad bike, is
    // put back at its last checkpoint.
    void reward();
    // The revive panel's decline button: the level fails.
    void Later();
    // Shows the lives left (and hides the life-lost flash).
    void showLives();
    // The fall is over: the next one counts.
    void backOnTrack();

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;
    void onTriggerEnter(class Collider& other) override;
};

// Puts the player's vehicle back at its stunt checkpoint: the bike through its camera's reset, the
// quad bike through the set-up's respawn (a new one at the checkpoint).
void stuntRespawnPlayer(class Engine& engine);

}  // namespace ks
