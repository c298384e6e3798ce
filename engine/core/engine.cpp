/*
 * Owns the scene objects and services and drives them one frame at a time. Components enter
 * through componentAttached, which lists them by hook; create, enable and start then run in that
 * order, guarded by flags on the component. The destroy calls only queue, and processDestroys ends
 * what is due after rendering. Hooks may call back into the engine while it works, so phase lists
 * are walked by index and get null slots during a phase, and the creation and destroy queues are
 * swapped out before their hooks run.
 */
#include "engine/core/engine.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/content.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/routine_state.h"
#include "engine/core/scene_loader.h"
#include "engine/core/scene_manager.h"
#include "engine/core/store/settings_store.h"

namespace ks {

Engine::Engine(EngineConfig config) : engineConfig(std::move(config)) {
    randomGenerator = std::make_unique<Random>(engineConfig.seed);
    wallClock = engineConfig.clock ? engineConfig.clock : std::make_shared<SystemClock>();
    settings = std::make_unique<SettingsStore>(engineConfig.storeFile);
    if (engineConfig.contentDir.empty()) engineConfig.contentDir = Content::defaultRoot();
    contentCatalog = std::make_unique<Content>(engineConfig.contentDir);
    sceneManager = std::make_unique<SceneManager>(*this);
}

Engine::~Engine() {
    shutdown();
    // Objects go first: their disable and destroy hooks still talk to the services.
    destroyTrees(roots());
    routines.clear();
    timedCalls.clear();
    // The services go after it and from the back of the sorted list, so a service with a higher
    // order() ends before one with a lower.
    sceneManager.reset();
    while (!services.empty()) services.pop_back();
}

void Engine::shutdown() {
    // An explicit shutdown is followed by another call from the destructor; the flag keeps the
    // commit to the first.
    if (isShutDown) return;
    isShutDown = true;
    settings->commitNow();
}

void Engine::addService(std::type_index type, std::unique_ptr<EngineService> service) {
    EngineService* raw = service.get();
    auto existing = servicesByType.find(type);
    if (existing != servicesByType.end()) {
        // A second service under the same type replaces the first, which is destroyed here, so
        // pointers to the old one must not be kept.
        auto it = std::find_if(services.begin(), services.end(),
                               [&](const auto& s) { return s.get() == existing->second; });
        if (it != services.end()) services.erase(it);
    }
    servicesByType[type] = raw;
    services.push_back(std::move(service));
    // Stable, so services with equal order() keep the order in which they were added.
    std::stable_sort(services.begin(), services.end(),
                     [](const auto& a, const auto& b) { return a->order() < b->order(); });
}

// --- objects

SceneObject& Engine::createObject(std::string name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *object;
    objectsByTag[ref.tag()].push_back(&ref);
    // A child takes over its parent's active state. The scene handle is set here for roots alone,
    // and rootsOfScene looks at roots alone; children leave with their root.
    if (parent) {
        ref.parentObject = parent;
        ref.isActiveInHierarchy = parent->isActiveInHierarchy;
        parent->children.push_back(std::move(object));
    } else {
        ref.sceneHandle = activeSceneHandle;
        rootObjects.push_back(std::move(object));
    }
    return ref;
}

SceneObject* Engine::instantiate(const TemplateRef& templateName, SceneObject* parent) {
    return instantiateAt(templateName, nullptr, nullptr, parent);
}

SceneObject* Engine::instantiate(const TemplateRef& templateName, const Vec3& position, const Quat& rotation,
                                 SceneObject* parent) {
    return instantiateAt(templateName, &position, &rotation, parent);
}

SceneObject* Engine::instantiateAt(const TemplateRef& templateName, const Vec3* position, const Quat* rotation,
                                   SceneObject* parent) {
    std::string error;
    auto document = contentCatalog->templateJson(templateName.name, error);
    if (!document) {
        Log::warning("instantiate: " + error);
        return nullptr;
    }
    return instantiateTemplateDocument(*this, *document, contentCatalog->templateLabel(templateName.name), parent,
                                       position, rotation);
}

void Engine::destroy(SceneObject& object, double delay) {
    if (object.destroyed) return;
    // Held through a Ref and tested again when due, because the object may have ended by another
    // path. At game time 10 a delay of 2.5 is due at 12.5; a negative delay counts as zero.
    pendingDestroys.push_back({Ref<SceneObject>(object), {}, clockTime.gameTime() + std::max(0.0, delay)});
}

void Engine::destroy(Component& component) {
    if (component.destroyed) return;
    pendingDestroys.push_back({{}, Ref<Component>(component), clockTime.gameTime()});
}

namespace {
// Appends the object and then its descendants, each parent before its children; endComponents gets
// its parents-first order from this.
void collectSubtree(SceneObject& object, std::vector<SceneObject*>& out) {
    out.push_back(&object);
    for (size_t i = 0; i < object.childCount(); ++i) collectSubtree(object.child(i), out);
}
}  // namespace

void Engine::destroyImmediate(SceneObject& object) { destroyTrees({&object}); }

// Marks all the trees as destroyed before the first hook runs, so a hook that destroys one of
// these objects again stops at the flag and does not end it twice.
void Engine::destroyTrees(const std::vector<SceneObject*>& tops) {
    std::vector<SceneObject*> subtree;
    std::vector<SceneObject*> collectedTops;
    for (SceneObject* top : tops) {
        if (!top || top->destroyed) continue;
        // Marks where this top's part begins. With the tops {child, parent} the child is collected
        // first, then the parent's walk brings it in again, and the erase below drops that second
        // copy because it is already flagged.
        const size_t first = subtree.size();
        collectSubtree(*top, subtree);
        // A top listed inside an earlier top's tree is already collected.
        subtree.erase(std::remove_if(subtree.begin() + static_cast<long>(first), subtree.end(),
                                     [](SceneObject* o) { return o->destroyed; }),
                      subtree.end());
        for (size_t i = first; i < subtree.size(); ++i) subtree[i]->destroyed = true;
        collectedTops.push_back(top);
    }
    if (subtree.empty()) return;
    // Only trees whose parent survives are unhooked; the rest go with their destroyed ancestor.
    std::vector<SceneObject*> detachList;
    for (SceneObject* top : collectedTops)
        if (!top->parentObject || !top->parentObject->destroyed) detachList.push_back(top);
    // The flags are cleared directly, so find and the tag look-ups pass over the dying objects
    // while their hooks run; the disable hooks themselves come from endComponents.
    for (SceneObject* o : subtree) o->isActiveInHierarchy = false;
    // A hook may add components to a dying object; they end too, in a later round.
    for (int round = 0; round < 8; ++round) {
        // Collected anew in each round. A component added by a hook finds its owner inactive in
        // componentAttached, so as long as that holds it ends without a create or destroy hook.
        std::vector<Component*> doomed;
        for (SceneObject* o : subtree)
            for (auto& c : o->components)
                if (c->isAlive()) doomed.push_back(c.get());
        if (doomed.empty()) break;
        endComponents(doomed);
    }
    // The tag index holds plain pointers, so the objects must leave it before the lists below free
    // them.
    for (SceneObject* o : subtree) releaseObject(*o);
    // Unhook in one pass per owner list: a scene of thousands of roots must not go quadratic.
    bool anyRoot = false;
    std::vector<SceneObject*> parents;
    for (SceneObject* top : detachList) {
        if (!top->parentObject) anyRoot = true;
        else if (std::find(parents.begin(), parents.end(), top->parentObject) == parents.end())
            parents.push_back(top->parentObject);
    }
    auto dropDestroyed = [](std::vector<std::unique_ptr<SceneObject>>& list) {
        list.erase(std::remove_if(list.begin(), list.end(), [](const auto& o) { return o->destroyed; }), list.end());
    };
    for (SceneObject* parent : parents) dropDestroyed(parent->children);
    if (anyRoot) dropDestroyed(rootObjects);
}

void Engine::purgeDestroyedComponents() {
    // While a phase walks the list by index the slots only become null; the list shrinks later.
    auto gone = [](Component* c) { return !c || c->destroyed; };
    if (phaseDepth > 0) {
        // A null slot keeps the indexes in place, so a runPhase loop in progress neither skips nor
        // repeats a component.
        for (auto& slot : componentsInOrder)
            if (slot && slot->destroyed) slot = nullptr;
        for (auto& list : phaseLists)
            for (auto& slot : list)
                if (slot && slot->destroyed) slot = nullptr;
        // processDestroys reads this flag once the phases are over and calls back here to erase
        // the null slots.
        componentsNeedCompaction = true;
        return;
    }
    componentsInOrder.erase(std::remove_if(componentsInOrder.begin(), componentsInOrder.end(), gone),
                            componentsInOrder.end());
    for (auto& list : phaseLists) list.erase(std::remove_if(list.begin(), list.end(), gone), list.end());
    componentsNeedCompaction = false;
}

void Engine::endComponents(const std::vector<Component*>& list) {
    // Each step runs for the whole list before the next, parents' components first, so that every
    // destroy hook can still reach the others through its Refs: none ends before the last destroy
    // hook has run. A component that never got its create hook gets no destroy hook.
    for (Component* c : list) runDisable(*c);
    for (Component* c : list) {
        if (c->hasCreated && !c->destroyed) {
            // Set before the hook, so a nested endComponents on the same component does not run
            // onDestroy twice, and setEnabled does nothing from here on.
            c->destroyed = true;
            c->onDestroy();
        }
        c->destroyed = true;
    }
    for (Component* c : list) {
        c->inCreationBatch = false;
        stopRoutinesOf(*c);
        cancelCallsOf(*c);
        c->endLifetime();
    }
    purgeDestroyedComponents();
}

// Ends the object's lifetime without freeing it; the caller drops the owning pointer afterwards.
void Engine::releaseObject(SceneObject& object) {
    auto tagged = objectsByTag.find(object.tag());
    if (tagged != objectsByTag.end()) {
        auto& list = tagged->second;
        list.erase(std::remove(list.begin(), list.end(), &object), list.end());
    }
    object.destroyed = true;
    object.endLifetime();
}

// Moves the object out of the list that owns it and hands ownership to the caller, or returns null
// when that list does not hold it.
std::unique_ptr<SceneObject> Engine::detach(SceneObject& object) {
    auto& list = object.parentObject ? object.parentObject->children : rootObjects;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == &object) {
            std::unique_ptr<SceneObject> owned = std::move(*it);
            list.erase(it);
            return owned;
        }
    return nullptr;
}

