#pragma once
// AdventureState: what the adventure course's checkpoints and the rider's body trigger share
// across objects: the last checkpoint reached, the motorcycle template a reset creates and the
// finish flag. It belongs to one scene: a scene that unloads, or a new scene whose first
// checkpoint starts, leaves nothing of the previous run behind.
#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"

namespace ks {

class Checkpoint;

class AdventureState : public EngineService {
public:
    explicit AdventureState(Engine&) {}

    // The last checkpoint reached in this scene (empty when none).
    Ref<Checkpoint> lastPoint;
    // The motorcycle template a checkpoint reset creates.
    TemplateRef moto;
    // Set once the rider reached the finish volume.
    bool finish = false;

    // Forgets the run when `scene` is not the one it belongs to; returns true when it forgot.
    bool claimScene(SceneHandle scene) {
        if (scene == owner) return false;
        clear();
        owner = scene;
        return true;
    }
    // Forgets the checkpoint, the template and the finish flag.
    void clear() {
        lastPoint = nullptr;
        moto = {};
        finish = false;
    }
    // The scene going away takes its run with it.
    void sceneUnloading(SceneHandle scene) override {
        if (scene == owner) {
            clear();
            owner = kNoScene;
        }
    }

private:
    static constexpr SceneHandle kNoScene = -2;
    SceneHandle owner = kNoScene;
};

}  // namespace ks
