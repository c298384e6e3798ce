#pragma once
// SceneObject: a named node of the scene tree with a tag, a layer, an active flag, ordered
// children, a transform and the components it owns.
#include <array>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace ks {

class Engine;
struct ComponentType;

using SceneHandle = int;  // which loaded scene a root object belongs to; -1 = survives changes

class SceneObject : public Lifetime {
public:
    SceneObject(Engine& engine, std::string name);
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // --- identity
    // The object's name.
    const std::string& name() const { return objectName; }
    // Renames the object.
    void setName(std::string name) { objectName = std::move(name); }
    // The tag ("Untagged" by default).
    const std::string& tag() const { return objectTag; }
    // Sets the tag; tag look-ups follow at once.
    void setTag(std::string tag);
    // True when the tag equals the text.
    bool compareTag(std::string_view tag) const { return objectTag == tag; }
    // The layer, 0..31.
    int layer() const { return objectLayer; }
    // Sets the layer (clamped to 0..31).
    void setLayer(int layer);
    // The engine that owns the object.
    Engine& engine() const { return *owningEngine; }
    // The transform.
    Transform& transform() { return ownTransform; }
    const Transform& transform() const { return ownTransform; }

    // --- activation
    // The object's own active flag.
    bool activeSelf() const { return isActiveSelf; }
    // True when this object and every parent are active.
    bool activeInHierarchy() const { return isActiveInHierarchy; }
    // Activates or deactivates the object, running onEnable/onDisable down the tree.
    void setActive(bool active);

    // --- hierarchy
    // The parent, or nullptr for a root object.
    SceneObject* parent() const { return parentObject; }
    // The top-most ancestor (itself for a root object).
    SceneObject& root();
    // Moves the object under a new parent (nullptr = root), keeping its world pose by default.
    void setParent(SceneObject* newParent, bool keepWorldPose = true);
    // Number of direct children.
    size_t childCount() const { return children.size(); }
    // The i-th direct child.
    SceneObject& child(size_t index) const { return *children[index]; }
    // The first direct child with the name, or nullptr.
    SceneObject* findChild(std::string_view name) const;
    // The descendant at a "/"-separated path of names below this object, or nullptr.
    SceneObject* findByPath(std::string_view path) const;
    // The first descendant (depth first, any depth) with the name, or nullptr.
    SceneObject* findDescendant(std::string_view name) const;
    // This object's index among its siblings.
    size_t siblingIndex() const;
    // Moves the object to a position among its siblings.
    void setSiblingIndex(size_t index);
    // True when this object is the given one or below it.
    bool isChildOf(const SceneObject& ancestor) const;
    // The path of names from the root, "/"-separated.
    std::string path() const;

    // --- components
    // Creates a component of type T on this object and runs its create/enable hooks as the
    // lifecycle rules say. Returns it.
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        attachComponent(std::move(component), hookBitsOf<T>(), findRegisteredType(typeid(T)));
        return raw;
    }
    // Creates a component of a registered type; nullptr when the type cannot be created.
    Component* addComponent(const ComponentType& type);
    // The first component of type T on this object, or nullptr.
    template <class T>
    T* getComponent() const {
        // Race and HUD code asks the same objects for the same types every frame; a failed
        // dynamic_cast compares type names, and those lookups were a fifth of a race's time.
        // The last few answers are kept until a component is added or removed (or the one
        // found is destroyed).
        const std::type_info* key = &typeid(T);
        for (const ComponentLookup& e : lookups)
            if (e.type == key && e.version == componentsVersion && (!e.holder || !e.holder->destroyed))
                return static_cast<T*>(e.found);
        T* found = nullptr;
        const Component* holder = nullptr;
        for (const auto& c : components)
            if (!c->destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    found = t;
                    holder = c.get();
                    break;
                }
        lookups[nextLookup] = {key, found, holder, componentsVersion};
        nextLookup = static_cast<uint8_t>((nextLookup + 1) % lookups.size());
        return found;
    }
    // Every component of type T on this object.
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components)
            if (!c->destroyed)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // The first component of type T on this object or below it (active ones unless asked).
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !isActiveInHierarchy) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (const auto& child : children)
            if (auto* t = child->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // Every component of type T on this object and below it, depth first.
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    // The first component of type T on this object or above it.
    template <class T>
    T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parentObject)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    // The first component whose registered type name matches, or nullptr.
    Component* getComponentByName(std::string_view typeName) const;
    // Every live component in creation order.
    std::vector<Component*> allComponents() const;

    // --- lifetime
    // Destroys the object and everything below it at the end of the frame (after `delay` s).
    void destroy(double delay = 0);
    // Keeps the object's root alive across scene changes.
    void keepAcrossScenes();
    // True when the object's root survives scene changes.
    bool survivesSceneChanges() const;
    // The loaded scene this object belongs to.
    SceneHandle scene() const;

private:
    friend class Engine;
    friend class Transform;

    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !isActiveInHierarchy) return;
        for (auto* t : getComponents<T>()) out.push_back(t);
        for (const auto& child : children) child->collectInChildren<T>(out, includeInactive);
    }
    static const ComponentType* findRegisteredType(const std::type_info& type);
    void attachComponent(std::unique_ptr<Component> component, uint32_t hooks, const ComponentType* type);

    Engine* owningEngine;
    std::string objectName;
    std::string objectTag = "Untagged";
    int objectLayer = 0;
    bool isActiveSelf = true;
    bool isActiveInHierarchy = true;
    bool destroyed = false;
    SceneHandle sceneHandle = 0;
    SceneObject* parentObject = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    // Bumped whenever `components` gains or loses an entry; remembered lookups of another
    // version are not used.
    uint32_t componentsVersion = 0;
    struct ComponentLookup {
        const std::type_info* type = nullptr;
        void* found = nullptr;
        const Component* holder = nullptr;
        uint32_t version = 0;
    };
    mutable std::array<ComponentLookup, 8> lookups{};
    mutable uint8_t nextLookup = 0;
    Transform ownTransform{*this};
};

template <class T>
T* Component::getComponent() const {
    return owner->getComponent<T>();
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
    return owner->getComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::getComponentInParent() const {
    return owner->getComponentInParent<T>();
}

}  // namespace ks
