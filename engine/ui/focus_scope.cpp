/*
 * Registers the scope's two fields with the component registry and, from onEnable, reports the
 * scope to the UI service's navigator.
 */
#include "engine/ui/focus_scope.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/ui/ui_service.h"

namespace ks {

KS_REGISTER_COMPONENT(FocusScope) {
    type.field("firstSelected", &FocusScope::firstSelected).field("modal", &FocusScope::modal);
}

void FocusScope::onEnable() { engine().service<UiService>().navigator().scopeOpened(*this); }

}  // namespace ks
