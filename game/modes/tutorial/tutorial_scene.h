#pragma once
// Tutorial_Scene: the start screen in front of the first-race lesson. It reads the racing scene
// in the background while the player looks at it, and PLAY lets that scene in; should the
// background read not start, PLAY loads the racing scene the ordinary way.
#include <memory>

#include "engine/core/component.h"

namespace ks {

class AsyncSceneLoad;

class Tutorial_Scene : public Component {
public:
    // PLAY: the racing scene takes over (once).
    void LetsPlay();

    // True once the racing scene is read and waits for PLAY.
    bool ready() const;

    void onStart() override;

private:
    std::shared_ptr<AsyncSceneLoad> ao;  // the background read of the racing scene
    bool played = false;
};

}  // namespace ks