// Undoes a creation that failed partway. Components still waiting for their create hook get no
// destroy hook from endComponents, and each root is freed at once with its children.
void Engine::abandonCreation(const std::vector<SceneObject*>& roots) {
    for (SceneObject* root : roots) {
        if (!root || root->destroyed) continue;
        std::vector<SceneObject*> subtree;
        collectSubtree(*root, subtree);
        std::vector<Component*> unborn;
        for (SceneObject* o : subtree)
            for (auto& c : o->components) unborn.push_back(c.get());
        endComponents(unborn);
        for (SceneObject* o : subtree) releaseObject(*o);
        detach(*root).reset();
    }
}

SceneObject* Engine::find(std::string_view name) const {
    // Roots are tried before any child, so an active root named Door wins over a child named Door
    // in an earlier tree. After that the first match in depth-first order counts.
    for (const auto& root : rootObjects) {
        if (!root->isActiveInHierarchy) continue;
        if (root->objectName == name) return root.get();
    }
    for (const auto& root : rootObjects) {
        if (!root->isActiveInHierarchy) continue;
        std::vector<SceneObject*> subtree;
        collectSubtree(*root, subtree);
        for (SceneObject* o : subtree)
            if (o->isActiveInHierarchy && o->objectName == name) return o;
    }
    return nullptr;
}

