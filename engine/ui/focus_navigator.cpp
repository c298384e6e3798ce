/*
 * Turns keys, pad buttons and the stick into focus moves, presses and back steps. Each update
 * first settles the focus (a newly opened scope, a lost widget, a pending landing), then reads one
 * direction with its repeat and hands it to an open drop-down, a slider or move, and last handles
 * presses and back. Choices are made from a snapshot that the UI service fills; it holds plain
 * pointers, so it is refreshed before a search begins. The focus itself is a Ref paired with its
 * last known rectangle, which lets a vanished widget be replaced by a near one.
 */
#include "engine/ui/focus_navigator.h"

#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/input/gamepads.h"
#include "engine/input/input.h"
#include "engine/ui/back_action.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_service.h"

namespace ks {

namespace {
// A rectangle's extent along one screen axis (0 x, 1 y).
float low(const ScreenRect& r, int axis) { return axis == 0 ? r.x : r.y; }
float high(const ScreenRect& r, int axis) { return axis == 0 ? r.x + r.width : r.y + r.height; }
float middle(const ScreenRect& r, int axis) { return (low(r, axis) + high(r, axis)) / 2; }

// How far `to` lies from `from` going one way along a screen axis (sign +1 or -1), or a
// negative number when it is not ahead. The gap between the rectangles counts fully, the
// sideways gap three times (a widget in line beats a nearer one off to the side) and the sideways
// offset of the centres by half (the angle: of two in line, the better aligned wins).
float directionalScore(const ScreenRect& from, const ScreenRect& to, int axis, float sign) {
    // Moving right from x 0 to 100, y 0 to 50: a widget at x 120 to 220 in the same row scores its
    // gap, 20. One at x 105 to 205, y 60 to 110 scores 5 + 3 * 10 + 0.5 * 60 = 65, so the one in
    // line wins.
    const int aside = 1 - axis;
    const float centreAhead = (middle(to, axis) - middle(from, axis)) * sign;
    const float farEdgeAhead = sign > 0 ? high(to, axis) - high(from, axis) : low(from, axis) - low(to, axis);
    // Both tests must pass: a small widget lying inside the right half of a large one has its
    // centre ahead but not its far edge, so it is not a step to the right.
    if (centreAhead <= 0.5f || farEdgeAhead <= 0) return -1;
    const float gap = std::max(0.0f, sign > 0 ? low(to, axis) - high(from, axis) : low(from, axis) - high(to, axis));
    const float sideGap = std::max({0.0f, low(to, aside) - high(from, aside), low(from, aside) - high(to, aside)});
    const float sideOffset = std::abs(middle(to, aside) - middle(from, aside));
    return gap + 3 * sideGap + 0.5f * sideOffset;
}

bool overlapsScreen(const ScreenRect& r, Vec2 screen) {
    return r.width > 0 && r.height > 0 && r.x < screen.x && r.y < screen.y && r.x + r.width > 0 && r.y + r.height > 0;
}

// Screen direction of a key direction given with y up.
Vec2 quantized(Vec2 stick) {
    // The larger component decides and a tie goes sideways: (0.6, -0.8) gives (0, -1), while (0.4,
    // 0.4) stays below the threshold and gives zero. The results are exact unit values, so update
    // can compare them with ==.
    if (std::max(std::abs(stick.x), std::abs(stick.y)) < FocusNavigator::kStickThreshold) return {0, 0};
    if (std::abs(stick.x) >= std::abs(stick.y)) return {stick.x > 0 ? 1.0f : -1.0f, 0};
    return {0, stick.y > 0 ? 1.0f : -1.0f};
}

bool horizontalSlider(const Slider& slider) {
    return slider.direction == SliderDirection::LeftToRight || slider.direction == SliderDirection::RightToLeft;
}

constexpr const char* kActivateKeys[] = {"return", "keypad enter", "space"};
constexpr const char* kBackKeys[] = {"escape", "backspace"};
}  // namespace

FocusNavigator::FocusNavigator(Engine& engine) : engine(engine) {}

// Passing null keeps the old rectangle, so the next validateFocus looks for a replacement near it;
// clearFocus empties the rectangle to prevent that.
void FocusNavigator::setFocus(Selectable* widget) {
    focus = widget;
    if (const UiRect* rect = widget ? widget->getComponent<UiRect>() : nullptr) focusRect = rect->screenRect();
}

void FocusNavigator::clearFocus() {
    focus.reset();
    focusRect = {};
    pressedByKey.reset();
}

// Only remembered here and acted on in the next update; if several scopes open before then, the
// last one counts.
void FocusNavigator::scopeOpened(FocusScope& scope) { openedScope = &scope; }

void FocusNavigator::sceneUnloading() {
    clearFocus();
    openedScope.reset();
    landingFramesLeft = kLandingFrames;
}

// --- the widgets that count

void FocusNavigator::refresh() {
    // Without a UI service the snapshot is emptied, so no widget is usable and no stale pointer
    // remains.
    if (UiService* ui = engine.findService<UiService>()) ui->collectNavigation(snapshot);
    else snapshot.clear();
}

int FocusNavigator::topModalScope() const {
    // Scopes come in drawing order, so the last one shown is on top.
    return snapshot.scopes.empty() ? -1 : int(snapshot.scopes.size()) - 1;
}

bool FocusNavigator::usable(const NavigationSnapshot::Widget& widget) const {
    const int top = topModalScope();
    // While a modal scope is up, only widgets whose innermost scope is the top one count, whatever
    // their canvas says: with two scopes the top is 1, and widgets with scope 0 or -1 are refused.
    if (top >= 0 ? widget.scope != top : !widget.navigable) return false;
    // A widget scrolled out of sight still counts, because focusOn scrolls it into view.
    return widget.inScrollView || overlapsScreen(widget.rect, snapshot.screen);
}

// The result points into the snapshot's vector and must not be kept across a refresh.
const NavigationSnapshot::Widget* FocusNavigator::find(const Selectable* widget) const {
    for (const auto& w : snapshot.widgets)
        if (w.selectable == widget) return &w;
    return nullptr;
}

Selectable* FocusNavigator::initialWidget(const FocusScope* scope) const {
    if (scope) {
        // The scope's own choice is taken only if it is usable now; otherwise the top-left search
        // below decides.
        if (const SceneObject* first = scope->firstSelected.get())
            if (const auto* w = find(first->getComponent<Selectable>()); w && usable(*w)) return w->selectable;
    }
    // Top-left: the highest top edge, then the leftmost of a row.
    const NavigationSnapshot::Widget* best = nullptr;
    for (const auto& w : snapshot.widgets) {
        if (!usable(w)) continue;
        // Top edges within one pixel form one row: at y 100 and 100.6 the smaller x wins, while y
        // 98 beats both.
        if (!best || w.rect.y < best->rect.y - 1 || (std::abs(w.rect.y - best->rect.y) <= 1 && w.rect.x < best->rect.x))
            best = &w;
    }
    return best ? best->selectable : nullptr;
}

Selectable* FocusNavigator::nearestTo(const ScreenRect& rect) const {
    const Vec2 centre(middle(rect, 0), middle(rect, 1));
    const NavigationSnapshot::Widget* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& w : snapshot.widgets) {
        if (!usable(w)) continue;
        const float d = glm::length(Vec2(middle(w.rect, 0), middle(w.rect, 1)) - centre);
        if (d < bestDistance) {
            bestDistance = d;
            best = &w;
        }
    }
    return best ? best->selectable : nullptr;
}

