#pragma once
// Engine: owns the scene tree, the frame loop, time, the schedulers, the services of the other
// engine modules and the settings store. One frame runs:
//   input (services' beginFrame) -> physics steps (each: onPhysicsStep of all components, the
//   services' simulate, which dispatches contacts) -> onFrame -> due routines and timed calls ->
//   onLateFrame -> services' render -> deferred destroys -> a pending scene change.
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace ks {

class Random;
class Clock;
class SettingsStore;
class SceneManager;
class Content;
struct RoutineState;

// A part of another engine module that joins the frame loop (physics, input, rendering, ...).
class EngineService {
public:
    virtual ~EngineService() = default;
    // Services run in ascending order within each phase.
    virtual int order() const { return 0; }
    // Start of a frame, before physics (input polling).
    virtual void beginFrame() {}
    // One physics step of `step` seconds, after every component's onPhysicsStep.
    virtual void simulate(double step) {}
    // After the late-frame phase (drawing).
    virtual void render() {}
    // After deferred destroys, at the very end of the frame.
    virtual void endFrame() {}
    // A scene is about to be unloaded (its objects are still there).
    virtual void sceneUnloading(SceneHandle scene) {}
    // The application was paused (true) or resumed (false).
    virtual void applicationPaused(bool paused) {}
};

struct EngineConfig {
    // The content folder; empty = Content::defaultRoot().
    std::filesystem::path contentDir;
    // The settings file; empty = an in-memory store (tests).
    std::filesystem::path storeFile;
    // Seed of the engine's random generator.
    uint64_t seed = 1;
    // The clock; nullptr = the system clock.
    std::shared_ptr<Clock> clock;
    // True when no window, no sound device and no GPU are used.
    bool headless = true;
    // False when no frame of this run is ever looked at: not shown in a window and not captured
    // by a screenshot (the headless runner, benchmarks). Components whose work only keeps the
    // picture up to date (posing riders, spinning wheels, painting the interface, particles)
    // skip it then; nothing the game decides may depend on that work.
    bool framesShown = true;
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- services
    Time& time() { return clockTime; }
    const Time& time() const { return clockTime; }
    Random& random() { return *randomGenerator; }
    Clock& clock() { return *wallClock; }
    SettingsStore& store() { return *settings; }
    SceneManager& scenes() { return *sceneManager; }
    Content& content() { return *contentCatalog; }
    const TypeRegistry& types() const { return TypeRegistry::global(); }
    const EngineConfig& config() const { return engineConfig; }
    bool headless() const { return engineConfig.headless; }
    // See EngineConfig::framesShown.
    bool framesShown() const { return engineConfig.framesShown; }
    // The service of type S, created on first use.
    template <class S>
    S& service() {
        auto it = servicesByType.find(typeid(S));
        if (it != servicesByType.end()) return static_cast<S&>(*it->second);
        auto created = std::make_unique<S>(*this);
        S& ref = *created;
        addService(typeid(S), std::move(created));
        return ref;
    }
    // The service of type S, or nullptr when none has been created.
    template <class S>
    S* findService() const {
        auto it = servicesByType.find(typeid(S));
        return it == servicesByType.end() ? nullptr : static_cast<S*>(it->second);
    }
    // Installs a service under the type S (for test doubles and alternative backends).
    template <class S>
    S& installService(std::unique_ptr<S> service) {
        S& ref = *service;
        addService(typeid(S), std::move(service));
        return ref;
    }

    // --- objects
    // Creates an empty active object (a root of the active scene, or under the parent).
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // Creates the object tree of a template at the template's own pose; nullptr on failure.
    SceneObject* instantiate(const TemplateRef& templateName, SceneObject* parent = nullptr);
    // Creates the object tree of a template at a world pose; nullptr on failure.
    SceneObject* instantiate(const TemplateRef& templateName, const Vec3& position, const Quat& rotation,
                             SceneObject* parent = nullptr);
    // Destroys an object and its subtree at the end of this frame, or `delay` seconds later.
    void destroy(SceneObject& object, double delay = 0);
    // Removes one component at the end of this frame.
    void destroy(Component& component);
    // Destroys at once, running disable and destroy hooks (scene unloading and tests).
    void destroyImmediate(SceneObject& object);
    // The first active object with the name, searching every loaded scene, or nullptr.
    SceneObject* find(std::string_view name) const;
    // The object at a "/"-separated path from a root ("Canvas/Panel/Text"), active or not.
    SceneObject* findByPath(std::string_view path) const;
    // The first active object with the tag, or nullptr.
    SceneObject* findWithTag(std::string_view tag) const;
    // Every active object with the tag, in tagging order.
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
    // The first component of type T on an active object (or any object when asked).
    template <class T>
    T* findComponent(bool includeInactive = false) const {
        for (const auto& root : rootObjects)
            if (T* found = root->getComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    // Every component of type T in every loaded scene.
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& root : rootObjects)
            for (T* t : root->getComponentsInChildren<T>(includeInactive)) out.push_back(t);
        return out;
    }
    // The root objects of every loaded scene, in creation order.
    std::vector<SceneObject*> roots() const;

    // --- the frame loop
    // Runs one whole frame that took `realSeconds` of wall-clock time.
    void frame(double realSeconds);
    // Runs n frames of `seconds` each.
    void runFrames(int n, double seconds = 1.0 / 60.0);
    // Runs frames of `step` seconds until `seconds` of real time have passed.
    void runSeconds(double seconds, double step = 1.0 / 60.0);
    // Asks the application loop to end after this frame.
    void requestQuit() { quitWanted = true; }
    // True once a quit was requested.
    bool quitRequested() const { return quitWanted; }
    // Takes a quit request back: a runner that plays several scripted runs in one process (the
    // soak) goes on after a run asked to end.
    void withdrawQuitRequest() { quitWanted = false; }
    // Tells the engine that the application was paused or resumed; pausing commits the store.
    void setApplicationPaused(bool paused);
    // Commits the store and releases scenes; called once by the application before exit.
    void shutdown();

    // --- creation batches: hooks of components created inside run when the outermost batch ends
    void beginCreation() { ++creationDepth; }
    void endCreation();
    // Destroys objects created in the open batch without running any hook (failed loads).
    void abandonCreation(const std::vector<SceneObject*>& roots);

    // --- scene membership (used by the scene manager)
    SceneHandle activeScene() const { return activeSceneHandle; }
    void setActiveScene(SceneHandle scene) { activeSceneHandle = scene; }
    // Every root object of one scene.
    std::vector<SceneObject*> rootsOfScene(SceneHandle scene) const;
    // Destroys every root of a scene that does not survive scene changes, at once.
    void unloadScene(SceneHandle scene);

private:
    friend class SceneObject;
    friend class Component;

    void addService(std::type_index type, std::unique_ptr<EngineService> service);
    SceneObject* instantiateAt(const TemplateRef& templateName, const Vec3* position, const Quat* rotation,
                               SceneObject* parent);
    // Lifecycle plumbing used by SceneObject and Component.
    void componentAttached(Component& component);
    void runCreate(Component& component);
    void runEnable(Component& component);
    void runDisable(Component& component);
    void objectActivated(SceneObject& object);
    void objectDeactivated(SceneObject& object);
    void tagChanged(SceneObject& object, const std::string& oldTag);
    void startPending();
    void runPhase(uint32_t hook);
    void runScheduled();
    void processDestroys();
    // Ends components in the fixed order (disable hooks, destroy hooks, then routines, timed calls
    // and weak handles); the one routine every way of destroying a component goes through.
    void endComponents(const std::vector<Component*>& list);
    // Forgets an object whose components have ended: its tag entry and its weak handles.
    void releaseObject(SceneObject& object);
    void destroyTrees(const std::vector<SceneObject*>& tops);
    void purgeDestroyedComponents();
    void stopRoutinesOf(Component& component);
    void cancelCallsOf(Component& component);
    std::unique_ptr<SceneObject> detach(SceneObject& object);

    EngineConfig engineConfig;
    Time clockTime;
    std::unique_ptr<Random> randomGenerator;
    std::shared_ptr<Clock> wallClock;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<Content> contentCatalog;
    std::unique_ptr<SceneManager> sceneManager;

    std::vector<std::unique_ptr<EngineService>> services;
    std::unordered_map<std::type_index, EngineService*> servicesByType;

    std::vector<std::unique_ptr<SceneObject>> rootObjects;
    std::vector<Component*> componentsInOrder;  // creation order; destroyed slots become null
    // The components with a frame, late-frame and physics-step hook, in creation order: most
    // components (widgets, volumes, colliders) have none, and walking every one of them three
    // times a frame was a large part of a headless race.
    std::array<std::vector<Component*>, 3> phaseLists;
    static int phaseListOf(uint32_t hook);
    bool componentsNeedCompaction = false;
    int phaseDepth = 0;
    uint64_t nextCreationIndex = 1;
    std::vector<Ref<Component>> pendingStart;
    std::vector<Ref<Component>> creationBatch;
    int creationDepth = 0;
    std::unordered_map<std::string, std::vector<SceneObject*>> objectsByTag;

    struct PendingDestroy {
        Ref<SceneObject> object;
        Ref<Component> component;
        double dueGameTime;
    };
    std::vector<PendingDestroy> pendingDestroys;

    struct TimedCall {
        Ref<Component> owner;
        std::string name;  // the registered operation, or "" for a member that is not one
        MethodKey method;  // the member, when known
        std::function<void(Component&)> run;
        double due;
        double period;  // < 0: once
        uint64_t scheduledFrame;
        bool cancelled = false;
    };
    std::vector<TimedCall> timedCalls;
    std::vector<std::unique_ptr<RoutineState>> routines;
    RoutineId nextRoutineId = 1;

    SceneHandle activeSceneHandle = 0;
    bool quitWanted = false;
    bool isShutDown = false;
};

}  // namespace ks
