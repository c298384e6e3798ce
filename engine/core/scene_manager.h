#pragma once
// SceneManager: loads scenes by name or build index at the end of the frame, in the background
// with progress and a hold-activation flag, additively, and reloads the current one.
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/scene_object.h"

namespace ks {

class Engine;

enum class LoadMode { Single, Additive };

// A background load in flight. Progress runs 0..0.9 while reading and 1 once activated.
class AsyncSceneLoad {
public:
    // Progress 0..1.
    float progress() const { return currentProgress; }
    // True once the scene has been activated.
    bool isDone() const { return done; }
    // True when the load failed (unreadable or broken scene file); it never activates.
    bool failed() const { return hasFailed; }
    // The scene being loaded.
    const std::string& sceneName() const { return name; }
    // While false, a finished read waits at 0.9 without replacing the current scene.
    bool allowActivation = true;

private:
    friend class SceneManager;
    std::string name;
    LoadMode mode = LoadMode::Single;
    std::future<std::optional<nlohmann::json>> reading;
    std::string readError;
    float currentProgress = 0;
    bool done = false;
    bool hasFailed = false;
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine) : engine(engine) {}
    ~SceneManager();

    // Loads the scene at the end of this frame; false with a warning when the name is unknown.
    bool loadScene(std::string_view name, LoadMode mode = LoadMode::Single);
    // Loads the scene with the build index at the end of this frame; false when there is none.
    bool loadScene(int buildIndex, LoadMode mode = LoadMode::Single);
    // Starts reading a scene in the background; nullptr (with a warning) when the name is unknown
    // or another background load is still in flight.
    std::shared_ptr<AsyncSceneLoad> loadSceneAsync(std::string_view name, LoadMode mode = LoadMode::Single);
    // Loads the current scene again at the end of this frame.
    void reloadCurrentScene();
    // Loads a scene at once (tests and the runner's first scene); false on any failure.
    bool loadSceneNow(std::string_view name, LoadMode mode = LoadMode::Single);
    // Loads a scene document given in code at once, as if it were a file with that label.
    bool loadDocumentNow(const nlohmann::json& document, const std::string& label,
                         LoadMode mode = LoadMode::Single);

    // The name of the active (last singly loaded) scene, "" before any.
    const std::string& activeSceneName() const { return activeName; }
    // The build index of the active scene, -1 before any.
    int activeSceneBuildIndex() const { return activeIndex; }
    // True when a scene of that name is loaded.
    bool isSceneLoaded(std::string_view name) const;
    // True when a direct change is waiting for the end of the frame.
    bool hasPendingChange() const { return pending.has_value(); }
    // True while a background load has not yet activated (or failed).
    bool isLoadingInBackground() const { return background != nullptr; }
    // When set, a background read is waited for at the next frame instead of polled. A run on a
    // fixed step that goes as fast as the CPU allows has no wall time to give a reading thread,
    // so without this its scene changes would land on whichever frame the machine's load allows.
    void setWaitForBackgroundReads(bool wait) { waitForReads = wait; }

    // Applies a pending change and advances background loads; the engine calls it each frame.
    void update();

private:
    struct Loaded {
        std::string name;
        int buildIndex;
        SceneHandle handle;
    };
    struct Pending {
        std::string name;
        LoadMode mode;
    };
    bool activate(const std::string& name, const nlohmann::json& document, LoadMode mode);

    Engine& engine;
    std::optional<Pending> pending;
    std::shared_ptr<AsyncSceneLoad> background;
    std::optional<nlohmann::json> pendingDocument;  // read, waiting for activation
    std::vector<Loaded> loaded;
    std::string activeName;
    int activeIndex = -1;
    SceneHandle nextHandle = 1;
    bool waitForReads = false;
};

}  // namespace ks
