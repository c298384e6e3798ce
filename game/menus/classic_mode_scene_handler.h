#pragma once
// ClassicModeSceneHandler: the first classic race's cut scene. It marks the first classic start,
// keeps the screen awake, shows the loading picture and 4 s (real time) later opens the race.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class ClassicModeSceneHandler : public Component {
public:
    void onStart() override;

    Ref<SceneObject> LoadingSceen;
    std::string nextSceneName;
    Ref<SceneObject> SkipButton;

    static constexpr double kWait = 4;

private:
    Routine loadAfterWait();
};

}  // namespace ks
