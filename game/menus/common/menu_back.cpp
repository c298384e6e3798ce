/*
 * Turns a back key into a press on a real button, so the button's own handler does the leaving.
 */
#include "game/menus/common/menu_back.h"

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"

namespace ks {

void MenuBack::onFrame() {
    const InputService* input = engine().findService<InputService>();
    if (input && (input->getKeyDown("escape") || input->getJoystickButtonDown(kPadB))) goBack();
}

bool MenuBack::goBack() {
    // The list order is the priority: the search ends at the first interactable button and returns
    // what its press reports.
    for (const Ref<Button>& candidate : buttons)
        if (Button* button = candidate.get(); button && button->isInteractable()) return button->press();
    return false;
}

KS_REGISTER_COMPONENT(MenuBack) { type.field("buttons", &MenuBack::buttons).op("goBack", &MenuBack::goBack); }

}  // namespace ks
