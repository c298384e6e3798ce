#pragma once
// UiService: lays out every canvas each frame, draws it into the overlay list, and turns mouse
// and touch input into presses, clicks and drags on widgets. The same model runs headless:
// tests and the runner press buttons by object name or path.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/ref.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/font_atlas.h"
#include "engine/ui/image_cache.h"
#include "engine/ui/pointer_target.h"
#include "engine/ui/ui_geometry.h"

namespace ks {

class Canvas;
class Dropdown;
class InputService;
class OverlayQueue;
class SceneObject;
class Selectable;
class UiPainter;

enum class PressResult { Pressed, NotInteractable, NotFound };

class UiService : public EngineService {
public:
    explicit UiService(Engine& engine);
    ~UiService() override;
    // After input, before the renderer draws the overlay lists.
    int order() const override { return -100; }
    void beginFrame() override;
    void render() override;

    // The overlay layer the UI draws into.
    static constexpr int kOverlayLayer = 0;
    // Pointer travel in pixels after which a press inside a scroll view becomes a drag.
    static constexpr float kDragThreshold = 10;

    // --- layout
    // Places every widget of every canvas for the current screen size (every frame does it).
    void updateLayout();
    // The screen size the UI is laid out for.
    Vec2 screenSize() const;

    // --- queries
    // The objects whose ray-cast images or texts lie under a window point, topmost first
    // (higher canvases first, then later-drawn widgets); only within one canvas when given.
    std::vector<SceneObject*> raycast(Vec2 point, const Canvas* only = nullptr);

    // --- pressing by name (headless and tests)
    // Presses (down, up, click) the first active button or toggle whose object name or path
    // matches. Says whether it was pressed, not interactable, or not found.
    PressResult pressButton(std::string_view nameOrPath);
    // True when pressButton pressed something.
    bool press(std::string_view nameOrPath) { return pressButton(nameOrPath) == PressResult::Pressed; }

    // --- pointer input (normally fed from InputService each frame; tests may call them)
    // A pointer (-1 the mouse, else a finger id) went down at a window point.
    void pointerDown(int pointerId, Vec2 position);
    // A pointer moved.
    void pointerMove(int pointerId, Vec2 position);
    // A pointer went up; `cancelled` ends it without a click.
    void pointerUp(int pointerId, Vec2 position, bool cancelled = false);
    // The wheel turned over a window point.
    void wheel(Vec2 position, Vec2 amount);
    // Ends every pointer (application paused, scene unloading).
    void cancelAllPointers();

    // --- keyboard and pad focus
    // The focus that the arrows, the d-pad and the stick move.
    FocusNavigator& navigator() { return focusNavigator; }
    // Lists every widget the focus may go to, with its screen rectangle, the modal scopes shown
    // and the topmost shown back action (the navigator asks when a key needs it).
    void collectNavigation(NavigationSnapshot& out);

    // --- resources
    // The baked fonts texts draw with.
    FontLibrary& fonts() { return fontLibrary; }
    // The decoded pictures of content assets.
    ImageCache& images() { return imageCache; }
    // The picture of a content asset (nullptr with a warning when missing).
    ImagePtr loadImage(std::string_view assetName) { return imageCache.get(std::string(assetName)); }

    // --- canvases (Canvas registers itself while enabled)
    // Starts laying out and drawing a canvas.
    void addCanvas(Canvas& canvas);
    // Stops laying out and drawing a canvas.
    void removeCanvas(Canvas& canvas);

    // Pausing or unloading a scene ends every pointer, so held buttons get their up.
    void applicationPaused(bool paused) override;
    void sceneUnloading(SceneHandle scene) override;

private:
    enum class Pass { Layout, Draw, Raycast, Navigation };
    struct NodeState {
        UiBox box;
        Affine2 toScreen;
        std::optional<ScreenRect> clip;
        float alpha = 1;
        bool blocksRaycasts = true;
        // Navigation pass only.
        int scope = -1;
        bool navigable = true;
        bool inScrollView = false;
    };
    struct PassContext {
        Pass pass = Pass::Layout;
        UiPainter* painter = nullptr;
        Vec2 point{0, 0};
        std::vector<SceneObject*>* hits = nullptr;
        std::vector<Ref<Dropdown>>* openLists = nullptr;
        NavigationSnapshot* navigation = nullptr;
    };
    struct Pointer {
        int id = 0;
        Ref<Component> target;   // the widget that got the down
        Ref<Component> dragger;  // the widget being dragged, when any
        Vec2 pressPosition{0, 0};
        Vec2 lastPosition{0, 0};
        bool downSent = false;
        bool enterSent = false;
        bool clickCancelled = false;
        int listRow = -1;
        Ref<Component> listOwner;  // a drop-down whose open list was pressed
    };

    std::vector<Canvas*> rootCanvases();
    void visit(SceneObject& object, const NodeState& parent, PassContext& context);
    void runPass(PassContext& context, const Canvas* only = nullptr);
    static PointerTarget* targetOf(Component* component);
    Component* findTarget(SceneObject* hit) const;
    Component* findScrollViewAbove(SceneObject* object) const;
    Pointer* pointer(int id);
    void feedFromInput(InputService& input);
    bool pressOpenList(Pointer& state, Vec2 position);
    // Sends exit and enter when the widget under the mouse changed.
    void updateMouseOver(Vec2 position);
    void collectForNavigation(SceneObject& object, Selectable* selectable, NodeState& state, PassContext& context);

    Engine& engine;
    OverlayQueue& overlay;
    FontLibrary fontLibrary;
    ImageCache imageCache;
    std::vector<Ref<Canvas>> canvases;
    std::vector<Pointer> pointers;
    Ref<Component> mouseOver;  // the widget the mouse is over (enter sent, exit not yet)
    Vec2 lastMousePosition{0, 0};  // a mouse that never moved hovers nothing
    uint64_t lastLayoutFrame = 0;
    FocusNavigator focusNavigator;
};

}  // namespace ks
