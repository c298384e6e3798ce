#pragma once
// StuntModeTrackManager: the stunt scene's level set, beside the spawn manager. Per stunt level:
// its root object (inactive until chosen) and its start point; then the finish colliders, the
// track roots shared by the levels and the spiral sections. It also keeps the run of the level
// being played, which every fail and finish volume of that level shares.
#include <optional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/modes/stunt/stunt_level_run.h"

namespace ks {

class SceneObject;

class StuntModeTrackManager : public Component {
public:
    std::vector<Ref<SceneObject>> StuntLevels;
    std::vector<Ref<SceneObject>> LevelSpawnPoints;
    std::vector<Ref<SceneObject>> FinishPoints;
    std::vector<Ref<SceneObject>> Tracks;
    std::vector<Ref<SceneObject>> spiral;

    // The root object of stunt level `index`, or nullptr when there is none.
    SceneObject* levelRoot(int index) const { return at(StuntLevels, index); }
    // The start point of stunt level `index`, or nullptr.
    SceneObject* levelSpawnPoint(int index) const { return at(LevelSpawnPoints, index); }
    // The shared track root `index`, or nullptr.
    SceneObject* trackRoot(int index) const { return at(Tracks, index); }
    int levelCount() const { return static_cast<int>(StuntLevels.size()); }

    // Hides every stunt level.
    void offLevels();
    // The lives, revive and finish of this scene's level; started on first use with the lives
    // the race set-up gave the player.
    StuntLevelRun& levelRun();
    // The scene's manager, or nullptr.
    static StuntModeTrackManager* of(Engine& engine);

    void onEnable() override;

private:
    std::optional<StuntLevelRun> run;
    static SceneObject* at(const std::vector<Ref<SceneObject>>& list, int index) {
        return index >= 0 && index < static_cast<int>(list.size()) ? list[index].get() : nullptr;
    }
};

}  // namespace ks
