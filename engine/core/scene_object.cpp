/*
 * Implements the object tree: each parent owns its children, the engine owns the roots, and
 * components belong to their object. Changes that others must know of, such as tags, activation,
 * new components and destruction, are passed on to the engine. Scene membership is read from the
 * root alone, so a whole tree moves or survives together. Name lookups pass over objects and
 * components already marked destroyed.
 */
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"

namespace ks {

SceneObject::SceneObject(Engine& engine, std::string name) : owningEngine(&engine), objectName(std::move(name)) {}

SceneObject::~SceneObject() = default;

// The engine gets the old tag as well, since the object already carries the new one when it is
// told.
void SceneObject::setTag(std::string tag) {
    if (tag == objectTag) return;
    std::string old = std::move(objectTag);
    objectTag = std::move(tag);
    owningEngine->tagChanged(*this, old);
}

void SceneObject::setLayer(int layer) { objectLayer = std::clamp(layer, 0, 31); }

// Keeps the object's own flag apart from its effective state, which also needs an active parent.
// Activating a child below an inactive parent only stores the flag; the engine is told just when
// the effective state changes.
void SceneObject::setActive(bool active) {
    if (destroyed || isActiveSelf == active) return;
    isActiveSelf = active;
    const bool parentActive = parentObject ? parentObject->isActiveInHierarchy : true;
    const bool nowActive = active && parentActive;
    if (nowActive == isActiveInHierarchy) return;
    if (nowActive) owningEngine->objectActivated(*this);
    else owningEngine->objectDeactivated(*this);
}

SceneObject& SceneObject::root() {
    SceneObject* o = this;
    while (o->parentObject) o = o->parentObject;
    return *o;
}

// Moves ownership of the object to its new parent, or to the engine's roots for nullptr. A move
// below its own descendant is refused, as it would cut the tree loose in a cycle.
void SceneObject::setParent(SceneObject* newParent, bool keepWorldPose) {
    if (newParent == parentObject || newParent == this || destroyed) return;
    if (newParent && newParent->isChildOf(*this)) {
        Log::warning("setParent: cannot move '" + objectName + "' below its own descendant");
        return;
    }
    // Read before detaching, while the old parent still determines the world pose. Scale is not
    // captured.
    const Vec3 worldPosition = ownTransform.position();
    const Quat worldRotation = ownTransform.rotation();
    const bool wasActive = isActiveInHierarchy;
    std::unique_ptr<SceneObject> self = owningEngine->detach(*this);
    if (newParent) {
        parentObject = newParent;
        newParent->children.push_back(std::move(self));
    } else {
        parentObject = nullptr;
        // A new root needs a scene of its own, because as a child it took its scene from the old
        // root. It joins the active one, even if the old tree was kept across scenes.
        sceneHandle = owningEngine->activeScene();
        owningEngine->rootObjects.push_back(std::move(self));
    }
    // Without keepWorldPose the local values stay, but the world pose now follows another parent
    // and must be marked as changed.
    if (keepWorldPose) ownTransform.setPositionAndRotation(worldPosition, worldRotation);
    else ownTransform.markChanged();
    const bool nowActive = isActiveSelf && (!newParent || newParent->isActiveInHierarchy);
    if (nowActive != wasActive) {
        // The activation change follows the new parent; flip back first so the engine sees it.
        if (nowActive) owningEngine->objectActivated(*this);
        else owningEngine->objectDeactivated(*this);
    }
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (const auto& c : children)
        if (!c->destroyed && c->objectName == name) return c.get();
    return nullptr;
}

// Empty parts and "." are skipped, so "./Body//Wheel" equals "Body/Wheel" and an empty path
// returns this object. A missing name ends the walk with nullptr.
SceneObject* SceneObject::findByPath(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty() && current) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (!part.empty() && part != ".") current = current->findChild(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<SceneObject*>(current);
}

// Depth first: the whole subtree of one child is searched before the next child, so a deep match
// under the first child wins over a direct second child of that name.
SceneObject* SceneObject::findDescendant(std::string_view name) const {
    for (const auto& c : children) {
        if (c->destroyed) continue;
        if (c->objectName == name) return c.get();
        if (SceneObject* found = c->findDescendant(name)) return found;
    }
    return nullptr;
}

// Destroyed siblings still in the list are counted too. A root gives 0.
size_t SceneObject::siblingIndex() const {
    if (!parentObject) return 0;
    const auto& list = parentObject->children;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

// index is the place in the finished list. Moving A in [A, B, C] to 2 leaves [B, C] after the
// erase and then gives [B, C, A]; an index of 9 is cut to 2 with the same result.
void SceneObject::setSiblingIndex(size_t index) {
    if (!parentObject) return;
    auto& list = parentObject->children;
    const size_t current = siblingIndex();
    index = std::min(index, list.size() - 1);
    auto moving = std::move(list[current]);
    list.erase(list.begin() + static_cast<long>(current));
    list.insert(list.begin() + static_cast<long>(index), std::move(moving));
}

// An object counts as a child of itself here.
bool SceneObject::isChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = this; o; o = o->parentObject)
        if (o == &ancestor) return true;
    return false;
}

std::string SceneObject::path() const {
    if (!parentObject) return objectName;
    return parentObject->path() + "/" + objectName;
}

const ComponentType* SceneObject::findRegisteredType(const std::type_info& type) {
    return TypeRegistry::global().find(type);
}

Component* SceneObject::addComponent(const ComponentType& type) {
    if (!type.create) {
        Log::warning("component type '" + type.name + "' cannot be created from content");
        return nullptr;
    }
    auto component = type.create();
    Component* raw = component.get();
    attachComponent(std::move(component), type.hooks, &type);
    return raw;
}

// Owner, type and hooks are set before the engine is told, so it sees a complete component. A
// registered type's hooks take precedence over the argument.
void SceneObject::attachComponent(std::unique_ptr<Component> component, uint32_t hooks,
                                  const ComponentType* type) {
    Component& c = *component;
    c.owner = this;
    c.componentType = type;
    c.hooks = type ? type->hooks : hooks;
    components.push_back(std::move(component));
    ++componentsVersion;
    owningEngine->componentAttached(c);
}

// A component attached without a registered type has no name and is not found here.
Component* SceneObject::getComponentByName(std::string_view typeName) const {
    for (const auto& c : components)
        if (!c->destroyed && c->componentType && c->componentType->name == typeName) return c.get();
    return nullptr;
}

// Returns a separate list, so the caller can add components while walking it.
std::vector<Component*> SceneObject::allComponents() const {
    std::vector<Component*> out;
    for (const auto& c : components)
        if (!c->destroyed) out.push_back(c.get());
    return out;
}

void SceneObject::destroy(double delay) { owningEngine->destroy(*this, delay); }

// Marks the root, so the whole tree is kept; -1 is not a handle that SceneManager unloads.
void SceneObject::keepAcrossScenes() { root().sceneHandle = -1; }

bool SceneObject::survivesSceneChanges() const { return scene() == -1; }

SceneHandle SceneObject::scene() const {
    const SceneObject* o = this;
    while (o->parentObject) o = o->parentObject;
    return o->sceneHandle;
}

}  // namespace ks
