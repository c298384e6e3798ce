#pragma once
// SlotMachineControl: the free reward slot machine on panel 3 of the main menu. Each of its three
// reels has a spin button; when a reel rests, the prize under its window is credited at once
// (coins, or a vehicle) and saved. Leaving after spinning shows a claim panel with the coins won
// in this visit, closed by a rewarded video (or its close control).
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/ui/ui_event.h"

namespace ks {

class Button;
class Text;
class TweenAnimation;
class SlotReel;
class CoinFlyIn;

// The highlights of one reel's nine prize pictures, reward1 (y -10) to reward9 (y 10).
struct rewardObjects {
    Ref<SceneObject> reward1, reward2, reward3, reward4, reward5, reward6, reward7, reward8, reward9;
    // Highlight k (1..9), or an empty reference.
    const Ref<SceneObject>& at(int k) const;
};

class SlotMachineControl : public Component {
public:
    void onStart() override;
    void onEnable() override;
    void onFrame() override;
    void onDestroy() override;

    // --- buttons
    // The spin buttons of reels 1, 2 and 3.
    void spinClick1() { spinClick(0); }
    void spinClick2() { spinClick(1); }
    void spinClick3() { spinClick(2); }
    // Close (no spin this visit) or claim (after a spin).
    void closeSlotMachine();
    // Esc or the pad's B: the close / claim button, when it takes presses now.
    void back();
    // The claim panel's button: a video when one is ready, else the panel closes.
    void getReward();
    void okGetRewardBtn();
    void closeGetRewardBtn();
    void collectReward();

    // --- stop handlers (a reel at rest reports its number)
    void slot1Check(int n) { slotCheck(n); }
    void slot2Check(int n) { slotCheck(n); }
    void slot3Check(int n) { slotCheck(n); }
    // Hides the nine highlights of reel n.
    void offAllRewards(int n);

    // --- for the reels and the main menu
    // The close / claim button takes no presses (a reel is turning).
    void lockClose();
    // True while any reel turns.
    bool anyReelSpinning() const;
    // The reel with that number (0..2), or nullptr.
    SlotReel* reel(int n) const;

    Ref<SlotReel> row, row1, row2;
    std::vector<rewardObjects> rewardObjectsOBJ;
    int prizeValue = 0;
    bool resultsChecked = false;
    Ref<SceneObject> slotMachinePanel, rewardedPanelSlotMachine;
    int count = 0;
    Ref<TweenAnimation> AnimatedSprite1, AnimatedSprite2, AnimatedSprite3;
    Ref<Button> close;
    Ref<Text> coinsText1, bikeText, closeClaimText;
    int sumCoinsPrize = 0;
    Ref<SceneObject> getRewardBtn;
    // Where coins fly to the balance from (one per reel) and the flight itself; optional.
    std::vector<Ref<SceneObject>> coinSources;
    Ref<CoinFlyIn> coinFly;
    // A short celebration shown when a reel pays (optional).
    Ref<SceneObject> winBurst;

private:
    void spinClick(int n);
    void slotCheck(int n);
    void goHome();
    void restoreMusic();
    TweenAnimation* handle(int n) const;
    TweenAnimation* closeTween() const;

    std::array<ListenerId, 3> stopListeners{};
    std::array<Ref<SlotReel>, 3> subscribed;
};

}  // namespace ks

KS_RECORD(ks::rewardObjects) {
    r.field("reward1", &ks::rewardObjects::reward1)
        .field("reward2", &ks::rewardObjects::reward2)
        .field("reward3", &ks::rewardObjects::reward3)
        .field("reward4", &ks::rewardObjects::reward4)
        .field("reward5", &ks::rewardObjects::reward5)
        .field("reward6", &ks::rewardObjects::reward6)
        .field("reward7", &ks::rewardObjects::reward7)
        .field("reward8", &ks::rewardObjects::reward8)
        .field("reward9", &ks::rewardObjects::reward9);
}
