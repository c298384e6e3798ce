/*
 * Checks how a canvas group's alpha, blocksRaycasts and interactable act on a button inside it.
 * The fixture lays the group's panel over a second button of the same size, so one tap in the
 * middle shows which of the two received it, or that neither did.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_image.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ks::test {
namespace {

class CanvasGroupTest : public UiFixture {
protected:
    void SetUp() override {
        setScreen(1920, 1080);
        Canvas& canvas = makeCanvas();
        UiRect& below = makeBox(canvas.object(), "Below", {960, 540}, {400, 400});
        below.object().addComponent<UiImage>();
        belowButton = below.object().addComponent<Button>();
        belowButton->addListener([this] { ++belowClicks; });
        // Made after Below and therefore on top of it; both are 400x400 around the screen centre.
        UiRect& panel = makeBox(canvas.object(), "Panel", {960, 540}, {400, 400});
        group = panel.object().addComponent<CanvasGroup>();
        // Anchors from 0 to 1 with no extra size make Ok fill the panel.
        UiRect& face = makeRect(panel.object(), "Ok", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        image = face.object().addComponent<UiImage>();
        button = face.object().addComponent<Button>();
        button->transition = Transition::None;
        button->addListener([this] { ++clicks; });
    }
    CanvasGroup* group = nullptr;
    UiImage* image = nullptr;
    Button* button = nullptr;
    Button* belowButton = nullptr;
    int clicks = 0;
    int belowClicks = 0;
};

TEST_F(CanvasGroupTest, AlphaFadesEverythingBelowIt) {
    group->alpha = 0.5f;
    stepFrames(1);
    const DrawList& list = engine->service<OverlayQueue>().layer(UiService::kOverlayLayer);
    // Two images of four vertices: 0 to 3 belong to Below, 4 to 7 to Ok. Ok's alpha is 255 * 0.5 =
    // 127.5, rounded to 128.
    ASSERT_EQ(list.vertices.size(), 8u);
    EXPECT_EQ(list.vertices[0].a, 255);  // the widget outside the group
    EXPECT_EQ(list.vertices[4].a, 128);
}

TEST_F(CanvasGroupTest, NotBlockingLetsThePointerReachWhatIsBelow) {
    group->blocksRaycasts = false;
    script().tap({960, 540});
    stepFrames(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(belowClicks, 1);
}

TEST_F(CanvasGroupTest, NotInteractableRefusesPressesButStillBlocks) {
    group->interactable = false;
    EXPECT_EQ(ui().pressButton("Ok"), PressResult::NotInteractable);
    script().tap({960, 540});
    stepFrames(2);
    EXPECT_EQ(clicks, 0);
    // The refused tap is swallowed and does not fall through to Below.
    EXPECT_EQ(belowClicks, 0);
    group->interactable = true;
    EXPECT_TRUE(ui().press("Ok"));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace ks::test
