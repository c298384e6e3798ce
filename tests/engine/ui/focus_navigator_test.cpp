/*
 * Drives keyboard and gamepad focus through key taps and checks which widget ends up focused,
 * clicked or framed. Tests lay out widgets by hand, put the focus on one with focusOn, tap keys,
 * and compare focusedName or the click counts. Whether the focus is shown is a state of its own:
 * moving the mouse hides it, and the next key only shows it again. focusOn therefore spends one
 * harmless key first, so that the key under test really acts. Other tests cover modal scopes, back
 * actions, changes of screen and key repeat.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/ui/back_action.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/focus_scope.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ks::test {
namespace {

// Widgets built in code on a 1920x1080 canvas shown on a 1920x1080 screen, so canvas units are
// pixels (y up). Every button counts its clicks by name.
class FocusNavigatorTest : public UiFixture {
protected:
    void SetUp() override {
        setScreen(1920, 1080);
        canvas = &makeCanvas();
    }
    FocusNavigator& nav() { return ui().navigator(); }
    // The centre is measured from the parent's lower left corner, so {100, 100} is the middle of a
    // 200x200 parent. The listener copies the name, since the parameter is gone by the time of a
    // click.
    Button& button(SceneObject& parent, const std::string& name, Vec2 centre, Vec2 size = {200, 100}) {
        UiRect& rect = makeBox(parent, name, centre, size);
        rect.object().addComponent<UiImage>();
        Button* b = rect.object().addComponent<Button>();
        b->addListener([this, name] { ++clicks[name]; });
        return *b;
    }
    Button& button(const std::string& name, Vec2 centre, Vec2 size = {200, 100}) {
        return button(canvas->object(), name, centre, size);
    }
    // Two frames cover both the press and the release; a button clicks only on the release.
    void tap(const char* key) {
        script().tapKey(key);
        stepFrames(2);
    }
    std::string focusedName() {
        const Selectable* s = nav().focused();
        return s ? s->object().name() : "(none)";
    }
    // Puts the focus on a widget and shows it, as a key press would.
    void focusOn(Selectable& widget) {
        stepFrames(1);
        nav().setFocus(&widget);
        tap("left shift");  // any key shows the focus without moving it
        // A fatal assertion leaves only this helper, not the test that called it, so the test goes
        // on after a failure here.
        ASSERT_TRUE(nav().focusVisible());
    }
    Canvas* canvas = nullptr;
    std::map<std::string, int> clicks;
};

// A 3x3 grid created in a shuffled order: the arrows follow the layout, not the creation order.
TEST_F(FocusNavigatorTest, ArrowsFollowTheLayoutNotTheOrderWidgetsWereMade) {
    // Letters are columns at x 560, 960 and 1360; digits are rows from the top at y 840, 540 and
    // 240.
    const std::pair<const char*, Vec2> cells[] = {
        {"C3", {1360, 240}}, {"A1", {560, 840}}, {"B2", {960, 540}}, {"A3", {560, 240}}, {"C1", {1360, 840}},
        {"B1", {960, 840}},  {"A2", {560, 540}}, {"C2", {1360, 540}}, {"B3", {960, 240}}};
    for (const auto& [name, centre] : cells) button(name, centre);
    struct Case {
        const char* from;
        const char* key;
        const char* to;
    };
    // Cases with the same name on both sides sit at the edge of the grid: the focus stays there
    // and does not wrap round.
    const Case cases[] = {
        {"B2", "up", "B1"},    {"B2", "down", "B3"},  {"B2", "left", "A2"}, {"B2", "right", "C2"},
        {"A1", "up", "A1"},    {"A1", "left", "A1"},  {"C3", "down", "C3"}, {"C3", "right", "C3"},
        {"A3", "right", "B3"}, {"C1", "down", "C2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + c.key);
        // The focus is set anew for each case, so one wrong move does not spoil the cases after
        // it.
        focusOn(*object(std::string("Canvas/") + c.from).getComponent<Selectable>());
        tap(c.key);
        EXPECT_EQ(focusedName(), c.to);
    }
}

// Of two widgets ahead, the one in line wins over one nearer by centre distance but off to
// the side; a wide widget above two narrow ones is reached from either, and down from it goes
// to the better aligned one.
TEST_F(FocusNavigatorTest, InLineBeatsNearerButOffToTheSide) {
    button("Start", {400, 300});
    button("Diagonal", {700, 460});  // 340 away, above the row
    // Start covers y 250 to 350 and InLine 270 to 370, so they share a band. Diagonal covers 410
    // to 510 and shares none.
    button("InLine", {900, 320});    // 500 away, overlapping the row
    focusOn(*object("Canvas/Start").getComponent<Selectable>());
    tap("right");
    EXPECT_EQ(focusedName(), "InLine");

    // Reaches from x 360 to 1560, so it spans both Left (500 to 700) and Right (1200 to 1400).
    button("Wide", {960, 900}, {1200, 100});
    button("Left", {600, 700});
    button("Right", {1300, 700});
    for (const char* from : {"Left", "Right"}) {
        SCOPED_TRACE(from);
        focusOn(*object(std::string("Canvas/") + from).getComponent<Selectable>());
        tap("up");
        EXPECT_EQ(focusedName(), "Wide");
    }
    // The loop ended on Wide. Right's centre is 340 to the side of Wide's and Left's is 360, so
    // Right is the better aligned of the two.
    tap("down");
    EXPECT_EQ(focusedName(), "Right");
}

// Apart from OffScreen, the unusable widgets stand between From and Usable on the same line, so
// accepting one of them would stop the focus short of Usable.
TEST_F(FocusNavigatorTest, WidgetsThatCannotBeUsedAreSkipped) {
    button("From", {300, 540});
    button("Locked", {600, 540}).interactable = false;
    Button& hidden = button("Hidden", {900, 540});
    hidden.object().setActive(false);
    UiRect& muted = makeBox(canvas->object(), "Muted", {1200, 540}, {200, 200});
    muted.object().addComponent<CanvasGroup>()->interactable = false;
    // The button itself is interactable; only its parent's group rules it out. The same holds for
    // the two groups that follow.
    button(muted.object(), "InMutedGroup", {100, 100});
    UiRect& faded = makeBox(canvas->object(), "Faded", {1450, 540}, {200, 200});
    faded.object().addComponent<CanvasGroup>()->alpha = 0;
    button(faded.object(), "InFadedGroup", {100, 100});
    UiRect& through = makeBox(canvas->object(), "Through", {1600, 540}, {200, 200});
    // The pointer cannot reach widgets in such a group, and the keys must not reach them either.
    through.object().addComponent<CanvasGroup>()->blocksRaycasts = false;
    button(through.object(), "InPassThroughGroup", {100, 100});
    // Lies beyond the right edge of the 1920 wide screen.
    button("OffScreen", {2500, 540});
    button("Usable", {1800, 540});
    focusOn(*object("Canvas/From").getComponent<Selectable>());
    tap("right");
    EXPECT_EQ(focusedName(), "Usable");
}

// A vertical list in a scroll view showing three of six rows, with a button beside it.
TEST_F(FocusNavigatorTest, AScrollViewIsScrolledToTheFocusAndNeverTrapsIt) {
    // The viewport is 330 high and a row takes 110, hence three rows in sight.
    UiRect& port = makeBox(canvas->object(), "List", {700, 540}, {300, 330});
    ScrollView* view = port.object().addComponent<ScrollView>();
    // Hangs from the viewport's top edge and takes its full width; 660 is six rows of 110.
    UiRect& content = makeRect(port.object(), "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 660});
    view->content = &content;
    // Row centres are measured from the content's bottom: Row0 is at 660 - 55 = 605 and Row5 at
    // 605 - 550 = 55.
    for (int k = 0; k < 6; ++k)
        button(content.object(), "Row" + std::to_string(k), {150, 660 - 55 - 110 * float(k)}, {260, 100});
    button("Beside", {1200, 540});
    focusOn(*object("Canvas/List/Content/Row0").getComponent<Selectable>());
    for (int k = 1; k < 6; ++k) tap("down");
    EXPECT_EQ(focusedName(), "Row5") << "rows below the viewport are reachable";
    stepFrames(1);
    const ScreenRect shown = port.screenRect();
    const ScreenRect row = object("Canvas/List/Content/Row5").getComponent<UiRect>()->screenRect();
    // Half a pixel of slack absorbs rounding in the scroll position.
    EXPECT_GE(row.y, shown.y - 0.5f);
    EXPECT_LE(row.y + row.height, shown.y + shown.height + 0.5f) << "the focused row is scrolled into sight";
    tap("right");
    EXPECT_EQ(focusedName(), "Beside") << "the focus leaves the list sideways";
    tap("left");
    // Which row takes the focus is left open; it only has to leave Beside.
    EXPECT_NE(focusedName(), "Beside") << "and comes back into it";
}

TEST_F(FocusNavigatorTest, EveryActivationKeyShowsThePressedLookThenClicksOnRelease) {
    Button& play = button("Play", {960, 540});
    focusOn(play);
    for (const char* key : {"return", "keypad enter", "space", "joystick button 0"}) {
        SCOPED_TRACE(key);
        // Clicks add up over the loop, so each key is measured against the count before it.
        const int before = clicks["Play"];
        script().pressKey(key);
        stepFrames(2);
        EXPECT_TRUE(play.isPressed()) << "held down, it looks pressed";
        EXPECT_EQ(clicks["Play"], before) << "no click before the key comes up";
        script().releaseKey(key);
        stepFrames(2);
        EXPECT_FALSE(play.isPressed());
        EXPECT_EQ(clicks["Play"], before + 1);
    }
}

TEST_F(FocusNavigatorTest, TheFirstKeyAfterTheMouseOnlyShowsTheFocus) {
    Button& play = button("Play", {960, 540});
    button("Right", {1400, 540});
    focusOn(play);
    // The focus itself stays on Play while hidden; the rest of the test depends on that.
    script().moveMouse({100, 100});
    stepFrames(2);
    EXPECT_FALSE(nav().focusVisible()) << "moving the mouse hides the frame";
    tap("right");
    EXPECT_TRUE(nav().focusVisible());
    EXPECT_EQ(focusedName(), "Play") << "the first arrow shows where the focus is";
    tap("return");
    EXPECT_EQ(clicks["Play"], 1);
    tap("right");
    EXPECT_EQ(focusedName(), "Right");
}

TEST_F(FocusNavigatorTest, HoverDoesNotMoveTheFocus) {
    Button& play = button("Play", {960, 540});
    button("Other", {1400, 540});
    focusOn(play);
    script().moveMouse({1400, 540});  // over "Other"
    stepFrames(2);
    tap("return");
    tap("return");
    EXPECT_EQ(clicks["Other"], 0);
    EXPECT_EQ(clicks["Play"], 1) << "the first key showed the focus on Play, the second pressed it";
}

TEST_F(FocusNavigatorTest, AFocusedWidgetThatGoesAwayHandsTheFocusToTheNearestUsable) {
    Button& middle = button("Middle", {960, 540});
    // Near is 240 away from Middle and Far about 840.
    button("Near", {1200, 540});
    button("Far", {200, 900});
    for (const char* how : {"hidden", "disabled"}) {
        SCOPED_TRACE(how);
        // The previous pass left the widget hidden or disabled, so both are restored before it can
        // take the focus again.
        middle.object().setActive(true);
        middle.interactable = true;
        focusOn(middle);
        if (std::string(how) == "hidden") middle.object().setActive(false);
        else middle.interactable = false;
        // No key is tapped: the handover has to happen in the frame update alone.
        stepFrames(1);
        EXPECT_EQ(focusedName(), "Near");
    }
}

// A screen of two buttons in content; the second screen shows its buttons a few frames late.
const char* kFirstScreen = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Play", "components": [{"type": "UiRect", "anchoredPosition": [0, 100], "sizeDelta": [300, 100]},
                                    {"type": "UiImage"}, {"type": "Button"}]},
    {"name": "Quit", "components": [{"type": "UiRect", "anchoredPosition": [0, -100], "sizeDelta": [300, 100]},
                                    {"type": "UiImage"}, {"type": "Button"}]}]}]})";
// Right comes before Left in the content, so landing on Left shows that position decides and not
// order.
const char* kSecondScreen = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "active": false, "components": [{"type": "UiRect", "sizeDelta": [1920, 1080]}], "children": [
      {"name": "Right", "components": [{"type": "UiRect", "anchoredPosition": [400, 300], "sizeDelta": [300, 100]},
                                       {"type": "UiImage"}, {"type": "Button"}]},
      {"name": "Left", "components": [{"type": "UiRect", "anchoredPosition": [-400, 300], "sizeDelta": [300, 100]},
                                      {"type": "UiImage"}, {"type": "Button"}]}]}]}]})";

TEST_F(FocusNavigatorTest, WhileKeysAreInUseTheFocusLandsOnTheNextScreensTopLeftWidget) {
    loadScene(kFirstScreen);
    stepFrames(1);
    // The first tap only shows the focus on Play; the second moves it to Quit.
    tap("down");
    tap("down");
    ASSERT_EQ(focusedName(), "Quit");
    // The old screen's widgets are gone and the new panel is still hidden, so for some frames
    // there is nothing to focus.
    loadScene(kSecondScreen, "scenes/Second.json");
    stepFrames(3);
    EXPECT_EQ(focusedName(), "(none)") << "nothing shown yet";
    object("Canvas/Panel").setActive(true);
    stepFrames(1);
    EXPECT_EQ(focusedName(), "Left");
    EXPECT_TRUE(nav().focusVisible()) << "still in keyboard use, the frame shows at once";
}

TEST_F(FocusNavigatorTest, AnOpenedScopeStartsOnItsFirstSelectedOrTopLeftAndKeepsTheFocus) {
    button("Underneath", {960, 100});
    UiRect& panel = makeRect(canvas->object(), "Panel", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Hidden before the scope is added, so that each setActive(true) in the loop counts as an
    // opening.
    panel.object().setActive(false);
    FocusScope* scope = panel.object().addComponent<FocusScope>();
    // Made before TopLeft, so a start on the first widget made would be noticed.
    button(panel.object(), "TopRight", {1400, 800});
    button(panel.object(), "TopLeft", {500, 800});
    Button& second = button(panel.object(), "Low", {960, 400});
    for (const bool withFirst : {false, true}) {
        SCOPED_TRACE(withFirst ? "firstSelected" : "top-left");
        scope->firstSelected = withFirst ? &second.object() : nullptr;
        panel.object().setActive(true);
        stepFrames(1);
        EXPECT_EQ(focusedName(), withFirst ? "Low" : "TopLeft");
        // From TopLeft the first tap can reach Low; the second then points straight at Underneath,
        // outside the scope.
        tap("down");
        tap("down");
        EXPECT_NE(focusedName(), "Underneath") << "a modal panel keeps the focus";
        panel.object().setActive(false);
        stepFrames(1);
        EXPECT_EQ(focusedName(), "Underneath") << "closed, the focus returns to what is left";
    }
}

TEST_F(FocusNavigatorTest, ACanvasWithoutNavigationIsLeftAloneExceptInsideAModalScope) {
    // Stands for a playing screen whose arrow keys belong to the game.
    canvas->navigation = false;
    button("Gas", {1700, 200});
    button("Brake", {200, 200});
    tap("left");
    tap("return");
    EXPECT_EQ(focusedName(), "(none)");
    // Reading a name that was never clicked adds it to the map with 0, so the sum is valid.
    EXPECT_EQ(clicks["Gas"] + clicks["Brake"], 0) << "the arrows steer, they press nothing";
    UiRect& pause = makeBox(canvas->object(), "Pause", {960, 540}, {800, 800});
    pause.object().setActive(false);
    pause.object().addComponent<FocusScope>();
    // Relative to the Pause box, whose lower left corner is at (560, 140); on the canvas this is
    // (960, 740).
    button(pause.object(), "Resume", {400, 600});
    pause.object().setActive(true);
    stepFrames(1);
    EXPECT_EQ(focusedName(), "Resume");
    tap("return");
    EXPECT_EQ(clicks["Resume"], 1);
}

TEST_F(FocusNavigatorTest, BackRunsOnlyTheTopmostShownBackAction) {
    std::vector<std::string> backs;
    // Gives an object a back action that clicks a button on the same object, whose listener notes
    // the name. The order of backs is thus the order in which actions ran.
    const auto addBack = [&](SceneObject& o, const std::string& name) {
        o.addComponent<BackAction>();
        // Content binds onBack; code stands in with a listener on a probe button.
        Button* probe = o.addComponent<Button>();
        probe->addListener([&backs, name] { backs.push_back(name); });
        o.getComponent<BackAction>()->onBack.add(&o, "Button", "click");
    };
    for (const char* key : {"escape", "backspace", "joystick button 1"}) {
        SCOPED_TRACE(key);
        tap(key);
    }
    EXPECT_TRUE(backs.empty()) << "with no back action, back does nothing";
    addBack(canvas->object(), "Menu");
    Canvas& dialogCanvas = makeCanvas("Dialog", 0.5f, 5);
    UiRect& dialog = makeBox(dialogCanvas.object(), "Box", {960, 540}, {400, 300});
    addBack(dialog.object(), "Dialog");
    for (const char* key : {"escape", "backspace", "joystick button 1"}) tap(key);
    // Three keys give three entries and no "Menu" among them, so a back key does not run the
    // action underneath as well.
    EXPECT_EQ(backs, (std::vector<std::string>{"Dialog", "Dialog", "Dialog"}));
    // Hiding the box takes its back action out of play, and the canvas's own is next in line.
    dialog.object().setActive(false);
    tap("escape");
    EXPECT_EQ(backs.back(), "Menu");
}

TEST_F(FocusNavigatorTest, TogglesFlipSlidersTakeLeftAndRightDropDownsOpenPickAndClose) {
    UiRect& t = makeBox(canvas->object(), "Toggle", {500, 800}, {200, 100});
    t.object().addComponent<UiImage>();
    Toggle* toggle = t.object().addComponent<Toggle>();
    toggle->isOn = false;
    UiRect& s = makeBox(canvas->object(), "Slider", {500, 540}, {400, 60});
    s.object().addComponent<UiImage>();
    Slider* slider = s.object().addComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    slider->setValue(5);
    UiRect& d = makeBox(canvas->object(), "Dropdown", {500, 300}, {300, 80});
    d.object().addComponent<UiImage>();
    Dropdown* list = d.object().addComponent<Dropdown>();
    list->addOptions({"Low", "Medium", "High"});
    // Level with the slider, so a right arrow that moved the focus instead of the value would land
    // here.
    button("Aside", {1500, 540});

    focusOn(*toggle);
    tap("return");
    EXPECT_TRUE(toggle->isOn);
    tap("down");
    ASSERT_EQ(focusedName(), "Slider");
    tap("right");
    tap("right");
    tap("left");
    // Whole steps of one: 5, 6, 7 and back to 6.
    EXPECT_FLOAT_EQ(slider->value, 6);
    EXPECT_EQ(focusedName(), "Slider") << "left and right changed the value, not the focus";
    tap("down");
    ASSERT_EQ(focusedName(), "Dropdown");
    tap("return");
    EXPECT_TRUE(list->isExpanded());
    // Starting from index 0, two taps reach index 2, the last option. If the list wrapped, the
    // third would end on index 0 again.
    tap("down");
    tap("down");
    tap("down");  // stops at the last option
    tap("return");
    EXPECT_FALSE(list->isExpanded());
    EXPECT_EQ(list->value, 2);
    tap("return");
    // Moves off the chosen option first, so that closing with a wrongly kept choice would change
    // the value.
    tap("up");
    tap("joystick button 1");
    EXPECT_FALSE(list->isExpanded()) << "B closes the list";
    EXPECT_EQ(list->value, 2) << "without choosing";
    EXPECT_EQ(focusedName(), "Dropdown");
}

TEST_F(FocusNavigatorTest, AHeldArrowRepeatsAfterADelay) {
    for (int k = 0; k < 8; ++k) button("B" + std::to_string(k), {200 + 200 * float(k), 540}, {150, 100});
    focusOn(*object("Canvas/B0").getComponent<Selectable>());
    script().pressKey("right");
    stepFrames(1);
    EXPECT_EQ(focusedName(), "B1");
    // Turns the delay into frames at 60 per second and stops just short of it.
    stepFrames(int(FocusNavigator::kRepeatDelay * 60) - 3);
    EXPECT_EQ(focusedName(), "B1") << "no repeat before the delay";
    // Six more frames cross the delay once. This relies on the repeat period being longer than
    // those few frames, or a second repeat would slip in.
    stepFrames(6);
    EXPECT_EQ(focusedName(), "B2");
    stepFrames(int(FocusNavigator::kRepeatPeriod * 60) + 1);
    EXPECT_EQ(focusedName(), "B3");
    script().releaseKey("right");
    // A full second without the key must bring no further move.
    stepFrames(60);
    EXPECT_EQ(focusedName(), "B3");
}

// The frame is drawn around the focused widget in canvas units (it scales with the canvas),
// and not at all while hidden.
TEST_F(FocusNavigatorTest, TheFrameSurroundsTheFocusedWidgetOnlyWhileShown) {
    setScreen(960, 540);  // half the reference: one canvas unit is half a pixel
    // Shown at half size: 200x100 pixels around the screen centre.
    Button& play = button("Play", {960, 540}, {400, 200});
    // Keeps the button's own looks from changing what is drawn, so that any difference comes from
    // the focus frame.
    play.transition = Transition::None;
    // Bounds and count of the vertices on the overlay layer after one frame. Play is the only
    // widget, so the bounds are those of Play plus its frame, if shown. The corners start far out
    // of range, so the first vertex sets them.
    const auto drawnBounds = [&] {
        stepFrames(1);
        const DrawList& list = engine->service<OverlayQueue>().layer(UiService::kOverlayLayer);
        ScreenRect r{1e9f, 1e9f, 0, 0};
        float x1 = -1e9f, y1 = -1e9f;
        for (const DrawVertex& v : list.vertices) {
            r.x = std::min(r.x, v.x);
            r.y = std::min(r.y, v.y);
            x1 = std::max(x1, v.x);
            y1 = std::max(y1, v.y);
        }
        r.width = x1 - r.x;
        r.height = y1 - r.y;
        return std::make_pair(r, list.vertices.size());
    };
    const auto [plain, plainVertices] = drawnBounds();
    focusOn(play);
    const auto [framed, framedVertices] = drawnBounds();
    // Gap, band and rim are canvas units; the factor 0.5 is this screen's scale in pixels.
    const float reach = (FocusNavigator::kFrameGap + FocusNavigator::kFrameBand + FocusNavigator::kFrameRim) * 0.5f;
    EXPECT_GT(framedVertices, plainVertices);
    EXPECT_NEAR(framed.x, plain.x - reach, 0.01f);
    // The frame sticks out on both sides, hence twice the reach.
    EXPECT_NEAR(framed.width, plain.width + 2 * reach, 0.01f);
    EXPECT_NEAR(framed.height, plain.height + 2 * reach, 0.01f);
    script().moveMouse({10, 10});
    // Moving the mouse hides the frame, and the vertex count must fall back to the plain one.
    EXPECT_EQ(drawnBounds().second, plainVertices);
}

}  // namespace
}  // namespace ks::test
