#pragma once
// Writing and reading the HUD's labels: the race writes its texts through these helpers, so a
// missing label object (a scene without that widget) is simply skipped.
#include <string>
#include <string_view>

namespace ks {

class SceneObject;

// Writes `text` into the Text widget on `label` (nothing when the object or its widget is missing).
void setHudText(SceneObject* label, std::string_view text);
// The text shown by the widget on `label`, "" when there is none.
std::string hudText(const SceneObject* label);

}  // namespace ks
