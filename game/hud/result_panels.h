#pragma once
// The HUD's result panels: the unlock on leaving a won level, doubling a reward through a
// rewarded video, the first-time reward notices, the result buttons and the revive panel.
// UIController keeps the registered operations and fields and hands them to this part.
namespace ks {

class UIController;

class ResultPanels {
public:
    // The unlock for the level just won, applied only while the level-complete panel is shown.
    void levelComplete(UIController& hud);
    // Asks for a rewarded video whose completion runs `payment` on the HUD.
    void requestDoubleReward(UIController& hud, void (UIController::*payment)());
    // Pays the doubled race or stunt reward while a double request is open.
    void payDoubledReward(UIController& hud);
    // Pays the doubled one-opponent win reward while a double request is open.
    void payDoubledMultiplayerReward(UIController& hud);
    // The first-time reward notice `index`: sets its flag once and shows it for a while.
    void rewardDialogue(UIController& hud, int index);
    void hideRewardNotice(UIController& hud);
    // Stunt result retry and next level; the next race after a one-opponent race; the mode menu.
    void restartStuntLevel(UIController& hud);
    void nextStuntLevel(UIController& hud);
    void nextRace(UIController& hud);
    void gotoModeSelection(UIController& hud);
    // Revive declined: the mission-failed panel replaces the revive offer.
    void declineRevive(UIController& hud);
    // Hides the mission-failed panel and puts time back to normal.
    void restartCurrentMission(UIController& hud);

private:
    // Once per result: a second leaving press in the same frame must not unlock a second level.
    bool unlockApplied = false;
};

}  // namespace ks
