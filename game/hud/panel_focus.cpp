/*
 * Moves a keyboard and pad focus across a panel's buttons and presses the chosen one. The shared
 * state is one index into the button list, which is trusted only after usable() has checked it.
 * Opening the panel picks the first usable button; each frame then repairs a lost focus before it
 * reads input, and a change of focus re-places the marker.
 */
#include "game/hud/panel_focus.h"

#include <limits>

#include "engine/core/engine.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_rect.h"

namespace ks {

KS_REGISTER_COMPONENT(PanelFocus) {
    type.field("buttons", &PanelFocus::buttons).field("marker", &PanelFocus::marker).field("border", &PanelFocus::border);
}

namespace {
// The pad's d-pad, in the conventional numbering.
constexpr int kPadUp = 11, kPadDown = 12, kPadLeft = 13, kPadRight = 14, kPadA = 0;

// Positions are compared directly, which suits buttons laid out against the same parent and
// anchors. A button without a rect counts as lying at zero.
Vec2 centreOf(const SceneObject& button) {
    const UiRect* rect = button.getComponent<UiRect>();
    return rect ? rect->anchoredPosition : Vec2(0);
}
}  // namespace

bool PanelFocus::usable(size_t index) const {
    const SceneObject* button = index < buttons.size() ? buttons[index].get() : nullptr;
    return button && button->activeInHierarchy();
}

SceneObject* PanelFocus::focused() const { return usable(focus) ? buttons[focus].get() : nullptr; }

void PanelFocus::onEnable() {
    // If no button is usable the index ends at the list's size, which focused() reports as
    // nullptr.
    focus = 0;
    while (focus < buttons.size() && !usable(focus)) ++focus;
    placeMarker();
}

// Expects a direction of length one along an axis, because the scores below are read as distances.
bool PanelFocus::move(Vec2 direction) {
    const SceneObject* from = focused();
    if (!from) return false;
    const Vec2 origin = centreOf(*from);
    // The nearest button ahead, counting sideways distance double so a row stays a row.
    size_t best = buttons.size();
    float bestScore = std::numeric_limits<float>::max();
    for (size_t k = 0; k < buttons.size(); ++k) {
        if (k == focus || !usable(k)) continue;
        const Vec2 offset = centreOf(*buttons[k]) - origin;
        const float ahead = glm::dot(offset, direction);
        // Drops buttons behind the focus or level with it, so a move right cannot land on one
        // straight above.
        if (ahead <= 1) continue;
        const float aside = std::abs(offset.x * direction.y - offset.y * direction.x);
        // Moving right from (0, 0), a button at (100, 10) scores 100 + 20 = 120 and one at (80,
        // 40) scores 80 + 80 = 160, so the farther but better aligned one wins.
        const float score = ahead + 2 * aside;
        // The strict comparison leaves a tie with the button earlier in the list.
        if (score < bestScore) {
            bestScore = score;
            best = k;
        }
    }
    if (best == buttons.size()) return false;
    focus = best;
    placeMarker();
    return true;
}

bool PanelFocus::activate() {
    SceneObject* button = focused();
    Button* press = button ? button->getComponent<Button>() : nullptr;
    return press && press->press();
}

void PanelFocus::placeMarker() {
    SceneObject* frame = marker.get();
    if (!frame) return;
    const SceneObject* button = focused();
    // Done before the rect checks, so the marker disappears with the last usable button.
    frame->setActive(button != nullptr);
    const UiRect* target = button ? button->getComponent<UiRect>() : nullptr;
    UiRect* rect = frame->getComponent<UiRect>();
    if (!target || !rect) return;
    rect->anchoredPosition = target->anchoredPosition;
    // The border counts on both sides: 12 makes the marker 24 wider and 24 taller than the button.
    rect->sizeDelta = target->sizeDelta + Vec2(2 * border);
}

void PanelFocus::onFrame() {
    const InputService* input = engine().findService<InputService>();
    if (!input) return;
    // A button hidden while the panel is open (the scheme buttons of a quad bike) gives the focus up.
    if (!focused()) onEnable();
    const auto pressed = [&](const char* key, int pad) { return input->getKeyDown(key) || input->getJoystickButtonDown(pad); };
    // The chain allows one action per frame; with a direction and Enter pressed together, the
    // direction wins.
    if (pressed("up", kPadUp)) move(Vec2(0, 1));
    else if (pressed("down", kPadDown)) move(Vec2(0, -1));
    else if (pressed("left", kPadLeft)) move(Vec2(-1, 0));
    else if (pressed("right", kPadRight)) move(Vec2(1, 0));
    else if (pressed("return", kPadA)) activate();
}

}  // namespace ks
