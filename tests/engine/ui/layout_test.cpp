/*
 * Checks where widgets land on the screen: anchors at two resolutions, nesting, canvas scale, the
 * transform's effect, and what gets drawn in which order. Most placement tests build rectangles
 * under a canvas, set a screen size, call updateLayout() and compare screenRect() with numbers
 * worked out by hand. The scale tests ask the canvas directly and need no layout. The last two
 * tests step a whole frame, because they read the overlay draw list.
 */
#include <gtest/gtest.h>

#include "engine/ui/ui_image.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ks::test {
namespace {

// One row of the anchor table: a rectangle's settings and the screen rectangle expected from them
// at each of two screen sizes.
struct Anchored {
    const char* name;
    // Size is added to the span between the anchors. Where they coincide it is the plain size;
    // where they are apart, a negative value leaves a margin. The bottom bar spans 2560 units and
    // has -40, so it is 2520 wide and, with its pivot in the middle, starts at x = 20.
    Vec2 anchorMin, anchorMax, pivot, position, size;
    ScreenRect at720;   // 1280x720
    // Expected rectangles are measured from the top left, though positions count upwards: the
    // bottom left case ends 10 above the bottom, so its top is at 1080 - 10 - 50 = 1020.
    ScreenRect at1080;  // 2560x1080
};

// With the canvas matching height, 1080 reference rows are 720 pixels (scale 2/3) or 1080 (scale 1).
const Anchored kCases[] = {
    {"full screen", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1280, 720}, {0, 0, 2560, 1080}},
    {"top right", {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 100}, {1280 - 220 * 2 / 3.f, 20 * 2 / 3.f, 200 * 2 / 3.f, 100 * 2 / 3.f},
     {2340, 20, 200, 100}},
    {"bottom left", {0, 0}, {0, 0}, {0, 0}, {10, 10}, {100, 50}, {10 * 2 / 3.f, 720 - 60 * 2 / 3.f, 100 * 2 / 3.f, 50 * 2 / 3.f},
     {10, 1020, 100, 50}},
    {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 200},
     {640 - 400 / 3.f, 360 - 200 / 3.f, 400 * 2 / 3.f, 200 * 2 / 3.f}, {1080, 440, 400, 200}},
    {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-40, 80}, {20 * 2 / 3.f, 720 - 80 * 2 / 3.f, 1280 - 40 * 2 / 3.f, 80 * 2 / 3.f},
     {20, 1000, 2520, 80}},
    {"left column", {0, 0.25f}, {0, 0.75f}, {0, 0.5f}, {30, 0}, {120, 0}, {20, 180, 80, 360}, {30, 270, 120, 540}},
};

