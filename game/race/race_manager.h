#pragma once
// RaceManager: holds every racer still, waits for the intro, counts down 3-2-1 and releases the
// player and the opponents together; the race clock runs from the release.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace ks {

class SceneObject;

class RaceManager : public Component {
public:
    // The scene's race manager; empty once destroyed with its scene.
    static Ref<RaceManager> Instance;

    bool start_timer = false;
    Ref<SceneObject> opponents;
    Ref<SceneObject> player;
    Ref<SceneObject> ready_start;
    int DelayTimer = 25;
    Ref<SceneObject> gamePlayBtnsAtv;

    // Restarts the start sequence from its beginning with a 1 s wait (the intro ended or was skipped).
    void CacncelCAlling();
    // Shows countdown step `step` alone; steps 0..2 also show the full in-race HUD canvas.
    void activateCounting(int step);
    // True once the racers were released.
    bool released() const { return hasReleased; }

    void onCreate() override;
    void onEnable() override;
    void onStart() override;
    void onDestroy() override;

private:
    Routine startSequence();
    void releaseOpponents();
    void releasePlayer();
    void setOpponentControl(bool active);
    bool stunt = false;
    bool multiplayer = false;
    bool hasReleased = false;
    bool sequenceStarted = false;
};

}  // namespace ks
