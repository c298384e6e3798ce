#pragma once
// LevelRewardedVideo: the grid's offer to unlock the next level by watching a rewarded video.
// A granted video advances the shown career's counter for the vehicle kind being shown and
// reloads the grid so it redraws.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class SceneObject;

class LevelRewardedVideo : public Component {
public:
    // The grid scene's offer; empty once destroyed with its scene.
    static Ref<LevelRewardedVideo> instance;

    Ref<SceneObject> video_not_available;
    Ref<SceneObject> levelRvPanel;
    bool is_available = false;

    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

    // Shows or hides the offer panel.
    void LockLevelRVPanel(bool open);
    // "click", then asks for the video when one is ready; with none, says so on screen.
    void showRewardedVideo();
    // Asks for the video without the click.
    void showVideo();
    // The granted video's reward: the counter moves on one level and the grid reloads.
    void GiveReward();
    // Hides the "video not available" notice.
    void btnEvent();
    // The ad service's reports.
    void onRewardedVideoLoad() { is_available = true; }
    void onRewardedVideoFail() { is_available = false; }
    void onRewardedVideoFailToShow();

private:
    void request();
};

}  // namespace ks