// The tolerance allows for the thirds in the 720-row cases, which floats cannot hold exactly.
void expectRect(const ScreenRect& actual, const ScreenRect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

TEST_F(UiFixture, AnchoredRectanglesLandWhereTheAnchorsSayAtBothResolutions) {
    Canvas& canvas = makeCanvas("Canvas", 1);
    // Filled in the order of kCases, since the loops below pair the two by index.
    std::vector<UiRect*> rects;
    for (const Anchored& c : kCases)
        rects.push_back(&makeRect(canvas.object(), c.name, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size));
    setScreen(1280, 720);
    ui().updateLayout();
    for (size_t i = 0; i < rects.size(); ++i) expectRect(rects[i]->screenRect(), kCases[i].at720, kCases[i].name);
    // The same rectangles are laid out a second time, so a value left over from the first size
    // would show up here.
    setScreen(2560, 1080);
    ui().updateLayout();
    for (size_t i = 0; i < rects.size(); ++i) expectRect(rects[i]->screenRect(), kCases[i].at1080, kCases[i].name);
}

TEST_F(UiFixture, ChildrenAreAnchoredInsideTheirParent) {
    Canvas& canvas = makeCanvas("Canvas", 1);
    UiRect& panel = makeRect(canvas.object(), "Panel", {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {200, 100});
    UiRect& inset = makeRect(panel.object(), "Inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    UiRect& corner = makeRect(panel.object(), "Corner", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {10, 10});
    setScreen(2560, 1080);
    ui().updateLayout();
    // The panel covers 2340..2540 by 20..120. The inset loses 20 in each direction, 10 a side,
    // while the corner sits on the panel's bottom left: y = 120 - 10 = 110.
    expectRect(inset.screenRect(), {2350, 30, 180, 80}, "inset");
    expectRect(corner.screenRect(), {2340, 110, 10, 10}, "corner");
}

TEST_F(UiFixture, CanvasScaleMatchesWidthHeightOrABlend) {
    Canvas& canvas = makeCanvas();
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    };
    // At 2560x1080 the width ratio is 2560 / 1920 = 4/3 and the height ratio is 1. Halfway between
    // them is the geometric mean, sqrt(4/3) = 1.155, not the average 1.167.
    const Case cases[] = {{{1920, 1080}, 0, 1},          {{1280, 720}, 0, 2 / 3.f},     {{1280, 720}, 1, 2 / 3.f},
                          {{2560, 1080}, 0, 4 / 3.f},    {{2560, 1080}, 1, 1},          {{2560, 1080}, 0.5f, std::sqrt(4 / 3.f)},
                          {{1080, 1920}, 0, 1080 / 1920.f}};
    for (const Case& c : cases) {
        canvas.matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas.scaleFor(c.screen), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    canvas.scaleWithScreenSize = false;
    canvas.constantScale = 2;
    // With screen scaling off, the screen size passed in no longer matters.
    EXPECT_FLOAT_EQ(canvas.scaleFor({800, 600}), 2);
}

TEST_F(UiFixture, AnExpandingCanvasAlwaysHoldsTheWholeReference) {
    Canvas& canvas = makeCanvas();
    canvas.referenceResolution = {1440, 1080};
    canvas.expand = true;
    // The smaller of the two ratios sets the scale. 1280x500 gives 500 / 1080 and a box of about
    // 2765x1080; 600x700 gives 600 / 1440 and a box of 1440x1680.
    for (Vec2 screen : {Vec2(1024, 768), Vec2(1280, 720), Vec2(2520, 1080), Vec2(1280, 500), Vec2(600, 700)}) {
        const UiBox box = canvas.boxFor(screen);
        EXPECT_GE(box.size.x, 1440 - 1e-2f) << screen.x << "x" << screen.y;
        EXPECT_GE(box.size.y, 1080 - 1e-2f) << screen.x << "x" << screen.y;
        // One side is exactly the reference: the screen's shape only adds room along the other.
        EXPECT_NEAR(std::min(box.size.x / 1440, box.size.y / 1080), 1, 1e-4f) << screen.x << "x" << screen.y;
    }
}

TEST_F(UiFixture, TransformMovesScalesAndTurnsAWidgetAboutItsPivot) {
    Canvas& canvas = makeCanvas("Canvas", 1);
    setScreen(1920, 1080);
    UiRect& needle = makeBox(canvas.object(), "Needle", {960, 540}, {200, 100});
    needle.transform().setLocalEulerAngles({0, 0, 90});
    ui().updateLayout();
    // A quarter turn swaps the sides to 100x200 about the centre (960, 540), so the corner is at
    // 960 - 50 = 910 and 540 - 100 = 440.
    expectRect(needle.screenRect(), {910, 440, 100, 200}, "turned");
    EXPECT_NEAR(needle.screenPivot().x, 960, 1e-3f);
    EXPECT_NEAR(needle.screenPivot().y, 540, 1e-3f);

    // The turn is undone first, so the next numbers come from the move and the scale alone.
    needle.transform().setLocalEulerAngles({0, 0, 0});
    needle.transform().setLocalScale({2, 0.5f, 1});
    // Puts the pivot at screen (1060, 490). The scaled size is 400x50, so the corner is at 1060 -
    // 200 = 860 and 490 - 25 = 465.
    needle.transform().setLocalPosition({100, 50, 0});
    ui().updateLayout();
    // Moved 100 right and 50 up (screen y shrinks), then scaled about the moved pivot.
    expectRect(needle.screenRect(), {860, 465, 400, 50}, "moved and scaled");
}

TEST_F(UiFixture, InactiveWidgetsAreNotLaidOutOrDrawn) {
    Canvas& canvas = makeCanvas();
    UiRect& shown = makeBox(canvas.object(), "Shown", {100, 100}, {50, 50});
    UiRect& hidden = makeBox(canvas.object(), "Hidden", {300, 100}, {50, 50});
    shown.object().addComponent<UiImage>();
    hidden.object().addComponent<UiImage>();
    hidden.object().setActive(false);
    stepFrames(1);
    EXPECT_TRUE(shown.placed());
    EXPECT_FALSE(hidden.placed());
    const DrawList& list = engine->service<OverlayQueue>().layer(UiService::kOverlayLayer);
    // One quad, from the shown widget alone.
    EXPECT_EQ(list.vertices.size(), 4u);
}

TEST_F(UiFixture, HigherSortOrderDrawsLater) {
    // Made first but given the higher sort order, so drawing in the order of creation would fail
    // this test. Despite its name, this canvas ends up on top.
    Canvas& back = makeCanvas("Back", 0.5f, 5);
    Canvas& front = makeCanvas("Front", 0.5f, 1);
    makeBox(back.object(), "B", {100, 100}, {10, 10}).object().addComponent<UiImage>()->color = {1, 0, 0, 1};
    makeBox(front.object(), "F", {100, 100}, {10, 10}).object().addComponent<UiImage>()->color = {0, 0, 1, 1};
    stepFrames(1);
    const DrawList& list = engine->service<OverlayQueue>().layer(UiService::kOverlayLayer);
    ASSERT_EQ(list.vertices.size(), 8u);
    EXPECT_EQ(list.vertices[0].b, 255);  // sort order 1 first
    EXPECT_EQ(list.vertices[4].r, 255);  // sort order 5 on top
}

}  // namespace
}  // namespace ks::test