// Takes the rectangle from the caller's snapshot and stores it, so validateFocus still knows where
// the widget was after it is gone.
void FocusNavigator::focusOn(Selectable* widget, const ScreenRect& rect) {
    if (pressedByKey && pressedByKey.get() != widget) {
        // The focus left a widget held down by a key: let it go without a click.
        pressedByKey->pointerUp(PointerEvent{});
        pressedByKey.reset();
    }
    focus = widget;
    focusRect = rect;
    if (widget) scrollIntoView(*widget, rect);
}

void FocusNavigator::validateFocus() {
    Selectable* current = focus.get();
    // A widget that still exists but no longer takes presses is replaced just like a destroyed
    // one.
    if (current && current->isInteractable()) return;
    if (!current && focusRect.width <= 0 && focusRect.height <= 0) return;  // nothing to repair
    refresh();
    Selectable* next = nearestTo(focusRect);
    // `next` came from this same snapshot, so find cannot return null for it.
    focusOn(next, next ? find(next)->rect : focusRect);
    if (!next) {
        // The empty rectangle stops this search from running every frame; land takes over for a
        // limited number of frames.
        focusRect = {};
        landingFramesLeft = kLandingFrames;
    }
}

void FocusNavigator::land() {
    if (landingFramesLeft <= 0 || focus.get()) {
        landingFramesLeft = 0;
        return;
    }
    // Frames count down even while the mouse is in use, so a late key press does not revive an old
    // landing.
    --landingFramesLeft;
    // `visible` outlives the focus, so it still tells whether keys or the pad were used last.
    if (!visible) return;
    refresh();
    const int top = topModalScope();
    if (Selectable* start = initialWidget(top >= 0 ? snapshot.scopes[size_t(top)] : nullptr)) {
        focusOn(start, find(start)->rect);
        landingFramesLeft = 0;
    }
}

