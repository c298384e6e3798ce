#pragma once
// TutorialReplay: the mode menu's "watch again" for the first-race lesson. It forgets that the
// lesson was seen, chooses the classic career's first level for the vehicle kind on show, and
// opens the lesson's start screen.
#include <string>

#include "engine/core/component.h"
#include "game/foundation/scene_names.h"

namespace ks {

class TutorialReplay : public Component {
public:
    std::string sceneName = scenes::TutorialScene;  // the lesson's start screen

    // The "watch again" button.
    void WatchTutorialAgain();
};

}  // namespace ks