SceneObject* Engine::findByPath(std::string_view path) const {
    // For /World/Door/Handle the leading slash goes, World selects the root and Door/Handle is
    // passed on to it. Roots are matched even when inactive, unlike in find.
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& root : rootObjects) {
        if (root->destroyed || root->objectName != first) continue;
        if (slash == std::string_view::npos) return root.get();
        // Getting the root itself back counts as no match, so the search goes on to another root
        // of the same name.
        if (SceneObject* found = root->findByPath(path.substr(slash + 1)); found && found != root.get())
            return found;
    }
    return nullptr;
}

SceneObject* Engine::findWithTag(std::string_view tag) const {
    auto it = objectsByTag.find(std::string(tag));
    if (it == objectsByTag.end()) return nullptr;
    // The list runs in the order in which objects got the tag, so a retagged object stands behind
    // those that already had it.
    for (SceneObject* o : it->second)
        if (o->isActiveInHierarchy && !o->destroyed) return o;
    return nullptr;
}

std::vector<SceneObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> out;
    auto it = objectsByTag.find(std::string(tag));
    if (it == objectsByTag.end()) return out;
    for (SceneObject* o : it->second)
        if (o->isActiveInHierarchy && !o->destroyed) out.push_back(o);
    return out;
}

std::vector<SceneObject*> Engine::roots() const {
    std::vector<SceneObject*> out;
    for (const auto& r : rootObjects)
        if (!r->destroyed) out.push_back(r.get());
    return out;
}

