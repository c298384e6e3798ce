#pragma once
// Content: the data folder. Scene names resolve only through content/scenes/index.json; template
// and asset names resolve only through the catalog of files found under the folder at start, so
// no name from a scene file or the store is ever turned into a path.
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace ks {

class Content {
public:
    struct SceneEntry {
        std::string name;
        int buildIndex = -1;
        std::filesystem::path file;  // absolute
        std::string label;           // "scenes/Gameplay.json", used in messages
    };

    // Reads the scene index and catalogues templates and assets under the folder.
    explicit Content(std::filesystem::path root);

    // Where a content folder was found, and by which rule (for the one log line that says so).
    struct Location {
        std::filesystem::path folder;
        std::string foundBy;  // "next to the executable", "KS_CONTENT_DIR" or "the source folder"
    };

    // The content folder.
    const std::filesystem::path& root() const { return contentRoot; }
    // The default content folder: an installed tree's share/kickstand beside the executable's
    // bin/, else $KS_CONTENT_DIR, else the source tree's content/ (developers' builds).
    static std::filesystem::path defaultRoot();
    // defaultRoot() with the rule that found it.
    static Location locateDefault();
    // The rules of locateDefault() on given inputs: `executable` is the running program's real
    // path (may be empty), `environment` the value of KS_CONTENT_DIR (nullptr when unset) and
    // `sourceFolder` the compiled-in source tree (may be empty). A candidate counts only when
    // it holds scenes/index.json; the source folder is the last resort either way.
    static Location locate(const std::filesystem::path& executable, const char* environment,
                           const std::filesystem::path& sourceFolder);

    // --- scenes
    // The scene with the name, or nullptr.
    const SceneEntry* sceneByName(std::string_view name) const;
    // The scene with the build index, or nullptr.
    const SceneEntry* sceneByIndex(int buildIndex) const;
    // Every scene name in build-index order (aliases included).
    std::vector<std::string> sceneNames() const;
    // The scene with the lowest build index, or nullptr when the index is empty.
    const SceneEntry* firstScene() const;
    // Problems met while reading the index (also logged).
    const std::vector<std::string>& indexProblems() const { return problems; }

    // --- templates
    // True when a template of that name exists.
    bool hasTemplate(std::string_view name) const;
    // The parsed template, cached; nullptr with the reason in `error` when missing or broken.
    std::shared_ptr<const nlohmann::json> templateJson(std::string_view name, std::string& error);
    // The message label of a template ("templates/Bike.json").
    std::string templateLabel(std::string_view name) const;
    // Every template name.
    std::vector<std::string> templateNames() const;

    // --- assets (any other file: meshes, sounds, textures, fonts, tables)
    // The file of a catalogued asset ("sounds/click.wav"), or nullopt.
    std::optional<std::filesystem::path> assetFile(std::string_view name) const;
    // Re-scans the folder (after a generator wrote new files).
    void rescan();

    // Reads and parses a JSON file; nullopt with a message in `error` on failure.
    static std::optional<nlohmann::json> readJsonFile(const std::filesystem::path& file, std::string& error);

private:
    void readIndex();
    std::filesystem::path contentRoot;
    std::vector<SceneEntry> scenes;
    std::vector<std::string> problems;
    std::map<std::string, std::filesystem::path, std::less<>> templates;
    std::map<std::string, std::filesystem::path, std::less<>> assets;
    std::mutex cacheMutex;
    std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> templateCache;
};

}  // namespace ks
