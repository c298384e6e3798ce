#pragma once
// TrackSelection: the track chooser of the classic-racing variants ("selectedTrack"). A choice
// pops its button up and the previous one down, marks it and starts the race through the
// progress-bar loader.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace ks {

class AudioSource;
class ClipPlayer;
class Text;

class TrackSelection : public Component {
public:
    void onStart() override;

    // Chooses track i: "BtnPopUp" on it, "BtnPopDown" on the one before, its marker, then "select".
    void TrackSelect(int index);
    // "return" goes back by the unlock flags; "select" stores the track and loads the race.
    void btnEvents(const std::string& name);
    // Shows (with its text) or hides the watch-a-video panel.
    void LockTrackRVPanel(bool open);
    // Offers the video: only once the ad plug-in counts as initialised.
    void showRewardedVideo();
    // The video's reward: the video panel closes, once per video.
    void GiveReward();
    // Closes the reward panel and chooses the rewarded track.
    void ClaimReward();
    // Marks track i and hides the other markers.
    void HighlightBtn(int index);

    Ref<SceneObject> trackRvPanel;
    Ref<Text> trackRvPanelText;
    Ref<SceneObject> reward_panel;
    int selected_track = -1;
    int temp_track = 0;
    Ref<AudioSource> sound_source, music_source;
    AssetRef button;
    std::vector<Ref<SceneObject>> selected_img;
    std::vector<Ref<ClipPlayer>> track_btns;
    int current_reward = 0;

private:
    bool leaving = false;
};

}  // namespace ks
