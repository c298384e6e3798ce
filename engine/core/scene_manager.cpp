/*
 * Changes scenes at a fixed point of the frame: a direct request is only noted, and update carries
 * it out. Direct, background and immediate loads all end in activate, which builds the new scene
 * before the old one is unloaded, so a broken file leaves the current scene in place. A background
 * load is read on another thread, parked in pendingDocument and activated by update once its
 * allowActivation flag permits.
 */
#include "engine/core/scene_manager.h"

#include <chrono>

#include "engine/core/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_loader.h"

namespace ks {

SceneManager::~SceneManager() = default;

// Each request replaces the one before, so only the last before the next update is carried out.
bool SceneManager::loadScene(std::string_view name, LoadMode mode) {
    if (!engine.content().sceneByName(name)) {
        Log::warning("SceneManager: unknown scene '" + std::string(name) + "'");
        return false;
    }
    pending = Pending{std::string(name), mode};
    return true;
}

bool SceneManager::loadScene(int buildIndex, LoadMode mode) {
    const Content::SceneEntry* entry = engine.content().sceneByIndex(buildIndex);
    if (!entry) {
        Log::warning("SceneManager: no scene with build index " + std::to_string(buildIndex));
        return false;
    }
    pending = Pending{entry->name, mode};
    return true;
}

std::shared_ptr<AsyncSceneLoad> SceneManager::loadSceneAsync(std::string_view name, LoadMode mode) {
    const Content::SceneEntry* entry = engine.content().sceneByName(name);
    if (!entry) {
        Log::warning("SceneManager: unknown scene '" + std::string(name) + "'");
        return nullptr;
    }
    // A load held back by allowActivation also counts as running and blocks further ones until it
    // has activated.
    if (background && !background->done) {
        Log::warning("SceneManager: a background load of '" + background->name + "' is still running; '" +
                     std::string(name) + "' is ignored");
        return nullptr;
    }
    auto load = std::make_shared<AsyncSceneLoad>();
    load->name = entry->name;
    load->mode = mode;
    load->currentProgress = 0.1f;
    // Copied so that the reading thread does not touch the content's entry.
    const auto file = entry->file;
    auto* error = &load->readError;
    // Reading and parsing run off the main thread; objects are made on the main thread later.
    load->reading = std::async(std::launch::async, [file, error] { return Content::readJsonFile(file, *error); });
    background = load;
    return load;
}

// After loadDocumentNow the active name is that document's label, so a reload then works only if
// content also has a scene of that name.
void SceneManager::reloadCurrentScene() {
    if (!activeName.empty()) loadScene(activeName);
}

bool SceneManager::isSceneLoaded(std::string_view name) const {
    for (const auto& s : loaded)
        if (s.name == name) return true;
    return false;
}

bool SceneManager::loadSceneNow(std::string_view name, LoadMode mode) {
    const Content::SceneEntry* entry = engine.content().sceneByName(name);
    if (!entry) {
        Log::warning("SceneManager: unknown scene '" + std::string(name) + "'");
        return false;
    }
    std::string error;
    auto document = Content::readJsonFile(entry->file, error);
    if (!document) {
        Log::warning(entry->label + ": " + error);
        return false;
    }
    return activate(entry->name, *document, mode);
}

bool SceneManager::loadDocumentNow(const nlohmann::json& document, const std::string& label, LoadMode mode) {
    return activate(label, document, mode);
}

// On failure the previous active handle is restored, and the list of loaded scenes and the active
// name stay as they were. A handle used by a failed load is not given out again.
bool SceneManager::activate(const std::string& name, const nlohmann::json& document, LoadMode mode) {
    const Content::SceneEntry* entry = engine.content().sceneByName(name);
    const std::string label = entry ? entry->label : name;
    const SceneHandle previousActive = engine.activeScene();
    const SceneHandle handle = nextHandle++;
    engine.setActiveScene(handle);
    std::vector<Loaded> unloaded;
    auto unloadOld = [&] {
        if (mode != LoadMode::Single) return;
        // The new scene is complete but its hooks have not run: the old one goes first.
        std::vector<SceneHandle> handles{0};
        for (const auto& s : loaded) handles.push_back(s.handle);
        for (SceneHandle h : handles) engine.unloadScene(h);
        unloaded.swap(loaded);
    };
    LoadResult result = loadSceneDocument(engine, document, label, handle, nullptr, unloadOld);
    if (!result.ok) {
        engine.setActiveScene(previousActive);
        Log::warning("SceneManager: scene '" + name + "' was not loaded");
        return false;
    }
    loaded.push_back({name, entry ? entry->buildIndex : -1, handle});
    if (mode == LoadMode::Single) {
        activeName = name;
        activeIndex = entry ? entry->buildIndex : -1;
    } else {
        engine.setActiveScene(previousActive);
    }
    return true;
}

void SceneManager::update() {
    if (pending) {
        Pending change = std::move(*pending);
        // Cleared before loading, so that a loadScene call from the new scene's hooks is kept for
        // the next update.
        pending.reset();
        loadSceneNow(change.name, change.mode);
    }
    if (background && !background->done) {
        AsyncSceneLoad& load = *background;
        if (load.reading.valid() && waitForReads) load.reading.wait();
        // get() leaves the future invalid, so a document already parked skips this block on later
        // frames.
        if (load.reading.valid() &&
            load.reading.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            auto document = load.reading.get();
            if (!document) {
                Log::warning("SceneManager: background load of '" + load.name + "' failed: " + load.readError);
                load.hasFailed = true;
                load.done = true;
                background.reset();
                return;
            }
            pendingDocument = std::move(document);
            load.currentProgress = 0.9f;
        }
        if (pendingDocument && load.allowActivation) {
            auto document = std::move(*pendingDocument);
            pendingDocument.reset();
            // done is still false during this call, so loadSceneAsync refuses requests made by
            // hooks and background keeps pointing at load.
            const bool ok = activate(load.name, document, load.mode);
            // A failed activation leaves progress at 0.9. done is set either way, and hasFailed
            // tells the outcomes apart.
            load.hasFailed = !ok;
            load.currentProgress = ok ? 1.0f : load.currentProgress;
            load.done = true;
            background.reset();
        }
    }
}

}  // namespace ks
