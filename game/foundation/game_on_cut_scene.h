#pragma once
// GameOnCutScene: the cut scene before the main menu ends by itself after `time` seconds and
// hands over to the main menu through the loading scene; a skip input goes to the main menu at once.
#include "engine/core/component.h"

namespace ks {

class GameOnCutScene : public Component {
public:
    void onStart() override;
    void onFrame() override;

    float time = 10;

private:
    Routine toMainMenu();
    bool leaving = false;
};

}  // namespace ks
