/*
 * Runs the timed mission's countdown and the floating labels on behalf of the HUD controller. The
 * class has no fields: the remaining time and the running flag live on the controller, and panels
 * come from the UIManager on the controller's own object. While time remains, run() hands the new
 * value to the controller's DisplayTime; on expiry it opens the fail panel and stops the timer.
 */
#include "game/hud/mission_clock.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/core/store/settings_store.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "game/foundation/settings_keys.h"
#include "game/foundation/show.h"
#include "game/hud/hud_rules.h"
#include "game/hud/hud_text.h"
#include "game/hud/ui_controller.h"
#include "game/hud/ui_manager.h"

namespace ks {

void MissionClock::display(UIController& hud, float seconds) const {
    UIManager* references = hud.object().getComponent<UIManager>();
    if (!references) return;
    const int mission = hud.engine().store().getInt(keys::Missions);
    // The index comes from the settings store, so it is checked against the panels this scene has;
    // with five panels, 0 to 4 pass.
    if (mission < 0 || mission >= static_cast<int>(references->missionUI.size())) return;
    SceneObject* missionHud = references->missionUI[mission].get();
    if (!missionHud) return;
    if (Text* clock = missionHud->getComponentInChildren<Text>(true)) clock->setText(missionClockText(seconds));
}

void MissionClock::run(UIController& hud, float frameTime) const {
    if (!hud.hasTimerCurrent || !hud.timerStart || hud.timeRemaining <= 0) return;
    // A frame may overshoot: 0.01 s left minus a 0.016 s frame is negative and counts as expired.
    hud.timeRemaining -= frameTime;
    if (hud.timeRemaining > 0) {
        hud.DisplayTime(hud.timeRemaining);
        return;
    }
    if (UIManager* references = hud.object().getComponent<UIManager>()) {
        show(references->failPanel, true);
        setHudText(references->txtToShowCollectedItem.get(), "Time Up");
    }
    show(hud.adsCall321Panel, false);
    // Clearing the flag makes the guard at the top turn later frames away, so the fail panel opens
    // once per countdown. This happens even when no UIManager was found.
    hud.timerStart = false;
    hud.timeRemaining = 0;
}

void MissionClock::faceLabels(UIController& hud) const {
    Camera* camera = Camera::main(hud.engine());
    if (!camera) return;
    const Vec3 eye = camera->object().transform().position();
    for (const Ref<SceneObject>* label :
         {&hud.missionLabel1, &hud.missionLabel2, &hud.missionLabel3, &hud.missionLabel4, &hud.missionLabel5,
          &hud.missionLabel6, &hud.missionLabel7, &hud.missionLabel8, &hud.missionLabel9, &hud.missionLabel10,
          &hud.missionLabel11, &hud.missionLabel12}) {
        SceneObject* target = label->get();
        if (!target) continue;
        // Points from the label to the camera, so the label's forward axis ends up aimed at the
        // viewer.
        const Vec3 towards = eye - target->transform().position();
        // A label practically at the camera's position has no usable direction and keeps its old
        // rotation.
        if (glm::length(towards) > 1e-4f) target->transform().setRotation(lookRotation(towards));
    }
}

void MissionClock::hideMissionPanels(UIController& hud) const {
    if (UIManager* references = hud.object().getComponent<UIManager>())
        for (auto& missionHud : references->missionUI) show(missionHud, false);
}

}  // namespace ks