std::vector<SceneObject*> Engine::rootsOfScene(SceneHandle scene) const {
    std::vector<SceneObject*> out;
    for (const auto& r : rootObjects)
        if (!r->destroyed && r->sceneHandle == scene) out.push_back(r.get());
    return out;
}

void Engine::unloadScene(SceneHandle scene) {
    // Services are told first, while the scene's objects still exist.
    for (auto& service : services) service->sceneUnloading(scene);
    destroyTrees(rootsOfScene(scene));
}

// Expects object.tag() to return the new tag already, which is why the old one is passed in.
void Engine::tagChanged(SceneObject& object, const std::string& oldTag) {
    auto& oldList = objectsByTag[oldTag];
    oldList.erase(std::remove(oldList.begin(), oldList.end(), &object), oldList.end());
    objectsByTag[object.tag()].push_back(&object);
}

// --- lifecycle plumbing

void Engine::componentAttached(Component& component) {
    component.creationIndex = nextCreationIndex++;
    componentsInOrder.push_back(&component);
    // A component joins only the lists in its mask: with kHookFrame alone it is in list 0 and the
    // other phases never visit it. The default mask joins all three.
    for (uint32_t hook : {kHookFrame, kHookLateFrame, kHookPhysicsStep})
        if (component.hooks & hook) phaseLists[static_cast<size_t>(phaseListOf(hook))].push_back(&component);
    // While a creation is open the hooks are put off to endCreation, so they do not run on a
    // half-built tree.
    if (creationDepth > 0) {
        component.inCreationBatch = true;
        creationBatch.emplace_back(component);
        return;
    }
    // On an inactive object nothing runs yet; objectActivated makes up for it when the object is
    // switched on.
    if (component.owner->activeInHierarchy()) {
        runCreate(component);
        runEnable(component);
    }
}

void Engine::endCreation() {
    // Only closing the outermost creation goes on: at depth 2 the first call lowers it to 1 and
    // returns. A call with no creation open does nothing.
    if (creationDepth == 0 || --creationDepth > 0) return;
    std::vector<Ref<Component>> batch;
    // Swapped out first, so a hook that opens a creation of its own fills a fresh list and not the
    // one being walked.
    batch.swap(creationBatch);
    // Cleared for the whole batch beforehand, because runCreate and runEnable refuse a component
    // that still carries the flag.
    for (auto& ref : batch)
        if (Component* c = ref.get()) c->inCreationBatch = false;
    // Every create hook of the batch runs before any enable hook.
    for (auto& ref : batch)
        if (Component* c = ref.get(); c && c->owner->activeInHierarchy()) runCreate(*c);
    // The Refs and active states are read again, since a create hook may have ended another
    // component or switched its object off.
    for (auto& ref : batch)
        if (Component* c = ref.get(); c && c->owner->activeInHierarchy()) runEnable(*c);
}

void Engine::runCreate(Component& c) {
    if (c.hasCreated || c.destroyed || c.inCreationBatch) return;
    // Raised before the hook, so a create hook that activates objects cannot cause a second
    // onCreate for this component.
    c.hasCreated = true;
    c.onCreate();
}

// Several paths call this without checking first; enabledNotified makes a repeat do nothing and
// pairs each onEnable with at most one onDisable.
void Engine::runEnable(Component& c) {
    if (!c.hasCreated || c.enabledNotified || !c.isEnabled || c.destroyed || c.inCreationBatch) return;
    if (!c.owner->activeInHierarchy()) return;
    c.enabledNotified = true;
    c.onEnable();
    // A component disabled and enabled again before its start is queued twice; startPending skips
    // the second entry because hasStarted is set by then.
    if (!c.hasStarted) pendingStart.emplace_back(c);
}

