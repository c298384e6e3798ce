#pragma once
// progressbarsceneloader: the loading-bar screen. It gates on the stored consent answer, and
// loads a scene in the background while the bar shows the load's progress.
#include <memory>
#include <string>

#include "engine/core/component.h"

namespace ks {

class AsyncSceneLoad;
class Slider;
class Text;

class progressbarsceneloader : public Component {
public:
    void onStart() override;
    void onFrame() override;

    // Resets the bar to 0, shows the loading canvas and writes the level number.
    void loadscene(const std::string& name);
    // Starts loading the scene in the background; the bar follows its progress.
    void beginload(const std::string& name);
    // Hides the loading canvas if it is showing.
    void disableme();

    Ref<Slider> slider;
    std::shared_ptr<AsyncSceneLoad> asyncoper;
    Ref<SceneObject> canvas1;
    Ref<Text> leveltxt;
    Ref<SceneObject> concentpanel;
    Ref<SceneObject> loadingbar;

    static constexpr double kHideDelay = 2.0;
};

}  // namespace ks
