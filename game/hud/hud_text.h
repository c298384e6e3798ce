#pragma once
// HudText: the text a HUD label shows. It holds the string the race writes until the UI module's
// text widget takes over drawing; writers go through setHudText so they need not know which.
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace ks {

class SceneObject;

class HudText : public Component {
public:
    std::string text;
};

// Writes `text` into the label on `label` (nothing when the object or its label is missing).
void setHudText(SceneObject* label, std::string_view text);
// The text shown by the label on `label`, "" when there is none.
std::string hudText(const SceneObject* label);

}  // namespace ks
