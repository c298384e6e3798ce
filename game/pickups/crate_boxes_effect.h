#pragma once
// CrateBoxesEffect: a stack of crates that bursts when the player rides into its volume.
// BarrelsDestroy: a prop of loose pieces that an event blows apart; the pieces settle, sink
// into the ground and disappear.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace ks {

class RigidBody;
class SceneObject;

class CrateBoxesEffect : public Component {
public:
    static constexpr float kBurstForce = 150, kBurstRadius = 150;
    float jumpheight = 150;
    std::vector<Ref<RigidBody>> Crates;
    void onTriggerEnter(Collider& other) override;
};

class BarrelsDestroy : public Component {
public:
    std::vector<Ref<SceneObject>> countObj;
    int num = 0;
    std::vector<Ref<RigidBody>> rgbdies;
    float explosiveForce = 1000, explosiveRadius = 2;
    float pieceFadeSpeed = 0.25f, pieceDestroyDelay = 3, pieceSpeedCheckDelay = 0.5f;

    // Blows the pieces apart and starts their fade-out.
    void explodesBarrelsPieces();
    // How far a piece sinks in one frame for `step` of fade: a piece with no height sinks by
    // the step itself instead of by an unbounded amount.
    static float sinkStep(float step, float height);

    void onCreate() override;
    void onEnable() override;

private:
    Routine fadeOut();
    bool exploded = false;
};

}  // namespace ks
