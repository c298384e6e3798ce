/*
 * Loads clip files on demand and gathers clips into sets searched by name. ClipLibrary parses a
 * file at the first request and afterwards hands out the stored list, so sets built from the same
 * file share its clip objects. ClipSet::build adds inline clips first and file clips second, so on
 * equal names the file clip wins.
 */
#include "engine/anim/clip_library.h"

#include "engine/core/content.h"
#include "engine/core/log.h"

namespace ks {

const std::vector<std::shared_ptr<const AnimationClip>>& ClipLibrary::file(std::string_view assetName) {
    auto found = files.find(assetName);
    if (found != files.end()) return found->second;
    // The entry is made before loading, so a missing or broken file leaves an empty list and is
    // neither read nor warned about again. Map entries do not move, so returned references outlast
    // later insertions.
    auto& out = files[std::string(assetName)];
    const auto path = engine.content().assetFile(assetName);
    if (!path) {
        Log::warning("animation: no clip file '" + std::string(assetName) + "'");
        return out;
    }
    std::string error;
    const auto json = Content::readJsonFile(*path, error);
    if (!json) {
        Log::warning("animation: " + std::string(assetName) + ": " + error);
        return out;
    }
    const bool many = json->is_object() && json->contains("clips");
    const Json& list = many ? (*json)["clips"] : *json;
    const size_t count = many ? (list.is_array() ? list.size() : 0) : 1;
    if (many && !list.is_array()) Log::warning("animation: " + std::string(assetName) + ": /clips: expected array");
    for (size_t i = 0; i < count; ++i) {
        auto clip = std::make_shared<AnimationClip>();
        std::vector<std::string> errors;
        const std::string at = many ? "/clips/" + std::to_string(i) : "";
        // A clip that fails is left out; the other clips of the file still load.
        if (!readAnimationClip(many ? list[i] : list, *clip, errors, at)) {
            for (const auto& e : errors) Log::warning("animation: " + std::string(assetName) + ": " + e);
            continue;
        }
        out.push_back(std::move(clip));
    }
    return out;
}

void ClipSet::build(Engine& engine, const std::vector<AnimationClip>& inlineClips, const std::vector<AssetRef>& clipFiles) {
    clips.clear();
    for (const auto& clip : inlineClips) add(std::make_shared<AnimationClip>(clip));
    for (const auto& asset : clipFiles)
        for (const auto& clip : engine.service<ClipLibrary>().file(asset.name)) add(clip);
}

void ClipSet::add(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) return;
    for (auto& existing : clips)
        if (existing->name == clip->name) {
            // The replacement keeps the position of the clip it replaces.
            existing = std::move(clip);
            return;
        }
    clips.push_back(std::move(clip));
}

std::shared_ptr<const AnimationClip> ClipSet::find(std::string_view name) const {
    for (const auto& clip : clips)
        if (clip->name == name) return clip;
    return nullptr;
}

}  // namespace ks
