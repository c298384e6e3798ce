#pragma once
// CPPlugin: the other-games button of a menu. It picks one cached promotion picture (in turn
// or at random), shows it on `adImage`, and opens the promoted game's store page when pressed.
// The folder is listed and the picture decoded on a work thread; the button stays hidden until
// a picture has been picked.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/registry.h"
#include "engine/platform/image_decode.h"
#include "game/promo/background_job.h"

namespace ks {

class UpdateManager;
class UiImage;

class CPPlugin : public Component {
public:
    void onCreate() override;
    void onEnable() override;
    void onFrame() override;
    void onDestroy() override;

    // Shows the button, once a picture has been picked.
    void ShowAdButton();
    // Hides the button, once a picture has been picked.
    void HideAdButton();
    // Opens the store page of the game the shown picture promotes.
    void OpenURL();
    // Lists the cached pictures and picks the next one to show.
    void InitializeImages();

    Ref<UpdateManager> updateManager;
    Ref<SceneObject> adButton;
    Ref<UiImage> adImage;
    Ref<SceneObject> moreAppsBtn;
    std::vector<std::string> fileNames;
    int random = 0;
    bool filesLoadedAndReady = false;

    static Ref<CPPlugin> instance;

private:
    struct Picked {
        std::vector<std::string> names;
        int index = 0;
        std::optional<DecodedImage> picture;
        std::string problem;
    };
    void takePicked(Picked picked);

    BackgroundJob<Picked> job;
    int seenInstalls = 0;
};

// The index to show next: in turn after the stored one (a negative stored value counts as 0),
// else the random draw in [0, 1) scaled to the count; 0 when there are no pictures.
int nextPromotionIndex(bool inSequence, int stored, double draw, int count);

}  // namespace ks
