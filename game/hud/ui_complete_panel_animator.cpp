/*
 * Brings the widgets of a panel in one at a time. Enabling the object hides them all and starts a
 * routine that shows each in turn and slides it to the target with the same index.
 */
#include "game/hud/ui_complete_panel_animator.h"

#include <algorithm>

#include "engine/anim/tween_service.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace ks {

KS_REGISTER_COMPONENT(UiCompletePanelAnimator) {
    type.field("ObjectstoAnimate", &UiCompletePanelAnimator::ObjectstoAnimate)
        .field("Objectsposes", &UiCompletePanelAnimator::Objectsposes);
}

namespace {
constexpr float kSlideSeconds = 0.5f;
// Longer than the slide, so a widget is at rest 0.3 s before the next appears; three widgets take
// 2.1 s to arrive.
constexpr double kSpacingSeconds = 0.8;
}  // namespace

void UiCompletePanelAnimator::onEnable() {
    if (ObjectstoAnimate.size() != Objectsposes.size())
        Log::warning("UiCompletePanelAnimator on '" + object().name() + "': " + std::to_string(ObjectstoAnimate.size()) +
                     " widgets but " + std::to_string(Objectsposes.size()) + " targets; the extra ones stay put");
    // Widgets not reached yet wait hidden, so each one visibly arrives in its turn.
    for (auto& widget : ObjectstoAnimate)
        if (widget) widget->setActive(false);
    startRoutine(entrance());
}

Routine UiCompletePanelAnimator::entrance() {
    const size_t count = std::min(ObjectstoAnimate.size(), Objectsposes.size());
    for (size_t i = 0; i < count; ++i) {
        SceneObject* widget = ObjectstoAnimate[i].get();
        SceneObject* target = Objectsposes[i].get();
        if (widget) {
            widget->setActive(true);
            if (target) {
                auto& tweens = engine().service<TweenService>();
                // A slide left from an earlier showing would pull against the new one.
                tweens.killTweensOf(*widget);
                tweens.move(*widget, target->transform().position(), kSlideSeconds).setUnscaled();
            }
        }
        // Missing widgets use up their turn as well, so the rhythm of the others stays the same.
        co_await realSeconds(kSpacingSeconds);
    }
}

}  // namespace ks
