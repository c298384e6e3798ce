#pragma once
// FocusNavigator: buttons, toggles, sliders and drop-downs without a mouse, on every canvas.
// The arrows, the pad's d-pad and its left stick (with a repeat delay) move the focus to the
// nearest usable widget in that direction, scored by the gap between the two rectangles and how
// far off the line it lies; there is no tab order, and a widget inside a scroll view is scrolled
// into sight and left again like any other. Enter, keypad Enter, Space and the pad's A press the
// focused widget (pressed look while held, click on release); Esc, Backspace and the pad's B run
// the topmost shown BackAction. The focus frame shows once a key or pad is used and hides when
// the mouse moves; hovering never moves the focus.
//
// Widgets count when they take presses, are shown (no canvas group above fades them out or
// lets the pointer through), lie on the screen or inside a scroll view, and sit on a canvas with
// `navigation` on or inside the topmost modal FocusScope.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/ui_geometry.h"

namespace ks {

class BackAction;
class Engine;
class FocusScope;
class InputService;
class Selectable;
class UiPainter;

// What the UI service's navigation pass found, in drawing order (topmost last).
struct NavigationSnapshot {
    struct Widget {
        Selectable* selectable = nullptr;
        ScreenRect rect;
        int scope = -1;  // index into `scopes` of the innermost modal scope around it
        bool navigable = false;  // on a canvas that takes the keyboard
        bool inScrollView = false;
    };
    std::vector<Widget> widgets;
    std::vector<FocusScope*> scopes;
    BackAction* topBack = nullptr;
    Vec2 screen{0, 0};
    void clear() {
        widgets.clear();
        scopes.clear();
        topBack = nullptr;
    }
};

class FocusNavigator {
public:
    // Stick deflection that counts as a direction, and the repeat of a held direction (seconds
    // of real time: the pause menu runs at time scale 0).
    static constexpr float kStickThreshold = 0.5f;
    static constexpr float kRepeatDelay = 0.4f;
    static constexpr float kRepeatPeriod = 0.15f;
    // The frame around the focused widget, in canvas units: a gap, a bright band and a dark rim,
    // so it reads on light and dark faces alike.
    static constexpr float kFrameGap = 4;
    static constexpr float kFrameBand = 8;
    static constexpr float kFrameRim = 3;

    explicit FocusNavigator(Engine& engine);

    // --- state
    // The focused widget, or nullptr.
    Selectable* focused() const { return focus.get(); }
    // True while the focus frame is drawn.
    bool focusVisible() const { return visible && focus.get(); }
    // Moves the focus to a widget (nothing happens to the widget itself).
    void setFocus(Selectable* widget);
    // Forgets the focus.
    void clearFocus();

    // --- steps (the UI service calls them; tests may too)
    // Moves one step (x right, y up); false when nothing usable lies that way.
    bool move(Vec2 direction);
    // Runs the topmost shown BackAction (or closes an open drop-down); false when none.
    bool back();
    // A FocusScope was shown: the focus starts on its first widget at the next frame.
    void scopeOpened(FocusScope& scope);
    // The scene is going: the focus is forgotten, and while keys are in use it lands on the next
    // screen's top-left widget as soon as one is shown.
    void sceneUnloading();
    // Frames a lost focus keeps looking for a widget to land on (screens that show their
    // buttons a little after they open).
    static constexpr int kLandingFrames = 60;

    // Reads the keys and pad for this frame.
    void update(InputService& input, float realSeconds);
    // Draws the focus frame on top of every canvas.
    void draw(UiPainter& painter) const;

private:
    enum class Key { None, Up, Down, Left, Right };
    void refresh();
    bool usable(const NavigationSnapshot::Widget& widget) const;
    int topModalScope() const;
    const NavigationSnapshot::Widget* find(const Selectable* widget) const;
    Selectable* initialWidget(const FocusScope* scope) const;
    Selectable* nearestTo(const ScreenRect& rect) const;
    void focusOn(Selectable* widget, const ScreenRect& rect);
    bool step(Vec2 direction);
    void activateDown();
    void activateUp();
    void scrollIntoView(Selectable& widget, const ScreenRect& rect);
    void validateFocus();
    void land();

    Engine& engine;
    NavigationSnapshot snapshot;
    Ref<Selectable> focus;
    ScreenRect focusRect;
    Ref<Selectable> pressedByKey;
    Ref<FocusScope> openedScope;
    bool visible = false;
    Vec2 repeatDirection{0, 0};
    float repeatTimer = 0;
    Vec2 lastStick{0, 0};
    Vec2 lastMouse{0, 0};
    int landingFramesLeft = 0;
};

}  // namespace ks
