#pragma once
// The HUD's pause and resume sequence and its three stored toggles (music, sound, control
// scheme) shown on their buttons. UIController keeps the registered fields, operations and the
// named buttons, and hands these steps to this part.
namespace ks {

class UIController;

class PauseAndToggles {
public:
    // Stops time and audio, shows the pause slot and the panels of the mode.
    void pause(UIController& hud) const;
    // Gives time and audio back and returns to the HUD slot.
    void resume(UIController& hud) const;
    // Shows the stored "music" choice on its button and mutes the music cues when it is non-zero.
    void applyMusic(UIController& hud) const;
    // Shows the stored "sound" choice on its button and mutes the sounds when it is non-zero.
    void applySound(UIController& hud) const;
    // Shows the driving canvas and the markers of the stored "controls" choice.
    void applyControls(UIController& hud) const;
};

}  // namespace ks
