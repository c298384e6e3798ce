#pragma once
// MultiplayerSelection: the opponent roulette of the garage before a race against one opponent.
// It spins through the opponents' flags and names, takes the entry fee when it stops, stores the
// drawn opponent for the race and only then shows the play button.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/routine.h"

namespace ks {

class CoinFlyIn;
class Text;
class UiImage;

class MultiplayerSelection : public Component {
public:
    static constexpr int kEntryFee = 200;

    // Each showing of the panel spins once.
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // Spins from the given indices for `steps` steps (each shows the next flag and name), then
    // settles as the roulette does. A spin already running is replaced.
    void spin(int imageStart, int nameStart, int steps);
    // The play button: to the race through the loading screen.
    void PLayButton_selection();
    // True while the roulette turns.
    bool spinning() const { return turning; }

    // Shows the flag at Image_Count / the name at Name_Count.
    void ChangeImage();
    void ChangeName();

    // Where the coins of the fee fly (the balance's icon).
    Ref<SceneObject> CoinTargetPos;
    Ref<UiImage> Opponent_Image;
    Ref<Text> Opponent_Name;
    std::vector<AssetRef> Flags;
    std::vector<std::string> Names;
    int Image_Count = 0;
    int Name_Count = 0;
    Ref<SceneObject> PlayButton;
    // The coin flight of the fee (optional).
    Ref<CoinFlyIn> coinFly;
    // Game seconds between two steps.
    float stepSeconds = 0.1f;

    static Ref<MultiplayerSelection> Instance;

private:
    Routine OpponentSelection(int steps);
    void settle();
    void setAnimatorEnabled(bool enabled);

    RoutineId running = 0;
    bool turning = false;
};

}  // namespace ks
