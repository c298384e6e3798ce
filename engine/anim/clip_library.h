#pragma once
// ClipLibrary: animation clip files of the content folder, read once and shared. A file holds
// one clip object or {"clips": [...]}. ClipSet gathers the clips one component can play.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/engine.h"

namespace ks {

class ClipLibrary : public EngineService {
public:
    explicit ClipLibrary(Engine& engine) : engine(engine) {}

    // The clips of a content file ("anim/results.json"), cached; empty with a warning when the
    // file is missing or broken.
    const std::vector<std::shared_ptr<const AnimationClip>>& file(std::string_view assetName);

private:
    Engine& engine;
    std::map<std::string, std::vector<std::shared_ptr<const AnimationClip>>, std::less<>> files;
};

// The clips a player or animator knows by name.
class ClipSet {
public:
    // Collects inline clips and the clips of content files (later names replace earlier ones).
    void build(Engine& engine, const std::vector<AnimationClip>& inlineClips, const std::vector<AssetRef>& clipFiles);
    // Adds or replaces a clip.
    void add(std::shared_ptr<const AnimationClip> clip);
    // The clip with the name, or nullptr.
    std::shared_ptr<const AnimationClip> find(std::string_view name) const;
    // Every clip.
    const std::vector<std::shared_ptr<const AnimationClip>>& all() const { return clips; }

private:
    std::vector<std::shared_ptr<const AnimationClip>> clips;
};

}  // namespace ks
