#pragma once
// NewModeSelection: the mode screen ("GameModeSelection"). It asks first for the vehicle kind,
// then for a game mode, writes the kind and the five mode flags, and opens the vehicle screen
// that fits the mode. It also holds the roster panel of the race against one opponent, whose
// entry needs more than 200 coins.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class Text;

class NewModeSelection : public Component {
public:
    void onStart() override;

    // --- the kind step
    // The motorcycle: interstitial request, "vehicleSelection" = "Bike", the bike's modes shown.
    void bikeSelection();
    // The quad bike: the same with "Atv" and the quad bike's modes.
    void atvSelection();
    // Back from the kind step: loads `backSceneName`.
    void BackButtonAtvAndBikes();

    // --- the mode step
    // Applies the mode table one frame after the press (1 classic ... 6 multiplayer).
    void ModeSelection(int mode);
    // Back to the kind step.
    void BackButtonModes();
    // Replays the classic introduction through the loading scene.
    void WatcClassicModeVideo();
    // Replays the free-ride introduction through the loading scene.
    void WatcFreeModeVideo();
    // All five flags 0, then the vehicle screen.
    void openRacingAdventureMode();
    // Adventure: three lives, the adventure flag, then the vehicle screen.
    void openAdventureModeGamePlay();

    // --- the roster panel of the race against one opponent
    // Simple riders: needs more than 200 coins, else the not-enough-coins panel.
    void SimpleBikeSelection();
    // Super heroes: the same with the super roster and its vehicle screen.
    void SuperBikeSelection();
    // Closes the roster panel and returns to the stored kind's mode step.
    void BAck_OpponentSelection();
    // Closes the not-enough-coins panel.
    void CloseNotEnoughCoins();

    Ref<SceneObject> playerVehicleTopBar, modeSelectionTopBar;
    Ref<SceneObject> bikeAndAtvPanel;
    Ref<SceneObject> bikeModesSelection, atvModesSelection;
    Ref<SceneObject> simpleBikeMultiplayer, superBikeMultiplayer, simpleATVMultiplayer, superATVMultiplayer;
    std::string backSceneName = "MainMenu";
    Ref<SceneObject> classicSelectorImage, StuntSelectorImage, LoadingScreen;
    std::string watchClassicAgainSceneName, watchFreeAgainSceneName;
    Ref<SceneObject> MultiPlayer_OpponentPanel;
    Ref<SceneObject> NotEnoughCoins_Panel;
    Ref<Text> CoinsText;

    // The entry of the race against one opponent needs more than this many coins.
    static constexpr int kEntryCoins = 200;

private:
    Routine applyModeNextFrame(int mode);
    void applyMode(int mode);
    void writeModeFlags(int stunt, int free, int adventure, int super, int multiplayer);
    void showKindStep();
    void showRosterButtons();
    void chooseRoster(bool super);
};

}  // namespace ks
