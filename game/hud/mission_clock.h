#pragma once
// The free-ride mission clock of the HUD: the countdown of a timed mission with its display on
// the current mission's panel, the floating mission labels that face the camera, and hiding the
// mission panels. UIController keeps the registered fields and operations and hands them to
// this part.
namespace ks {

class UIController;

class MissionClock {
public:
    // Shows `seconds` (plus one) as "mm:ss:fff" on the timer of the current mission's panel.
    void display(UIController& hud, float seconds) const;
    // Counts a running mission countdown down by `frameTime`; at zero the time-up panel shows.
    void run(UIController& hud, float frameTime) const;
    // Turns every floating mission label towards the main camera.
    void faceLabels(UIController& hud) const;
    // Hides every mission's panel.
    void hideMissionPanels(UIController& hud) const;
};

}  // namespace ks
