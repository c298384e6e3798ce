#pragma once
// BackAction: what "back" (Esc, Backspace, the pad's B) does on the screen or panel it sits on.
// Only the topmost shown one runs, so a dialog over a menu closes the dialog and leaves the menu
// alone; with none shown, back does nothing.
#include "engine/core/component.h"
#include "engine/core/registry.h"

namespace ks {

class BackAction : public Component {
public:
    EventList onBack;

    // Runs the bound operations.
    void back() { onBack.invoke(); }
};

}  // namespace ks
