/*
 * Checks that a controller alone can move the focus along a row of buttons, press them and go
 * back. SetUp builds the canvas and runs a frame before it attaches the pad, so the controller
 * appears to a screen already in use. The tests then feed pad input and step frames, because input
 * shows its effect only once a frame has run. Results are read from the navigator's focus, from
 * the click log and from the back counter that the listeners write to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/back_action.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "tests/engine/input/virtual_pad.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ks::test {
namespace {

// A row of three buttons and a back action, driven only by a virtual pad plugged in mid-test.
class GamepadNavigationTest : public VirtualPadFixture<UiFixture> {
protected:
    void SetUp() override {
        VirtualPadFixture<UiFixture>::SetUp();
        setScreen(1920, 1080);
        Canvas& canvas = makeCanvas();
        for (const char* name : {"One", "Two", "Three"}) {
            // The count of buttons made so far sets the column, so the centres fall at x = 480,
            // 960 and 1440; the push_back below must stay in this loop.
            UiRect& rect = makeBox(canvas.object(), name, {480 + 480 * float(buttons.size()), 540}, {300, 150});
            rect.object().addComponent<UiImage>();
            Button* button = rect.object().addComponent<Button>();
            button->addListener([this, name] { clicked.push_back(name); });
            buttons.push_back(button);
        }
        BackAction* back = canvas.object().addComponent<BackAction>();
        Button* backProbe = canvas.object().addComponent<Button>();
        backProbe->addListener([this] { ++backs; });
        // The back action finds its target by component and method name, so the probe Button has
        // to sit on the canvas object itself.
        back->onBack.add(&canvas.object(), "Button", "click");
        frame();
        ASSERT_TRUE(pad.attach()) << SDL_GetError();
        frame();
    }
    std::string focused() {
        const Selectable* s = ui().navigator().focused();
        return s ? s->object().name() : "(none)";
    }
    std::vector<Button*> buttons;
    std::vector<std::string> clicked;
    int backs = 0;
};

TEST_F(GamepadNavigationTest, TheDpadMovesTheFocusAPressesAndBGoesBack) {
    tapButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(focused(), "One") << "the first press shows the focus where the screen starts";
    EXPECT_TRUE(ui().navigator().focusVisible());
    tapButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(focused(), "Two");
    tapButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    tapButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(focused(), "Three") << "nothing further right";
    tapButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(focused(), "Two");

    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    frame();
    EXPECT_TRUE(buttons[1]->isPressed()) << "A held shows the pressed look";
    EXPECT_TRUE(clicked.empty());
    pad.button(SDL_CONTROLLER_BUTTON_A, false);
    frame();
    // The click comes on release, not on the press, and exactly once.
    EXPECT_EQ(clicked, (std::vector<std::string>{"Two"}));

    tapButton(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(backs, 1);
}

TEST_F(GamepadNavigationTest, TheLeftStickMovesOnceThenRepeatsWhileHeld) {
    tapButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT);  // shows the focus on "One"
    ASSERT_EQ(focused(), "One");
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    frame();
    EXPECT_EQ(focused(), "Two") << "pushing the stick moves at once";
    // Turns the delay from seconds into frames at 60 a second and stops 3 short; the 6 frames
    // after it end about 3 past the delay.
    frame(int(FocusNavigator::kRepeatDelay * 60) - 3);
    EXPECT_EQ(focused(), "Two") << "and waits before repeating";
    frame(6);
    EXPECT_EQ(focused(), "Three");
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    // The centred stick needs a frame of its own, or the jump to the far side would not be seen as
    // a release.
    frame();
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    frame();
    EXPECT_EQ(focused(), "Two") << "let go and pushed again, it moves at once";
}

TEST_F(GamepadNavigationTest, APadPluggedInAgainCarriesOnFromTheSameFocus) {
    tapButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    tapButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    ASSERT_EQ(focused(), "Two");
    pad.detach();
    frame();
    ASSERT_TRUE(pad.attach()) << SDL_GetError();
    frame();
    tapButton(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    // Had the focus been lost, this press would only have shown it on "One" again.
    EXPECT_EQ(focused(), "Three");
    tapButton(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(clicked, (std::vector<std::string>{"Three"}));
}

}  // namespace
}  // namespace ks::test
