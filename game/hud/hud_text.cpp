#include "game/hud/hud_text.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"

namespace ks {

KS_REGISTER_COMPONENT(HudText) { type.field("text", &HudText::text); }

void setHudText(SceneObject* label, std::string_view text) {
    if (!label) return;
    if (auto* hud = label->getComponent<HudText>()) hud->text = std::string(text);
}

std::string hudText(const SceneObject* label) {
    if (!label) return "";
    if (auto* hud = label->getComponent<HudText>()) return hud->text;
    return "";
}

}  // namespace ks