// --- moving

bool FocusNavigator::move(Vec2 direction) {
    refresh();
    const auto* from = find(focus.get());
    // With no usable focus a move lands on the starting widget instead of stepping, whatever the
    // direction. update relies on this when it calls move with a zero direction.
    if (!from || !usable(*from)) {
        Selectable* start = initialWidget(topModalScope() >= 0 ? snapshot.scopes[size_t(topModalScope())] : nullptr);
        if (!start) return false;
        focusOn(start, find(start)->rect);
        return true;
    }
    return step(direction);
}

// Searches the snapshot as it stands, so move must have refreshed it first.
bool FocusNavigator::step(Vec2 direction) {
    const auto* from = find(focus.get());
    if (!from || direction == Vec2(0, 0)) return false;
    const int axis = std::abs(direction.x) >= std::abs(direction.y) ? 0 : 1;
    // Screen y runs down, the direction's y up.
    const float sign = axis == 0 ? (direction.x > 0 ? 1.0f : -1.0f) : (direction.y > 0 ? -1.0f : 1.0f);
    const NavigationSnapshot::Widget* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const auto& w : snapshot.widgets) {
        if (&w == from || !usable(w)) continue;
        const float score = directionalScore(from->rect, w.rect, axis, sign);
        // A negative score means the widget is not ahead. Zero is valid: two aligned widgets that
        // touch.
        if (score >= 0 && score < bestScore) {
            bestScore = score;
            best = &w;
        }
    }
    if (!best) return false;
    focusOn(best->selectable, best->rect);
    return true;
}

void FocusNavigator::scrollIntoView(Selectable& widget, const ScreenRect& rect) {
    // Only the nearest enabled scroll view above the widget is moved; outer ones stay put.
    for (SceneObject* o = widget.object().parent(); o; o = o->parent()) {
        ScrollView* view = o->getComponent<ScrollView>();
        const UiRect* viewport = view && view->isActiveAndEnabled() ? o->getComponent<UiRect>() : nullptr;
        if (!viewport) continue;
        const ScreenRect port = viewport->screenRect();
        // The lower bound keeps the division below finite when the canvas is scaled to almost
        // nothing.
        const float scale = std::max(1e-6f, viewport->toScreen().pixelScale());
        Vec2 shift(0, 0);  // screen pixels the content must move
        if (rect.x < port.x) shift.x = port.x - rect.x;
        else if (rect.x + rect.width > port.x + port.width) shift.x = port.x + port.width - rect.x - rect.width;
        // A viewport from y 100 to 400 and a widget from 420 to 460 give a shift of -60 pixels; at
        // scale 2 the content moves up by 30 units.
        if (rect.y < port.y) shift.y = port.y - rect.y;
        else if (rect.y + rect.height > port.y + port.height) shift.y = port.y + port.height - rect.y - rect.height;
        // Canvas units run up where the screen runs down.
        view->scrollBy(Vec2(shift.x, -shift.y) / scale);
        return;
    }
}

// --- pressing and going back

void FocusNavigator::activateDown() {
    Selectable* widget = focus.get();
    if (!widget || !widget->isInteractable()) return;
    if (auto* list = dynamic_cast<Dropdown*>(widget)) {
        if (list->isExpanded()) {
            // The row is read before hide, which clears the marked row and would make
            // highlightedRow fall back to the old value.
            const int row = list->highlightedRow();
            list->hide();
            list->setValue(row);
        } else {
            list->show();
            list->highlightRow(list->value);
        }
        // Drop-downs act on the key going down and never become `pressedByKey`; a click on release
        // would toggle the list again.
        return;
    }
    if (dynamic_cast<Slider*>(widget)) return;  // sliders take left and right instead
    pressedByKey = widget;
    widget->pointerDown(PointerEvent{});
}

