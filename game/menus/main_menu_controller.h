#pragma once
// MainMenuController: the main menu, the hub between races. It shows the coin balance, switches
// its panels (home, settings, exit confirmation, reward slot machine), applies and toggles the
// stored sound and music choices, starts the menu music and the banner, hands over to the mode
// screen through the loading scene, opens the store pages and runs the countdown that re-arms
// the slot machine's reels. Every button of the menu calls btnEvents with its fixed name.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"

namespace ks {

class Button;
class Text;
class UiImage;
class SlotMachineControl;

class MainMenuController : public Component {
public:
    void onCreate() override;
    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

    // The one dispatcher of the menu's buttons ("play", "settings", "sound", ...); unlisted
    // names change nothing.
    void btnEvents(const std::string& name);
    // Shows panel k and hides the others.
    void activatingPanels(int k);
    // Applies the stored "music" choice: face, pressed face, and the music cues muted or not.
    void musicSetting();
    // The same for "sound" and the sound effects.
    void soundSetting();
    // Shows the countdown as hours:minutes:seconds, one second ahead (t + 1).
    void DisplayTime(float t);
    // Normal time speed, then the main menu in the background (home buttons of other screens).
    void homeBtnLoad();
    // Does nothing.
    void RestoreAll() {}

    // The reward slot machine of panel 3; its spin counter is reset when the countdown ends.
    Ref<SlotMachineControl> slotMachineRef;
    float sm_timeRemaining = 21600;
    bool sm_timerIsRunning = false;
    Ref<Text> timeText;
    Ref<SceneObject> spinReadyTxtOn;
    float hours = 0, minutes = 0, seconds = 0;
    std::vector<Ref<SceneObject>> panels;
    std::vector<AssetRef> music_on_off, sound_on_off;
    std::vector<AssetRef> music_on_off_pressed, sound_on_off_pressed;
    Ref<UiImage> music_image, sound_image;
    Ref<Button> music_btn, sound_btn;
    Ref<Text> MainmenuSCore;
    // "ON" / "OFF" beside the faces, readable whatever pictures the faces show.
    Ref<Text> sound_state_text, music_state_text;

    static Ref<MainMenuController> Instance;
    static constexpr const char* gameCash = "GameRewardS";
    static constexpr float kSlotMusicVolume = 0.15f;

private:
    void showBalance();
    void countDown();
};

}  // namespace ks
