#pragma once
// FinishOrderReset: puts the finish order counter back to 0 when the race scene that advanced it
// unloads, so every race starts from 0 and an opponent created mid-race (the tutorial's) leaves
// the count of those already home alone.
#include "engine/core/engine.h"
#include "game/race/race_state.h"

namespace ks {

class FinishOrderReset : public EngineService {
public:
    explicit FinishOrderReset(Engine& engine) : engine(engine) {}
    // Remembers the scene whose race is counting finishers now.
    void raceRunsIn(SceneHandle scene) { raceScene = scene; }
    void sceneUnloading(SceneHandle scene) override {
        if (scene != raceScene) return;
        engine.service<RaceState>().lap_counter_check = 0;
        raceScene = kNoScene;
    }

private:
    static constexpr SceneHandle kNoScene = -2;
    Engine& engine;
    SceneHandle raceScene = kNoScene;
};

}  // namespace ks
