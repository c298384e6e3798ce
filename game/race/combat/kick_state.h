#pragma once
// KickState: who rides beside the player, shared by the two side zones, the kick manager and the
// kick lesson. It belongs to the running scene: a scene that unloads takes its opponents with it,
// so every field is cleared then, and again when a kick manager is created, so that a kick in a
// new race never reaches for a rider of the last one.
#include "engine/core/engine.h"
#include "engine/core/ref.h"

namespace ks {

class SceneObject;

class KickState : public EngineService {
public:
    explicit KickState(Engine&) {}

    bool isRightSide = false;    // the side of the last opponent that entered a zone: true = right
    bool isInRightZone = false;  // an opponent is inside the right zone
    bool isInLeftZone = false;   // an opponent is inside the left zone
    Ref<SceneObject> enemyBikeLeft, enemyBikeRight;  // the opponent stored for each side

    // --- what the race's kicks came to (the run report shows them)
    int kicks = 0;            // the player's kicks
    int knockOffs = 0;        // opponents the player's kicks knocked off
    int playerKnockedOff = 0;  // times an opponent's kick knocked the player off
    int stickThrows = 0;      // sticks the player threw (super-hero races)
    int stickHits = 0;        // opponents a thrown stick knocked off
    double lastOpponentKick = -1e9;  // game time of the latest opponent kick, any opponent

    // Forgets everything: zones empty, no stored opponent, no counts.
    void clear() {
        isRightSide = isInRightZone = isInLeftZone = false;
        enemyBikeLeft.reset();
        enemyBikeRight.reset();
        kicks = knockOffs = playerKnockedOff = stickThrows = stickHits = 0;
        lastOpponentKick = -1e9;
    }
    void sceneUnloading(SceneHandle) override { clear(); }
};

}  // namespace ks
