#pragma once
// ModeSelection: the chooser of the classic-racing variant ("currentMode" 0, 1 or 2). Variant 2,
// knockout, stays locked until "Knockout" is 1, which a rewarded video grants once.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace ks {

class AudioSource;
class Button;

class ModeSelection : public Component {
public:
    void onStart() override;
    void onEnable() override;

    // The dispatcher: "0", "1", "2" choose (knockout only when unlocked) and go on like "select";
    // "select" stores the variant and opens the level grid; "ok" / "cross" show panel 0; "return"
    // goes back to the vehicle screen; other names change nothing.
    void btnEvents(const std::string& name);
    // Offers the knockout video: only once the ad plug-in counts as initialised.
    void showRewardedVideo();
    // The video's reward: knockout unlocked, once per video.
    void GiveReward();
    // Shows or hides the watch-a-video panel.
    void LockModeRVPanel(bool open);
    // Shows panel k and hides the others.
    void activatingPanels(int k);
    // Every variant button takes presses except the selected one.
    void HighlightBtn();
    // Stores the first-run time stamp ("sysString") when it is missing.
    void saveEnergyRefillTime();
    // Seconds since the first-run time stamp (0 when it is missing or unreadable).
    double calculateTimeDifference() const;

    std::vector<Ref<SceneObject>> panels;
    std::vector<Ref<Button>> mode_buttons;
    int selected_mode = 0;
    Ref<AudioSource> sound_source, music_source;
    AssetRef button;
    Ref<SceneObject> rewardImage;
    Ref<SceneObject> modeRvPanel;

    static int modeNumber;
    static constexpr int kKnockout = 2;

private:
    bool leaving = false;
};

}  // namespace ks
