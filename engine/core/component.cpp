/*
 * Does the work of a component that needs its owner or the engine: accessors go through `owner`, a
 * change of the enabled flag is passed to the engine's runEnable or runDisable, and named
 * operations are looked up in the registered type.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"

namespace ks {

Component::~Component() = default;

Transform& Component::transform() const { return owner->transform(); }

Engine& Component::engine() const { return owner->engine(); }

std::string_view Component::typeName() const { return componentType ? std::string_view(componentType->name) : ""; }

void Component::setEnabled(bool enable) {
    if (destroyed || enable == isEnabled) return;
    isEnabled = enable;
    // Only the flag changes during a creation batch; Engine::endCreation later enables the
    // components whose flag is still set.
    if (inCreationBatch) return;
    if (enable) owner->engine().runEnable(*this);
    else owner->engine().runDisable(*this);
}

bool Component::isActiveAndEnabled() const {
    return !destroyed && isEnabled && owner && owner->activeInHierarchy();
}

bool Component::invoke(std::string_view name) { return invoke(name, OpArg{}); }

bool Component::invoke(std::string_view name, const OpArg& argument) {
    const OpInfo* op = componentType ? componentType->op(name) : nullptr;
    if (!op) {
        Log::warning(std::string("no operation '") + std::string(name) + "' on component '" +
                     std::string(typeName()) + "' of '" + owner->name() + "'");
        return false;
    }
    op->call(*this, argument);
    return true;
}

}  // namespace ks
