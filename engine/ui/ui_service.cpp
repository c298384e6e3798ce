/*
 * Runs the interface: one recursive walk, visit, serves layout, drawing, keyboard navigation and
 * ray casts, and runPass starts it on each root canvas from the bottom one up. Every pass places
 * the rectangles again on its way down, so a ray cast needs no earlier layout pass. beginFrame
 * turns mouse and touch input into pointer calls, which find their widget by ray cast and keep one
 * record per pointer from press to release. Handlers may change the scene or call back in, so
 * records are mostly updated before handlers run.
 */
#include "engine/ui/ui_service.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/draw/draw_list.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/back_action.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_rect.h"

namespace ks {

UiService::UiService(Engine& engine)
    : engine(engine),
      overlay(engine.service<OverlayQueue>()),
      fontLibrary(&engine.content()),
      imageCache(&engine.content()),
      focusNavigator(engine) {
    // Created now so that no service appears in the middle of a frame's service loop.
    engine.service<InputService>();
}

UiService::~UiService() = default;

// --- canvases

void UiService::addCanvas(Canvas& canvas) {
    // Adding a canvas twice must not list it twice, or it would be visited twice in each pass.
    for (const auto& c : canvases)
        if (c.get() == &canvas) return;
    canvases.emplace_back(&canvas);
}

void UiService::removeCanvas(Canvas& canvas) {
    // Also clears out entries whose canvas no longer exists.
    std::erase_if(canvases, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

std::vector<Canvas*> UiService::rootCanvases() {
    std::vector<Canvas*> roots;
    for (const auto& ref : canvases) {
        Canvas* canvas = ref.get();
        if (!canvas || !canvas->isActiveAndEnabled()) continue;
        // The search starts at the parent, as a search from the canvas itself would find that same
        // canvas.
        const SceneObject* parent = canvas->object().parent();
        if (parent && parent->getComponentInParent<Canvas>()) continue;  // drawn with its outer canvas
        roots.push_back(canvas);
    }
    // Lower orders come first and are painted first; a stable sort keeps canvases of equal order
    // in the order they were added.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return roots;
}

Vec2 UiService::screenSize() const {
    // At least 1 by 1, so a window without an area does not pass a zero size to the canvases.
    return Vec2(std::max(1, overlay.screenWidth), std::max(1, overlay.screenHeight));
}

// --- passes over the widget tree

void UiService::visit(SceneObject& object, const NodeState& parent, PassContext& context) {
    // Checking the object's own flag is enough, because the walk never gets below an inactive
    // parent.
    if (!object.activeSelf()) return;
    // A copy, so what this object changes reaches its children but not its siblings.
    NodeState state = parent;
    UiRect* rect = object.getComponent<UiRect>();
    if (rect && !object.getComponent<Canvas>()) {
        rect->place(parent.box, parent.toScreen, state.box, state.toScreen);
        rect->storeLayout(state.box, state.toScreen);
    } else if (rect) {
        // A canvas does not place itself: its rectangle takes over the box and map handed down to
        // it.
        rect->storeLayout(state.box, state.toScreen);
    }

    if (CanvasGroup* group = object.getComponent<CanvasGroup>(); group && group->enabled()) {
        // Nested groups multiply, so 0.5 inside 0.5 gives 0.25, and once one group lets the
        // pointer through, no group below can turn that back.
        state.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    }

    Selectable* selectable = object.getComponent<Selectable>();
    if (selectable) selectable->applyLook();

    // The layout pass, run every frame of an unwatched race, has no use for the pictures and texts.
    const bool painted = context.pass != Pass::Layout;
    UiImage* image = painted ? object.getComponent<UiImage>() : nullptr;
    Text* text = painted ? object.getComponent<Text>() : nullptr;
    // A disabled picture or text counts as absent, for the ray cast as well as for drawing.
    if (image && !image->enabled()) image = nullptr;
    if (text && !text->enabled()) text = nullptr;
    switch (context.pass) {
        case Pass::Layout:
            break;
        case Pass::Draw:
            // Set again for each widget, since the one visited before may have had another clip or
            // alpha.
            context.painter->setClip(state.clip);
            context.painter->setAlpha(state.alpha);
            if (image) image->draw(*context.painter, state.box, state.toScreen, imageCache);
            if (text) text->draw(*context.painter, state.box, state.toScreen, fontLibrary);
            // Only noted here; runPass draws the open lists once the whole canvas has been
            // painted.
            if (auto* list = dynamic_cast<Dropdown*>(selectable); list && list->isExpanded())
                context.openLists->emplace_back(list);
            break;
        case Pass::Navigation:
            collectForNavigation(object, selectable, state, context);
            break;
        case Pass::Raycast: {
            // A label that is itself a button's face takes presses even if texts usually do not.
            const bool target = state.blocksRaycasts &&
                                ((image && image->raycastTarget) || (text && (text->raycastTarget || selectable)));
            if (target && (!state.clip || state.clip->contains(context.point)) &&
                state.box.contains(state.toScreen.inverse().apply(context.point)))
                context.hits->push_back(&object);
            break;
        }
    }

    ScrollView* scroller = object.getComponent<ScrollView>();
    // The clip is narrowed after the object's own drawing and hit test, so it applies to the
    // children alone. Inside another clipped view they keep just the overlap of both rectangles.
    if (scroller && scroller->enabled() && scroller->clipContent) {
        const ScreenRect own = boundsOf(state.box, state.toScreen);
        state.clip = state.clip ? state.clip->intersect(own) : own;
    }
    // Children follow their parent in order, so later ones are painted on top; raycast relies on
    // this order.
    for (size_t i = 0; i < object.childCount(); ++i) visit(object.child(i), state, context);
    // Runs once the children have been placed in this pass; ray casts leave it out.
    if (scroller && scroller->enabled() && context.pass != Pass::Raycast) scroller->clampContent();
}

void UiService::runPass(PassContext& context, const Canvas* only) {
    const Vec2 screen = screenSize();
    for (Canvas* canvas : rootCanvases()) {
        if (only && canvas != only) continue;
        NodeState root{canvas->boxFor(screen), canvas->toScreenFor(screen), std::nullopt};
        // Marks where this canvas's lists begin, so each canvas draws its own and a canvas with a
        // higher order still covers them.
        const size_t firstOpen = context.openLists ? context.openLists->size() : 0;
        visit(canvas->object(), root, context);
        if (context.pass == Pass::Draw) {
            // Open drop-down lists cover the rest of their canvas.
            context.painter->setClip(std::nullopt);
            context.painter->setAlpha(1);
            for (size_t i = firstOpen; i < context.openLists->size(); ++i)
                if (Dropdown* list = (*context.openLists)[i].get()) list->drawList(*context.painter, fontLibrary);
        }
    }
}

void UiService::updateLayout() {
    PassContext context;
    context.pass = Pass::Layout;
    runPass(context);
    lastLayoutFrame = engine.time().frameCount();
}

// Takes the state by reference, so the scope, navigation and scroll view marks set here pass on to
// the children.
void UiService::collectForNavigation(SceneObject& object, Selectable* selectable, NodeState& state,
                                     PassContext& context) {
    NavigationSnapshot& out = *context.navigation;
    // A nested canvas replaces the outer setting for everything beneath it.
    if (const Canvas* canvas = object.getComponent<Canvas>()) state.navigable = canvas->navigation;
    if (FocusScope* scope = object.getComponent<FocusScope>(); scope && scope->enabled() && scope->modal) {
        // Widgets refer to their scope by its index in the snapshot; with nested modal scopes the
        // innermost one counts.
        state.scope = int(out.scopes.size());
        out.scopes.push_back(scope);
    }
    // Each later action replaces the one before, which leaves the last in drawing order.
    if (BackAction* action = object.getComponent<BackAction>(); action && action->enabled()) out.topBack = action;
    const UiRect* rect = object.getComponent<UiRect>();
    // Faded out or letting the pointer through counts as not there, for keys as for the mouse.
    if (selectable && rect && state.alpha > 0.01f && state.blocksRaycasts && selectable->isInteractable() &&
        state.box.size.x > 0 && state.box.size.y > 0)
        out.widgets.push_back({selectable, boundsOf(state.box, state.toScreen), state.scope, state.navigable,
                               state.inScrollView});
    // Set after the object itself was listed, so only widgets below the scroll view are marked as
    // inside it.
    if (ScrollView* view = object.getComponent<ScrollView>(); view && view->enabled()) state.inScrollView = true;
}

void UiService::collectNavigation(NavigationSnapshot& out) {
    out.clear();
    out.screen = screenSize();
    PassContext context;
    context.pass = Pass::Navigation;
    context.navigation = &out;
    runPass(context);
}

// Lists hits on all root canvases, or just on the given one, topmost first.
std::vector<SceneObject*> UiService::raycast(Vec2 point, const Canvas* only) {
    std::vector<SceneObject*> hits;
    PassContext context;
    context.pass = Pass::Raycast;
    context.point = point;
    context.hits = &hits;
    // Canvases are visited bottom first and widgets in drawing order, so the topmost comes last.
    runPass(context, only);
    std::reverse(hits.begin(), hits.end());
    return hits;
}

void UiService::render() {
    // Unwatched, the interface is laid out but not painted: game code reads where widgets sit
    // (the minimap's rectangle), while shaping and baking text for nobody is most of the cost.
    if (!engine.framesShown()) return updateLayout();
    DrawList& list = overlay.layer(kOverlayLayer);
    list.clear();
    UiPainter painter(list);
    std::vector<Ref<Dropdown>> openLists;
    PassContext context;
    context.pass = Pass::Draw;
    context.painter = &painter;
    context.openLists = &openLists;
    runPass(context);
    painter.setClip(std::nullopt);
    painter.setAlpha(1);
    // Comes last, so whatever it adds lies above every canvas.
    focusNavigator.draw(painter);
    // The drawing pass stores layout too, so it counts as this frame's layout.
    lastLayoutFrame = engine.time().frameCount();
}

// --- pointers

PointerTarget* UiService::targetOf(Component* component) { return dynamic_cast<PointerTarget*>(component); }

// Climbs from the hit object to the nearest enabled Selectable or ScrollView, so a press on a
// button's label reaches the button. A disabled one is passed over and an ancestor may answer
// instead. If one object has both, the Selectable wins.
Component* UiService::findTarget(SceneObject* hit) const {
    for (SceneObject* o = hit; o; o = o->parent()) {
        if (Selectable* s = o->getComponent<Selectable>(); s && s->enabled()) return s;
        if (ScrollView* v = o->getComponent<ScrollView>(); v && v->enabled()) return v;
        if (o->getComponent<Canvas>() && !o->parent()) break;
    }
    return nullptr;
}

Component* UiService::findScrollViewAbove(SceneObject* object) const {
    for (SceneObject* o = object; o; o = o->parent())
        if (ScrollView* v = o->getComponent<ScrollView>(); v && v->isActiveAndEnabled()) return v;
    return nullptr;
}

// The address points into the list of pointers and is no longer valid once a pointer is added or
// removed.
UiService::Pointer* UiService::pointer(int id) {
    for (auto& p : pointers)
        if (p.id == id) return &p;
    return nullptr;
}

// Gives open lists the first claim on a press. True means the press is used up and must not reach
// the widgets beneath.
bool UiService::pressOpenList(Pointer& state, Vec2 position) {
    std::vector<Dropdown*> open;
    for (Dropdown* d : engine.findComponents<Dropdown>())
        if (d->isExpanded()) open.push_back(d);
    if (open.empty()) return false;
    for (Dropdown* d : open) {
        const int row = d->rowAt(position);
        if (row >= 0) {
            // The row is only remembered here; pointerUp chooses it if the release is on the same
            // row.
            state.listOwner = d;
            state.listRow = row;
            return true;
        }
    }
    // A press outside every open list only closes them.
    for (Dropdown* d : open) d->hide();
    // The press that closes the lists does nothing else, so a button under it is not pressed by
    // accident.
    return true;
}

void UiService::pointerDown(int pointerId, Vec2 position) {
    // A pointer still held under this id missed its release, so it is ended without a click before
    // the new press begins.
    if (pointer(pointerId)) pointerUp(pointerId, position, true);
    Pointer state;
    state.id = pointerId;
    state.pressPosition = state.lastPosition = position;
    if (!pressOpenList(state, position)) {
        const auto hits = raycast(position);
        if (Component* target = hits.empty() ? nullptr : findTarget(hits.front())) {
            state.target = target;
            // The keys carry on from what was last pressed.
            if (auto* widget = dynamic_cast<Selectable*>(target)) focusNavigator.setFocus(widget);
            PointerTarget* handler = targetOf(target);
            // A widget that handles drags itself gets every move from the start, without waiting
            // for the threshold.
            if (handler->wantsDrag() && handler->acceptsPointer()) state.dragger = target;
            const PointerEvent event{pointerId, position, {0, 0}, position};
            // A finger arrives over the widget as it goes down; the mouse was already there.
            const bool enter = pointerId >= 0;
            state.enterSent = enter;
            if (handler->acceptsPointer()) {
                state.downSent = true;
                // Stored before the handlers run, since they may call back into this service and
                // must find the pointer there.
                pointers.push_back(state);
                if (enter) handler->pointerEnter(event);
                // The enter handler may have destroyed the widget.
                if (target->isAlive()) handler->pointerDown(event);
                return;
            }
            // A widget that refuses pointers is still tracked and may get enter and exit, but no
            // down, up or click.
            pointers.push_back(state);
            if (enter) handler->pointerEnter(event);
            return;
        }
    }
    // Presses on a list row or on empty space are tracked as well, so their release finds a
    // record.
    pointers.push_back(state);
}

void UiService::pointerMove(int pointerId, Vec2 position) {
    Pointer* state = pointer(pointerId);
    if (!state || state->lastPosition == position) return;
    PointerEvent event{pointerId, position, position - state->lastPosition, state->pressPosition};
    state->lastPosition = position;
    // Once something is being dragged it receives all further moves, wherever the pointer goes.
    if (Component* dragged = state->dragger.get()) {
        if (dragged->isActiveAndEnabled()) targetOf(dragged)->drag(event);
        return;
    }
    Component* target = state->target.get();
    // Measured from the press point and not from the last move, so slow movement adds up and a
    // small tremble still clicks.
    if (!target || glm::length(position - state->pressPosition) <= kDragThreshold) return;
    Component* scroller = findScrollViewAbove(&target->object());
    if (!scroller) return;
    // The finger is scrolling the list, not pressing the button under it.
    state->clickCancelled = true;
    state->dragger = scroller;
    const bool sendUp = state->downSent;
    // Cleared so that the final release sends no second up. The record is finished before the
    // handlers are called, as they may alter the list it lives in.
    state->downSent = false;
    // Covers the whole way since the press, so the content catches up with the finger: pressed at
    // y 200 and now at 180, the first drag gets -20.
    event.delta = position - state->pressPosition;
    if (sendUp) targetOf(target)->pointerUp(event);
    // Searched again, because the up handler may have removed or disabled the scroll view.
    if (Component* again = findScrollViewAbove(&target->object())) targetOf(again)->drag(event);
}

void UiService::pointerUp(int pointerId, Vec2 position, bool cancelled) {
    auto it = std::find_if(pointers.begin(), pointers.end(), [&](const Pointer& p) { return p.id == pointerId; });
    if (it == pointers.end()) return;
    const Pointer state = *it;
    // Copied and removed before any handler runs, so a handler that cancels all pointers cannot
    // end this one a second time.
    pointers.erase(it);
    PointerEvent event{pointerId, position, position - state.lastPosition, state.pressPosition};
    if (Component* owner = state.listOwner.get()) {
        auto* list = static_cast<Dropdown*>(owner);
        // The row is read while the list is still open, and the list is closed before the value is
        // set, so a change handler finds it closed.
        const int row = list->rowAt(position);
        list->hide();
        if (!cancelled && row == state.listRow) list->setValue(row);
        return;
    }
    Component* target = state.target.get();
    if (!target) return;
    PointerTarget* handler = targetOf(target);
    if (state.downSent) {
        handler->pointerUp(event);
        // The up handler may have destroyed or disabled the widget, so both are checked again
        // before a click.
        if (!cancelled && !state.clickCancelled && state.target && handler->acceptsPointer()) {
            const auto hits = raycast(position);
            // A click needs the release over the same widget. Comparing through findTarget lets
            // press and release fall on different children of one button.
            if (!hits.empty() && findTarget(hits.front()) == target) handler->pointerClick(event);
        }
    }
    // Ends the enter sent on the press; for the mouse, updateMouseOver does this.
    if (state.enterSent && state.target) handler->pointerExit(event);
}

void UiService::updateMouseOver(Vec2 position) {
    lastMousePosition = position;
    const auto hits = raycast(position);
    Component* now = hits.empty() ? nullptr : findTarget(hits.front());
    Component* before = mouseOver.get();
    if (now == before) return;
    const PointerEvent event{-1, position, {0, 0}, position};
    // Stored before the handlers run, so a nested call already sees the new widget.
    mouseOver = now;
    if (before) targetOf(before)->pointerExit(event);
    // The exit handler of the old widget may have destroyed the new one.
    if (now && now->isAlive()) targetOf(now)->pointerEnter(event);
}

void UiService::wheel(Vec2 position, Vec2 amount) {
    const auto hits = raycast(position);
    if (hits.empty()) return;
    // A scroll view that returns false from scroll passes the wheel on to the next one above it,
    // so an outer list can move in its place.
    for (SceneObject* o = hits.front(); o; o = o->parent())
        if (ScrollView* v = o->getComponent<ScrollView>(); v && v->isActiveAndEnabled() && v->scroll(amount)) return;
}

void UiService::cancelAllPointers() {
    // Each round ends one pointer, which pointerUp removes before its handlers run, so the loop
    // gets shorter. Widgets get their up and exit but no click.
    while (!pointers.empty()) {
        const Pointer& p = pointers.back();
        pointerUp(p.id, p.lastPosition, true);
    }
    if (Component* over = mouseOver.get()) {
        // Cleared first, so the exit handler cannot lead to a second exit.
        mouseOver.reset();
        targetOf(over)->pointerExit(PointerEvent{-1, lastMousePosition, {0, 0}, lastMousePosition});
    }
}

void UiService::applicationPaused(bool paused) {
    if (paused) cancelAllPointers();
}

void UiService::sceneUnloading(SceneHandle) {
    cancelAllPointers();
    focusNavigator.sceneUnloading();
}

void UiService::feedFromInput(InputService& input) {
    const Vec2 mouse = input.mousePosition();
    // The ray cast is only paid when the mouse has moved onto something new or clicked.
    if (mouse != lastMousePosition || input.getMouseButtonDown(0) || input.getMouseButtonUp(0)) updateMouseOver(mouse);
    // The mouse goes by id -1, which pointerDown tells apart from fingers by its sign. The release
    // has its own test below, so a press and release within one frame still make a click.
    if (input.getMouseButtonDown(0)) pointerDown(-1, mouse);
    else if (input.getMouseButton(0)) pointerMove(-1, mouse);
    if (input.getMouseButtonUp(0)) pointerUp(-1, mouse);
    if (input.mouseWheel() != Vec2(0, 0)) wheel(mouse, input.mouseWheel());
    // Copied: a click may start a scene change or create widgets that read input.
    const std::vector<Touch> touches = input.touches();
    for (const Touch& touch : touches) {
        // A touch made from the mouse was already handled above and would press twice.
        if (touch.fromMouse) continue;
        switch (touch.phase) {
            case TouchPhase::Began: pointerDown(touch.fingerId, touch.position); break;
            case TouchPhase::Moved: pointerMove(touch.fingerId, touch.position); break;
            case TouchPhase::Stationary: break;
            case TouchPhase::Ended: pointerUp(touch.fingerId, touch.position); break;
            case TouchPhase::Canceled: pointerUp(touch.fingerId, touch.position, true); break;
        }
    }
}

void UiService::beginFrame() {
    InputService* input = engine.findService<InputService>();
    if (!input) return;
    feedFromInput(*input);
    // Keys come after the pointers, so they start from a focus that a press this frame has moved.
    // Unscaled time keeps this independent of the game's time scale.
    focusNavigator.update(*input, static_cast<float>(engine.time().unscaledDeltaTime()));
}

// --- pressing by name

namespace {
// Accepts the object's name, its full path or the end of its path.
bool nameMatches(const SceneObject& object, std::string_view nameOrPath) {
    if (object.name() == nameOrPath) return true;
    if (nameOrPath.find('/') == std::string_view::npos) return false;
    const std::string path = object.path();
    if (path == nameOrPath) return true;
    // The match must begin at a slash, so whole names are compared: "Panel/Ok" fits
    // "Canvas/Panel/Ok" but not "Canvas/BigPanel/Ok".
    return path.size() > nameOrPath.size() && path.compare(path.size() - nameOrPath.size(), nameOrPath.size(), nameOrPath) == 0 &&
           path[path.size() - nameOrPath.size() - 1] == '/';
}
}  // namespace

// The first button or toggle that matches decides the result, even when it refuses the press;
// later ones of the same name are not tried.
PressResult UiService::pressButton(std::string_view nameOrPath) {
    for (Selectable* selectable : engine.findComponents<Selectable>()) {
        auto* button = dynamic_cast<Button*>(selectable);
        auto* toggle = dynamic_cast<Toggle*>(selectable);
        if ((!button && !toggle) || !nameMatches(selectable->object(), nameOrPath)) continue;
        const bool pressed = button ? button->press() : toggle->press();
        return pressed ? PressResult::Pressed : PressResult::NotInteractable;
    }
    return PressResult::NotFound;
}

}  // namespace ks
