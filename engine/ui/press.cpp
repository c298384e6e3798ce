/*
 * Tries a name first as a UI button and then as a key, so a button wins when both exist. The
 * result tells the caller whether something was pressed or tapped.
 */
#include "engine/ui/press.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/key_names.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/ui_service.h"

namespace ks {

bool pressNamed(Engine& engine, std::string_view name) {
    switch (engine.service<UiService>().pressButton(name)) {
        case PressResult::Pressed:
            return true;
        case PressResult::NotInteractable:
            Log::warning("press: button '" + std::string(name) + "' is not interactable");
            return false;
        // Only this case goes on to the key; a button that exists but is not interactable has
        // already returned false.
        case PressResult::NotFound:
            break;
    }
    if (isKnownKeyName(name)) {
        Log::info("press: no button named '" + std::string(name) + "'; tapping the key instead");
        engine.service<ScriptedInput>().tapKey(std::string(name));
        return true;
    }
    Log::warning("press: no button or key named '" + std::string(name) + "'");
    return false;
}

}  // namespace ks