void Engine::runDisable(Component& c) {
    if (!c.enabledNotified) return;
    c.enabledNotified = false;
    c.onDisable();
}

void Engine::objectActivated(SceneObject& object) {
    std::vector<SceneObject*> changed;
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->isActiveInHierarchy = true;
        changed.push_back(o);
        // Pushed in reverse so that the first child comes off the stack first: with children A and
        // B, A's subtree is listed before B. A child switched off itself keeps everything below it
        // inactive.
        for (size_t i = o->children.size(); i-- > 0;)
            if (o->children[i]->isActiveSelf) stack.push_back(o->children[i].get());
    }
    // All create hooks run before the first enable hook. The component lists are walked by index
    // because a hook may add to them.
    for (SceneObject* o : changed)
        for (size_t i = 0; i < o->components.size(); ++i) runCreate(*o->components[i]);
    for (SceneObject* o : changed) {
        if (!o->isActiveInHierarchy) continue;  // a create hook switched it off again
        for (size_t i = 0; i < o->components.size(); ++i) runEnable(*o->components[i]);
    }
}

void Engine::objectDeactivated(SceneObject& object) {
    std::vector<SceneObject*> changed;
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        // An object that is already inactive is passed over together with its children, so they
        // get no further disable pass.
        if (!o->isActiveInHierarchy) continue;
        o->isActiveInHierarchy = false;
        changed.push_back(o);
        for (size_t i = o->children.size(); i-- > 0;) stack.push_back(o->children[i].get());
    }
    // The whole subtree already counts as inactive when the first disable hook runs. Timed calls
    // are left pending.
    for (SceneObject* o : changed)
        for (size_t i = 0; i < o->components.size(); ++i) {
            runDisable(*o->components[i]);
            // Done here and not in runDisable, so setEnabled(false) alone does not stop the
            // routines.
            stopRoutinesOf(*o->components[i]);
        }
}

void Engine::startPending() {
    if (pendingStart.empty()) return;
    // Starts follow creation order, not enable order: serial 3 starts before serial 7 even if 7
    // was enabled first. An ended component counts as 0 and is skipped below.
    std::stable_sort(pendingStart.begin(), pendingStart.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
        const Component* x = a.get();
        const Component* y = b.get();
        return (x ? x->creationIndex : 0) < (y ? y->creationIndex : 0);
    });
    // The size is read anew each time, because a start hook may enable more components; they are
    // appended and start in this same pass, after the sorted ones.
    for (size_t i = 0; i < pendingStart.size(); ++i) {
        Component* c = pendingStart[i].get();
        // A component disabled before its turn is dropped from the queue; with hasStarted still
        // false, its next runEnable queues it again.
        if (!c || c->hasStarted || !c->enabledNotified || c->destroyed) continue;
        c->hasStarted = true;
        c->onStart();
    }
    pendingStart.clear();
}

int Engine::phaseListOf(uint32_t hook) {
    switch (hook) {
        case kHookFrame: return 0;
        case kHookLateFrame: return 1;
        case kHookPhysicsStep: return 2;
        default: return -1;
    }
}

void Engine::runPhase(uint32_t hook) {
    ++phaseDepth;
    // Lowers the depth on each way out, including the early return and an exception, so that
    // purgeDestroyedComponents can shrink the lists again.
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{phaseDepth};
    const int which = phaseListOf(hook);
    if (which < 0) return;
    // Components created during the phase join the list's end and wait for the next phase.
    const std::vector<Component*>& list = phaseLists[static_cast<size_t>(which)];
    // The list cannot shrink during the loop, as purging only writes null while phaseDepth is
    // above zero, so indexes below this count stay valid.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!c || !c->hasStarted || !c->enabledNotified) continue;
        switch (hook) {
            case kHookFrame: c->onFrame(); break;
            case kHookLateFrame: c->onLateFrame(); break;
            case kHookPhysicsStep: c->onPhysicsStep(); break;
            default: break;
        }
    }
}

