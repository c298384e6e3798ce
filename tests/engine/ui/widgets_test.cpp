/*
 * Drives toggles, sliders, dropdowns and scroll views with scripted touches, taps and wheel turns,
 * then checks their state, their visuals and the operations they call. Widgets are bound to a
 * UiProbe, whose list of calls shows both the values sent and that none was sent twice. Input is
 * queued first and takes effect when frames are stepped, so each check follows a step. Widgets are
 * placed in canvas units with y running up, while input uses screen pixels with y running down.
 * The scroll tests extend the widget fixture with a list longer than its viewport.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ks::test {
namespace {

class WidgetsTest : public UiFixture {
protected:
    void SetUp() override {
        setScreen(1920, 1080);  // one canvas unit per pixel; screen y = 1080 - canvas y
        canvas = &makeCanvas();
        probe = engine->createObject("Probe").addComponent<UiProbe>();
    }
    // Makes a box with an image and then adds the widget component, so the image is already on the
    // object when the widget arrives.
    template <class W>
    W& widget(const std::string& name, Vec2 center, Vec2 size) {
        UiRect& rect = makeBox(canvas->object(), name, center, size);
        rect.object().addComponent<UiImage>();
        return *rect.object().addComponent<W>();
    }
    Canvas* canvas = nullptr;
    UiProbe* probe = nullptr;
};

TEST_F(WidgetsTest, ToggleFlipsOnClickShowsItsMarkAndPassesTheValue) {
    Toggle& toggle = widget<Toggle>("Music", {100, 100}, {80, 80});
    SceneObject& mark = engine->createObject("Check", &toggle.object());
    toggle.graphic = &mark;
    toggle.onValueChanged.add(&probe->object(), "UiProbe", "flag");
    // Starts as the opposite of the first value expected, so a listener that is never called fails
    // the check.
    bool heard = true;
    toggle.valueListeners.addListener([&](bool on) { heard = on; });

    ASSERT_TRUE(ui().press("Music"));
    EXPECT_FALSE(toggle.isOn);
    EXPECT_FALSE(mark.activeSelf());
    EXPECT_FALSE(heard);
    // Canvas y 100 is screen y 1080 - 100 = 980. The tap gets two frames, which leaves room for a
    // press and a release.
    script().tap({100, 980});
    stepFrames(2);
    EXPECT_TRUE(toggle.isOn);
    EXPECT_TRUE(mark.activeSelf());
    EXPECT_EQ((std::vector<std::string>{"flag:false", "flag:true"}), probe->calls);

    // The mark follows the new state, but the binding is not called, so the probe still holds two
    // calls.
    toggle.setIsOnWithoutNotify(false);
    EXPECT_EQ(probe->calls.size(), 2u);
    EXPECT_FALSE(mark.activeSelf());
}

TEST_F(WidgetsTest, SliderFollowsTheFingerInWholeNumbersAndMovesItsFill) {
    Slider& slider = widget<Slider>("Volume", {500, 100}, {400, 40});  // spans x 300..700
    slider.minValue = 0;
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    // The fill starts with no width: both anchors are at x 0. The slider widens it by moving
    // anchorMax.x between 0 and 1.
    UiRect& fill = makeRect(slider.object(), "Fill", {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    slider.fillRect = &fill;
    slider.onValueChanged.add(&probe->object(), "UiProbe", "amount");

    script().touchDown(1, {400, 980});  // a quarter along
    stepFrames(1);
    EXPECT_FLOAT_EQ(slider.value, 3);  // 2.5 rounds away from zero
    // (660 - 300) / 400 = 0.9 of the way, which is 9 on the 0..10 range.
    script().touchMove(1, {660, 980});
    stepFrames(1);
    EXPECT_FLOAT_EQ(slider.value, 9);
    // 900 lies at 1.5 of the width and is clamped to the maximum.
    script().touchMove(1, {900, 980});  // past the end
    stepFrames(1);
    EXPECT_FLOAT_EQ(slider.value, 10);
    script().touchUp(1);
    stepFrames(1);
    EXPECT_FLOAT_EQ(fill.anchorMax.x, 1);
    // One call for each new value; lifting the finger adds none.
    EXPECT_EQ((std::vector<std::string>{"amount:3.000000", "amount:9.000000", "amount:10.000000"}), probe->calls);

    slider.setValue(-5);
    EXPECT_FLOAT_EQ(slider.value, 0);
    // The value is clamped at once, while the fill is checked after another frame.
    stepFrames(1);
    EXPECT_FLOAT_EQ(fill.anchorMax.x, 0);
}

TEST_F(WidgetsTest, NonInteractableSliderIgnoresTheFinger) {
    Slider& slider = widget<Slider>("Volume", {500, 100}, {400, 40});
    // The touches below would move an active slider off its starting 0.
    slider.setInteractable(false);
    script().touchDown(1, {400, 980});
    stepFrames(1);
    script().touchMove(1, {650, 980});
    stepFrames(1);
    EXPECT_FLOAT_EQ(slider.value, 0);
}

TEST_F(WidgetsTest, DropdownOpensChoosesARowAndShowsIt) {
    Dropdown& list = widget<Dropdown>("Vehicles", {500, 800}, {300, 60});  // rows below y 770
    // Anchors from 0 to 1 with no extra size stretch the caption over the whole widget.
    UiRect& captionRect = makeRect(list.object(), "Caption", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    Text* caption = captionRect.object().addComponent<Text>();
    list.captionText = caption;
    list.addOptions({"MotocrossBikeTemplate", "SportQuadTemplate", "Trials"});
    list.onValueChanged.add(&probe->object(), "UiProbe", "choose");
    // Adding options to an empty list already shows the first one, and the calls checked further
    // down prove that this notifies nobody.
    EXPECT_EQ(caption->text, "MotocrossBikeTemplate");

    script().tap({500, 280});  // on the widget (screen y = 1080 - 800)
    stepFrames(2);
    ASSERT_TRUE(list.isExpanded());
    const DrawList& drawn = engine->service<OverlayQueue>().layer(UiService::kOverlayLayer);
    EXPECT_GT(drawn.vertices.size(), 4u * 3);  // rows and their labels
    // From the centre at 280, 30 reaches the lower edge, two rows of 60 skip rows 0 and 1, and 30
    // more is the middle of row 2, at y 460.
    script().tap({500, 280 + 30 + 60 * 2 + 30});  // the middle of row 2 below the widget
    stepFrames(2);
    EXPECT_FALSE(list.isExpanded());
    EXPECT_EQ(list.value, 2);
    EXPECT_EQ(caption->text, "Trials");
    EXPECT_EQ((std::vector<std::string>{"choose:2"}), probe->calls);

    list.show();
    script().tap({1500, 100});  // elsewhere: closes without choosing
    stepFrames(2);
    EXPECT_FALSE(list.isExpanded());
    EXPECT_EQ(list.value, 2);
}

TEST_F(WidgetsTest, DropdownOutOfRangeValueWarnsAndClamps) {
    Dropdown& list = widget<Dropdown>("D", {500, 500}, {100, 40});
    list.addOptions({"a", "b"});
    list.setValue(7);
    // 7 is past the last index, so the value ends at 1 rather than staying at 0.
    EXPECT_EQ(list.value, 1);
    EXPECT_EQ(log->warnings().size(), 1u);
    list.clearOptions();
    EXPECT_EQ(list.selectedText(), "");
}

// Adds a list of 900 units in a viewport of 300, which leaves 600 units to scroll, with a
// clickable row at the top.
class ScrollTest : public WidgetsTest {
protected:
    void SetUp() override {
        // Has to come first: it creates the canvas and the probe used below.
        WidgetsTest::SetUp();
        // A 400x300 viewport (screen x 300..700, y 390..690) over a 400x900 list anchored at its top.
        UiRect& view = makeBox(canvas->object(), "List", {500, 540}, {400, 300});
        view.object().addComponent<UiImage>();
        scroll = view.object().addComponent<ScrollView>();
        // Anchored and pivoted at the viewport's top edge, so anchoredPosition.y is simply how far
        // the list has moved up.
        content = &makeRect(view.object(), "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 900});
        scroll->content = content;
        UiRect& row = makeRect(content->object(), "Row", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100});
        row.object().addComponent<UiImage>();
        rowButton = row.object().addComponent<Button>();
        rowButton->onClick.add(&probe->object(), "UiProbe", "count");
        // Runs a first layout, so the tests start from known screen positions.
        stepFrames(1);
    }
    ScrollView* scroll = nullptr;
    UiRect* content = nullptr;
    Button* rowButton = nullptr;
};

TEST_F(ScrollTest, DragMovesTheContentWithinItsEnds) {
    // The vertical position is 1 at the top of the list and 0 at its end.
    EXPECT_NEAR(scroll->normalizedPosition().y, 1, 1e-4f);
    script().touchDown(1, {500, 600});
    stepFrames(1);
    script().touchMove(1, {500, 400});  // drag up 200 px: the list moves up
    stepFrames(1);
    EXPECT_NEAR(content->anchoredPosition.y, 200, 1e-3f);
    script().touchMove(1, {500, -2000});  // far past the end
    stepFrames(1);
    // The drag stops at 900 - 300 = 600, where the end of the list meets the bottom of the
    // viewport.
    EXPECT_NEAR(content->anchoredPosition.y, 600, 1e-3f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0, 1e-4f);
    script().touchUp(1);
    stepFrames(1);
}

TEST_F(ScrollTest, PressingARowClicksButDraggingFromItScrollsInstead) {
    script().tap({500, 440});  // the first row (screen y 390..490)
    stepFrames(2);
    EXPECT_EQ(probe->clicks, 1);
    script().touchDown(1, {500, 440});
    stepFrames(1);
    EXPECT_TRUE(rowButton->isPressed());
    // Moving 60 pixels turns the press into a scroll: the button lets go at once and the later
    // release does not count as a click.
    script().touchMove(1, {500, 380});
    stepFrames(1);
    EXPECT_FALSE(rowButton->isPressed());
    script().touchUp(1);
    stepFrames(1);
    EXPECT_EQ(probe->clicks, 1);
    EXPECT_NEAR(content->anchoredPosition.y, 60, 1e-3f);
}

TEST_F(ScrollTest, WheelScrollsAndClippedRowsCannotBePressed) {
    script().moveMouse({500, 500});
    script().scrollWheel({0, -2});  // towards the player: further down the list
    stepFrames(1);
    // Two notches move the list 120 units, 60 for each.
    EXPECT_NEAR(content->anchoredPosition.y, 120, 1e-3f);
    // One more frame so that the layout has the moved row before the raycast.
    stepFrames(1);
    // The first row now sits above the viewport (screen y 270..370), clipped away.
    EXPECT_TRUE(ui().raycast({500, 300}).empty());
    scroll->setNormalizedPosition({0, 1});
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3f);
}

}  // namespace
}  // namespace ks::test

namespace ks::test {
namespace {

TEST_F(WidgetsTest, ToggleMarkFollowsTheContentStateAtStart) {
    // The content says the toggle is off but does not deactivate the mark, so the toggle itself
    // must hide it at the start.
    loadScene(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Sound", "components": [{"type": "UiRect"}, {"type": "UiImage"},
        {"type": "Toggle", "isOn": false, "graphic": "Canvas/Sound/Mark"}],
       "children": [{"name": "Mark"}]}]}]})");
    stepFrames(1);
    EXPECT_FALSE(object("Canvas/Sound/Mark").activeSelf());
    EXPECT_TRUE(ui().press("Sound"));
    EXPECT_TRUE(object("Canvas/Sound/Mark").activeSelf());
}

}  // namespace
}  // namespace ks::test
