#pragma once
// SceneObjectDisabler: the intro swap. While its object is shown, display vehicles of the chosen
// kind stand in for the real racers, which are hidden; after `waitTime` seconds it hides itself,
// shows the racers it hid again and shows `enableTheseObject`.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class SceneObject;

class SceneObjectDisabler : public Component {
public:
    float waitTime = 0;
    std::vector<Ref<SceneObject>> enableTheseObject;
    // The object tagged "Player" that was hidden (empty when there was none).
    Ref<SceneObject> player;
    std::vector<Ref<SceneObject>> atvQuadBikes, simpleBikes;
    Ref<SceneObject> atvQuadBikeCamera, canvasATV;

    // Hides the quad-bike camera and canvas and the racers, and shows the display vehicles of the kind.
    void onEnable() override;
    // Starts the wait.
    void onStart() override;
    // Ends the intro at once: shows what was hidden and `enableTheseObject`, then hides its own object.
    void endIntro();

private:
    Routine waitThenEnd();
    // The opponent group hidden with the player (empty outside the modes that hide it).
    Ref<SceneObject> hiddenOpponents;
};

}  // namespace ks
