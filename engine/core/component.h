#pragma once
// Component: the base of every behaviour. The engine calls the hooks below in the documented
// order; every hook is optional.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/method_key.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace ks {

class SceneObject;
class Transform;
class Engine;
class Collider;
struct Collision;
struct ComponentType;
struct OpArg;

// Bits telling the engine which hooks a component type overrides, so it skips the others.
enum HookBits : uint32_t {
    kHookFrame = 1u << 0,
    kHookLateFrame = 1u << 1,
    kHookPhysicsStep = 1u << 2,
    kHookAll = 0xffffffffu,
};

class Component : public Lifetime {
public:
    Component() = default;
    ~Component() override;

    // --- lifecycle hooks (see ARCHITECTURE.md for the order)
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onFrame() {}
    virtual void onLateFrame() {}
    virtual void onPhysicsStep() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    // --- contact hooks (the physics module calls them)
    virtual void onTriggerEnter(Collider& other) {}
    virtual void onTriggerStay(Collider& other) {}
    virtual void onTriggerExit(Collider& other) {}
    virtual void onCollisionEnter(const Collision& collision) {}
    virtual void onCollisionStay(const Collision& collision) {}
    virtual void onCollisionExit(const Collision& collision) {}

    // --- where it lives
    // The object that owns this component.
    SceneObject& object() const { return *owner; }
    // The owner's transform.
    Transform& transform() const;
    // The engine running this component.
    Engine& engine() const;
    // The registered type, or nullptr for a type built only in code.
    const ComponentType* type() const { return componentType; }
    // The registered type name, or "" for an unregistered type.
    std::string_view typeName() const;

    // --- enabled state
    // The component's own enabled flag.
    bool enabled() const { return isEnabled; }
    // Enables or disables the component, running onEnable/onDisable when that changes its state.
    void setEnabled(bool enabled);
    // True when enabled and its object is active in the hierarchy.
    bool isActiveAndEnabled() const;
    // True once onStart has run.
    bool started() const { return hasStarted; }
    // The order in which the engine first saw this component: never reused within a run, so
    // anything that must repeat from run to run is ordered by it rather than by address.
    uint64_t creationSerial() const { return creationIndex; }

    // --- look-ups on the owner (convenience)
    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;

    // --- routines: owned by this component, stopped when its object is deactivated or destroyed
    // Starts a routine; it runs at once up to its first wait. Returns its id (0 when refused).
    RoutineId startRoutine(Routine routine);
    // Stops one routine of this component.
    void stopRoutine(RoutineId id);
    // Stops every routine of this component.
    void stopAllRoutines();

    // --- timed calls of registered operations, in scaled time; they survive deactivation
    // Calls the operation `name` once after `delay` seconds.
    void callLater(std::string_view name, double delay);
    // Calls the operation `name` after `delay` seconds and then every `period` seconds.
    void callRepeating(std::string_view name, double delay, double period);
    // Cancels every pending call of `name`.
    void cancelCall(std::string_view name);
    // Cancels every pending call of this component.
    void cancelAllCalls();
    // True when a call of `name` is pending.
    bool isCallPending(std::string_view name) const;
    // Calls a registered operation by name at once; false (with a warning) when there is none.
    bool invoke(std::string_view name, const OpArg& argument);
    bool invoke(std::string_view name);

    // --- the same timed calls through a member function, checked by the compiler. A member that
    // is also a registered operation shares its pending calls with the name forms: scheduled by
    // one form, it is found and cancelled by the other.
    // Calls `method` once after `delay` seconds.
    template <class T, class R>
    void callLater(R (T::*method)(), double delay) {
        callRepeating(method, delay, -1);
    }
    // Calls `method` after `delay` seconds and then every `period` seconds.
    template <class T, class R>
    void callRepeating(R (T::*method)(), double delay, double period) {
        static_assert(std::is_base_of_v<Component, T>, "timed calls run members of a component");
        if (!dynamic_cast<T*>(this)) return warnNotA(typeid(T).name());
        scheduleCall({}, MethodKey::of(method), [method](Component& self) { (static_cast<T&>(self).*method)(); },
                     delay, period);
    }
    // Cancels every pending call of `method`.
    template <class T, class R>
    void cancelCall(R (T::*method)()) {
        cancelCall(MethodKey::of(method));
    }
    // True when a call of `method` is pending.
    template <class T, class R>
    bool isCallPending(R (T::*method)()) const {
        return isCallPending(MethodKey::of(method));
    }
    // Calls `method` on this component at once with the arguments; false (with a warning) when the
    // component is not a T or is already destroyed.
    template <class T, class R, class... Params, class... Args>
    bool invoke(R (T::*method)(Params...), Args&&... arguments) {
        T* self = destroyed ? nullptr : dynamic_cast<T*>(this);
        if (!self) {
            warnNotA(typeid(T).name());
            return false;
        }
        (self->*method)(std::forward<Args>(arguments)...);
        return true;
    }
    template <class T, class R, class... Params, class... Args>
    bool invoke(R (T::*method)(Params...) const, Args&&... arguments) {
        const T* self = destroyed ? nullptr : dynamic_cast<const T*>(this);
        if (!self) {
            warnNotA(typeid(T).name());
            return false;
        }
        (self->*method)(std::forward<Args>(arguments)...);
        return true;
    }

private:
    friend class SceneObject;
    friend class Engine;

    // Queues a timed call; `name` is the registered operation ("" to look it up by the member).
    void scheduleCall(std::string name, MethodKey method, std::function<void(Component&)> run, double delay,
                      double period);
    void cancelCall(const MethodKey& method);
    bool isCallPending(const MethodKey& method) const;
    void warnNotA(const char* cppType) const;

    SceneObject* owner = nullptr;
    const ComponentType* componentType = nullptr;
    uint64_t creationIndex = 0;
    uint32_t hooks = kHookAll;
    bool isEnabled = true;
    bool hasCreated = false;
    bool enabledNotified = false;  // onEnable ran and onDisable has not
    bool hasStarted = false;
    bool destroyed = false;
    bool inCreationBatch = false;
};

// The hook bits a type overrides, found at compile time.
template <class T>
constexpr uint32_t hookBitsOf() {
    uint32_t bits = 0;
    if constexpr (!std::is_same_v<decltype(&T::onFrame), void (Component::*)()>) bits |= kHookFrame;
    if constexpr (!std::is_same_v<decltype(&T::onLateFrame), void (Component::*)()>)
        bits |= kHookLateFrame;
    if constexpr (!std::is_same_v<decltype(&T::onPhysicsStep), void (Component::*)()>)
        bits |= kHookPhysicsStep;
    return bits;
}

}  // namespace ks