void FocusNavigator::activateUp() {
    Selectable* widget = pressedByKey.get();
    // Cleared before the up is sent, so a listener that calls move does not make focusOn send a
    // second one.
    pressedByKey.reset();
    if (!widget) return;
    widget->pointerUp(PointerEvent{});
    // A listener of the up may have switched it off; then there is no click.
    if (widget->isAlive() && widget->isInteractable()) widget->pointerClick(PointerEvent{});
}

bool FocusNavigator::back() {
    // An open list uses up the step: the first Esc closes it and the next one runs the BackAction.
    if (auto* list = dynamic_cast<Dropdown*>(focus.get()); list && list->isExpanded()) {
        list->hide();
        return true;
    }
    refresh();
    BackAction* action = snapshot.topBack;
    if (!action) return false;
    action->back();
    return true;
}

// --- the frame

void FocusNavigator::update(InputService& input, float realSeconds) {
    if (FocusScope* scope = openedScope.get()) {
        openedScope.reset();
        refresh();
        // Only the scope that is on top takes the focus; one opened beneath another waits.
        const int top = topModalScope();
        // A scope that is not modal is absent from the modal order, so it takes the focus without
        // the check for being on top.
        if (!scope->modal || (top >= 0 && snapshot.scopes[size_t(top)] == scope)) {
            if (Selectable* first = initialWidget(scope)) focusOn(first, find(first)->rect);
        }
    }
    // Comes before the keys are read, so a key pressed in the same frame as a mouse move still
    // shows the focus.
    if (input.mousePosition() != lastMouse || input.mouseDelta() != Vec2(0, 0)) visible = false;
    lastMouse = input.mousePosition();
    // Repair runs before landing, so a focus lost without a replacement starts landing in this
    // same frame, and the keys below act on a current widget.
    validateFocus();
    land();

    Vec2 direction(0, 0);
    bool activate = false, goBack = false;
    // Taken before the keys turn `visible` on, so the code below can tell a key that merely
    // reveals the focus from one that acts.
    const bool wasVisible = focusVisible();
    // Keys are looked up only in frames where one went down: nothing is paid while idle.
    if (input.anyKeyOrPadButtonDown()) {
        visible = true;
        // One direction per frame: up wins over down, then left, then right.
        if (input.getKeyDown("up") || input.getJoystickButtonDown(pad_button::kDpadUp)) direction = {0, 1};
        else if (input.getKeyDown("down") || input.getJoystickButtonDown(pad_button::kDpadDown)) direction = {0, -1};
        else if (input.getKeyDown("left") || input.getJoystickButtonDown(pad_button::kDpadLeft)) direction = {-1, 0};
        else if (input.getKeyDown("right") || input.getJoystickButtonDown(pad_button::kDpadRight)) direction = {1, 0};
        for (const char* key : kActivateKeys) activate = activate || input.getKeyDown(key);
        activate = activate || input.getJoystickButtonDown(pad_button::kA);
        for (const char* key : kBackKeys) goBack = goBack || input.getKeyDown(key);
        goBack = goBack || input.getJoystickButtonDown(pad_button::kB);
    }
    const Vec2 stick = quantized(input.leftStick());
    // The stick steps only when its direction changes, and keys win over it. Holding it is left to
    // the repeat below, and returning to the centre readies it for another flick.
    if (direction == Vec2(0, 0) && stick != lastStick && stick != Vec2(0, 0)) {
        direction = stick;
        visible = true;
    }
    lastStick = stick;

    if (direction != Vec2(0, 0)) {
        repeatDirection = direction;
        // A direction held for a second steps at about 0, 0.4, 0.55, 0.7, 0.85 and 1.0 seconds.
        repeatTimer = kRepeatDelay;
    } else if (repeatDirection != Vec2(0, 0)) {
        const Vec2 d = repeatDirection;
        // Any device pointing the same way keeps the repeat going, whichever one started it.
        const bool held = stick == d || (d.y > 0 && (input.getKey("up") || input.getJoystickButton(pad_button::kDpadUp))) ||
                          (d.y < 0 && (input.getKey("down") || input.getJoystickButton(pad_button::kDpadDown))) ||
                          (d.x < 0 && (input.getKey("left") || input.getJoystickButton(pad_button::kDpadLeft))) ||
                          (d.x > 0 && (input.getKey("right") || input.getJoystickButton(pad_button::kDpadRight)));
        if (!held) {
            repeatDirection = {0, 0};
        } else if ((repeatTimer -= realSeconds) <= 0) {
            // Set afresh instead of catching up, so one long frame gives one step and not a burst.
            repeatTimer = kRepeatPeriod;
            direction = d;
        }
    }

    if (direction != Vec2(0, 0)) {
        Selectable* widget = focus.get();
        auto* list = dynamic_cast<Dropdown*>(widget);
        auto* slider = dynamic_cast<Slider*>(widget);
        // With no widget focused this falls through to move, which lands on the starting one.
        if (!wasVisible && widget) {
            // The first key after the mouse only shows where the focus is.
        } else if (list && list->isExpanded()) {
            // Up means an earlier row. highlightRow clamps, so the mark stops at both ends; left
            // and right do nothing while the list is open.
            if (direction.y != 0) list->highlightRow(list->highlightedRow() + (direction.y > 0 ? -1 : 1));
        } else if (slider && wasVisible && (direction.x != 0) == horizontalSlider(*slider)) {
            // A range of 0 to 50 moves by 5 a step.
            const float stepSize = slider->wholeNumbers ? 1 : (slider->maxValue - slider->minValue) / 10;
            const bool towardsEnd = direction.x > 0 || direction.y > 0;
            const bool reversed = slider->direction == SliderDirection::RightToLeft ||
                                  slider->direction == SliderDirection::TopToBottom;
            // The handle follows the key: on a right-to-left slider the right key counts as
            // reversed and lowers the value.
            slider->setValue(slider->value + (towardsEnd != reversed ? stepSize : -stepSize));
        } else {
            move(direction);
        }
    }
    if (activate) {
        if (wasVisible) activateDown();
        else if (!focus.get()) move({0, 0});
    }
    // Any activating key still down keeps the press, so letting go of Enter while Space is held
    // does not click yet.
    if (pressedByKey) {
        bool held = input.getJoystickButton(pad_button::kA);
        for (const char* key : kActivateKeys) held = held || input.getKey(key);
        if (!held) activateUp();
    }
    // Unlike a press, going back does not need the focus frame to be showing.
    if (goBack) back();
}

