#include "game/hud/ui_controller.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/store/settings_store.h"
#include "game/foundation/settings_keys.h"
#include "game/hud/hud_text.h"

namespace ks {

Ref<UIController> UIController::instance;

KS_REGISTER_COMPONENT(UIController) {
    type.field("panels", &UIController::panels)
        .field("gameplay_panels", &UIController::gameplay_panels)
        .field("checkpoint_text", &UIController::checkpoint_text)
        .field("reward_objective", &UIController::reward_objective)
        .field("reward_text", &UIController::reward_text)
        .field("levelComplete", &UIController::levelComplete)
        .field("double_reward_value", &UIController::double_reward_value)
        .op("activatingPanels", &UIController::activatingPanels)
        .op("GamePlayPanels", &UIController::GamePlayPanels)
        .op("RewardDialogue", &UIController::RewardDialogue)
        .op("hideRewardNotice", &UIController::hideRewardNotice);
}

void UIController::onCreate() {
    if (!instance) instance = this;
}

void UIController::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void UIController::activatingPanels(int k) {
    for (size_t i = 0; i < panels.size(); ++i)
        if (SceneObject* panel = panels[i].get()) panel->setActive(static_cast<int>(i) == k);
}

void UIController::GamePlayPanels() {
    for (auto& widget : gameplay_panels)
        if (widget) widget->setActive(false);
}

void UIController::CheckPointsUpdate(int index, int count) {
    if (index < 0 || index >= static_cast<int>(checkpoint_text.size())) return;
    setHudText(checkpoint_text[index].get(), std::to_string(count));
}

void UIController::RewardDialogue(int index) {
    static constexpr const char* flags[] = {keys::TrackUnlock, keys::ModeUnlock, keys::VehicleUpgrade};
    if (index < 0 || index > 2) {
        Log::warning("UIController.RewardDialogue: no reward notice " + std::to_string(index));
        return;
    }
    SettingsStore& store = engine().store();
    if (store.getInt(flags[index]) == 1) return;
    store.setInt(flags[index], 1);
    const std::string notice = index < static_cast<int>(reward_objective.size()) ? reward_objective[index] : "";
    setHudText(reward_text.get(), notice);
    if (reward_text && reward_text->parent()) reward_text->parent()->setActive(true);
    callLater("hideRewardNotice", 4.0);
}

void UIController::hideRewardNotice() {
    if (reward_text && reward_text->parent()) reward_text->parent()->setActive(false);
}

}  // namespace ks
