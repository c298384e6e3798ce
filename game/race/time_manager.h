#pragma once
// TimeManager: the race clock. It runs on scaled game time while the race manager's start_timer
// is set and shows minutes and seconds ("01:07") in the HUD time text.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace ks {

class SceneObject;

class TimeManager : public Component {
public:
    float game_timer = 0;
    float minutes = 0;
    float seconds = 0;
    Ref<SceneObject> time_text;  // defaults to UIManager.time_text

    // The clock text for a number of whole seconds: minutes "00", ":", seconds "00".
    static std::string clockText(int wholeSeconds);

    void onStart() override;
    void onFrame() override;
};

}  // namespace ks
