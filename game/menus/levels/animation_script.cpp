/*
 * Slides a strip of level pages sideways and keeps the page number, the strip's position and the
 * two arrows in agreement. Each step plays the click and picks a target page, and moveTo does the
 * rest. Page 0's position is worked out once and later positions are measured from it, so
 * captureHome must run before count first changes.
 */
#include "game/menus/levels/animation_script.h"
#include "game/menus/levels/level_click.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_rect.h"
#include "game/foundation/audio_manager_my.h"
#include "game/foundation/show.h"

namespace ks {

Ref<AnimationScript> AnimationScript::Instance;

KS_REGISTER_COMPONENT(AnimationScript) {
    type.field("Content", &AnimationScript::Content)
        .field("value", &AnimationScript::value)
        .field("count", &AnimationScript::count)
        .field("levelPages", &AnimationScript::levelPages)
        .field("leftButton", &AnimationScript::leftButton)
        .field("rightButton", &AnimationScript::rightButton)
        .op("NextAnim", &AnimationScript::NextAnim)
        .op("BackAnim", &AnimationScript::BackAnim)
        .op("rightBtn", &AnimationScript::rightBtn)
        .op("leftBtn", &AnimationScript::leftBtn);
}

void AnimationScript::onCreate() { Instance = this; }

void AnimationScript::onDestroy() {
    // A newer strip may already have taken Instance, so it is cleared only while it still names
    // this one.
    if (Instance.get() == this) Instance.reset();
}

void AnimationScript::onStart() {
    captureHome();
    moveTo(std::clamp(count, 0, pageCount() - 1));
}

// The grid may jump the strip before the strip's own start, so whichever comes first notes where
// page 0 sits.
void AnimationScript::captureHome() {
    if (homeCaptured) return;
    homeCaptured = true;
    // The strip may start on a page other than 0, so count pages are added back: with value 1920,
    // count 1 and x -1920, homeX is 0.
    if (SceneObject* strip = Content.get())
        if (UiRect* rect = strip->getComponent<UiRect>()) homeX = rect->anchoredPosition.x + static_cast<float>(value) * count;
}

int AnimationScript::pageCount() const { return std::max(1, static_cast<int>(levelPages.size())); }

// The strip's place follows the page number alone, so a jump, the arrows and a wrap can never
// leave the two disagreeing.
void AnimationScript::moveTo(int page) {
    // Runs before count changes, because the home position is derived from the old count.
    captureHome();
    count = page;
    // With homeX 0 and value 1920, page 2 puts the strip at -3840.
    if (SceneObject* strip = Content.get())
        if (UiRect* rect = strip->getComponent<UiRect>()) rect->anchoredPosition.x = homeX - static_cast<float>(value) * page;
    showArrows();
}

void AnimationScript::showArrows() {
    show(leftButton, count > 0);
    show(rightButton, count < pageCount() - 1);
}

void AnimationScript::NextAnim() {
    playLevelClick();
    moveTo(std::min(count + 1, pageCount() - 1));
}

void AnimationScript::BackAnim() {
    playLevelClick();
    moveTo(std::max(count - 1, 0));
}

void AnimationScript::rightBtn() {
    playLevelClick();
    moveTo(count + 1 >= pageCount() ? 0 : count + 1);
}

void AnimationScript::leftBtn() {
    playLevelClick();
    moveTo(count - 1 < 0 ? pageCount() - 1 : count - 1);
}

}  // namespace ks