void FocusNavigator::draw(UiPainter& painter) const {
    const Selectable* widget = focusVisible() ? focus.get() : nullptr;
    const UiRect* rect = widget && widget->isActiveAndEnabled() ? widget->getComponent<UiRect>() : nullptr;
    if (!rect || !rect->placed()) return;
    const UiBox& box = rect->box();
    const Affine2& map = rect->toScreen();
    // Fills the band between two outlines, given as distances outside the widget's box, with four
    // quads that meet along the corner diagonals. They do not overlap, so the translucent rings
    // keep an even colour. Mapping each corner makes the frame follow the widget's transform.
    const auto ring = [&](float inner, float outer, const Color& color) {
        const Vec2 i0 = box.min - Vec2(inner), i1 = box.max() + Vec2(inner);
        const Vec2 o0 = box.min - Vec2(outer), o1 = box.max() + Vec2(outer);
        // Corners clockwise from the top-left as seen: y up in the widget's space.
        const Vec2 outerCorners[4] = {{o0.x, o1.y}, {o1.x, o1.y}, {o1.x, o0.y}, {o0.x, o0.y}};
        const Vec2 innerCorners[4] = {{i0.x, i1.y}, {i1.x, i1.y}, {i1.x, i0.y}, {i0.x, i0.y}};
        const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int side = 0; side < 4; ++side) {
            const int next = (side + 1) % 4;
            const Vec2 corners[4] = {map.apply(outerCorners[side]), map.apply(outerCorners[next]),
                                     map.apply(innerCorners[next]), map.apply(innerCorners[side])};
            painter.quad(nullptr, corners, uvs, color);
        }
    };
    // The three rings touch each other: 0 to 4, 4 to 12 and 12 to 15 units outside the box.
    const float band = kFrameGap + kFrameBand;
    ring(0, kFrameGap, Color{0.05f, 0.05f, 0.08f, 0.85f});
    ring(kFrameGap, band, Color{1.0f, 0.84f, 0.12f, 1.0f});
    ring(band, band + kFrameRim, Color{0.05f, 0.05f, 0.08f, 0.85f});
}

}  // namespace ks