void Engine::processDestroys() {
    // Destroy hooks may queue further destroys; those due now run in the same pass.
    for (int pass = 0; pass < 8 && !pendingDestroys.empty(); ++pass) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& p : pendingDestroys) {
            // The margin absorbs rounding: at game time 2.0 an entry due at 2.0000000001 is taken
            // now and not a frame later.
            if (p.dueGameTime <= clockTime.gameTime() + 1e-9) due.push_back(std::move(p));
            else later.push_back(std::move(p));
        }
        // Swapped before the hooks run, so what they queue lands in the live list for the next
        // pass. Whatever is left after eight passes waits for the next call.
        pendingDestroys.swap(later);
        if (due.empty()) break;
        for (auto& p : due) {
            if (SceneObject* o = p.object.get()) {
                destroyImmediate(*o);
            } else if (Component* c = p.component.get()) {
                SceneObject& owner = *c->owner;
                endComponents({c});
                // The erase frees the component, so it comes after endComponents has taken its
                // pointer out of the phase lists.
                auto& list = owner.components;
                list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p2) { return p2.get() == c; }),
                           list.end());
                ++owner.componentsVersion;
            }
        }
    }
    if (componentsNeedCompaction) purgeDestroyedComponents();
}

// --- the frame loop

void Engine::frame(double realSeconds) {
    if (realSeconds < 0) realSeconds = 0;
    ++clockTime.frames;
    // Only realTotal takes the full time. With a maxFrame of 0.1, a stall of 3 seconds adds 3 to
    // realTotal but at most 0.1 to unscaledTotal, which also limits the physics steps to catch up
    // on.
    const double capped = std::min(realSeconds, clockTime.maxFrame);
    clockTime.realTotal += realSeconds;
    clockTime.unscaledFrame = capped;
    clockTime.unscaledTotal += capped;
    clockTime.scaledFrame = capped * clockTime.scale;
    clockTime.scaledTotal += clockTime.scaledFrame;

    for (size_t i = 0; i < services.size(); ++i) services[i]->beginFrame();

    clockTime.physicsAccumulator += clockTime.scaledFrame;
    const double step = clockTime.fixedStepSeconds;
    // With an empty accumulator, a step of 0.02 and a scaled frame of 0.05, two steps run and 0.01
    // is carried over. The step must be above zero or the loop would not end.
    while (clockTime.physicsAccumulator + 1e-9 >= step) {
        clockTime.physicsAccumulator -= step;
        // Components enabled during the previous step start before they take part in this one.
        startPending();
        clockTime.inPhysicsStep = true;
        runPhase(kHookPhysicsStep);
        for (size_t i = 0; i < services.size(); ++i) services[i]->simulate(step);
        clockTime.inPhysicsStep = false;
        clockTime.fixedTotal += step;
    }
    // The margin in the loop can let a step run with the accumulator slightly short, which leaves
    // a tiny negative rest.
    if (clockTime.physicsAccumulator < 0) clockTime.physicsAccumulator = 0;

    // Needed again for frames without a physics step and for components enabled since the last
    // one.
    startPending();
    runPhase(kHookFrame);
    runScheduled();
    runPhase(kHookLateFrame);
    for (size_t i = 0; i < services.size(); ++i) services[i]->render();
    // No phase is running here, so the lists can be compacted. An object destroyed in onFrame
    // still exists during the late frame and render.
    processDestroys();
    sceneManager->update();
    for (size_t i = 0; i < services.size(); ++i) services[i]->endFrame();
    // Real time is passed, so it keeps advancing for the store even at scale 0.
    settings->tick(clockTime.realTotal);
}

void Engine::runFrames(int n, double seconds) {
    for (int i = 0; i < n; ++i) frame(seconds);
}

void Engine::runSeconds(double seconds, double step) {
    // The margin prevents an extra frame through rounding: ten steps of 0.1 from zero add up to
    // just under 1.0, which counts as the end. The step must be positive.
    const double end = clockTime.realTotal + seconds - 1e-9;
    while (clockTime.realTotal < end) frame(step);
}

void Engine::setApplicationPaused(bool paused) {
    if (paused) settings->commitNow();
    for (auto& service : services) service->applicationPaused(paused);
}

}  // namespace ks
