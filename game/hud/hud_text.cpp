/*
 * Looks the Text widget up on every call and keeps nothing; a reader cannot tell a missing label
 * from an empty text.
 */
#include "game/hud/hud_text.h"

#include "engine/core/scene_object.h"
#include "engine/ui/text.h"

namespace ks {

void setHudText(SceneObject* label, std::string_view text) {
    if (!label) return;
    if (auto* widget = label->getComponent<Text>()) widget->setText(std::string(text));
}

std::string hudText(const SceneObject* label) {
    if (!label) return "";
    if (auto* widget = label->getComponent<Text>()) return widget->getText();
    return "";
}

}  // namespace ks
