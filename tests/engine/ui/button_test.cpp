/*
 * Presses the buttons of one JSON scene by name, by scripted finger and mouse, and through raw SDL
 * events, then checks what reached them. The bound operations land on a probe component that
 * records calls in order, so a test can compare whole sequences such as down, up, count. Scripted
 * input takes effect only as frames are stepped, so the checks on it follow stepFrames. Pointer
 * positions are screen pixels with y down, while the scene places its widgets with y up.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/platform/sdl_events.h"
#include "engine/ui/button.h"
#include "engine/ui/press.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "tests/engine/ui/ui_fixture.h"

namespace ks::test {
namespace {

// Two buttons bound in content to a probe; "Locked" is not interactable; a hidden "Play" in a
// closed panel shares the name of the visible one.
const char* kScene = R"({"objects": [
  {"name": "Probe", "components": [{"type": "UiProbe"}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "matchWidthOrHeight": 1}], "children": [
    {"name": "Closed", "active": false, "children": [
      {"name": "Play", "components": [
        {"type": "UiRect", "sizeDelta": [100, 100]}, {"type": "UiImage"},
        {"type": "Button", "onClick": [{"target": "Probe", "component": "UiProbe", "op": "down"}]}]}]},
    {"name": "Hud", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
     "children": [
      {"name": "Play", "components": [
        {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [200, 200], "sizeDelta": [200, 200]},
        {"type": "UiImage", "color": "#3080ff"},
        {"type": "Button",
         "onClick": [{"target": "Probe", "component": "UiProbe", "op": "count"}],
         "onPointerDown": [{"target": "Probe", "component": "UiProbe", "op": "down"}],
         "onPointerUp": [{"target": "Probe", "component": "UiProbe", "op": "up"}]}]},
      {"name": "Locked", "components": [
        {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [600, 200], "sizeDelta": [200, 200]},
        {"type": "UiImage"},
        {"type": "Button", "interactable": false,
         "onClick": [{"target": "Probe", "component": "UiProbe", "op": "count"}],
         "onPointerDown": [{"target": "Probe", "component": "UiProbe", "op": "down"}],
         "onPointerUp": [{"target": "Probe", "component": "UiProbe", "op": "up"}]}]}]}]}]})";

// GoogleTest builds a new fixture for each test, so the probe starts empty and the pointers belong
// to that test's own scene.
class ButtonTest : public UiFixture {
protected:
    void SetUp() override {
        setScreen(1920, 1080);
        loadScene(kScene);
        probe = object("Probe").getComponent<UiProbe>();
        // The full path is needed: the hidden button in the closed panel is called "Play" too.
        play = object("Canvas/Hud/Play").getComponent<Button>();
    }
    // Play sits at canvas (200, 200): screen (200, 880) at 1920x1080.
    const Vec2 playCenter{200, 880};
    // Same flip as for Play: canvas y 200 becomes 1080 - 200 = 880 on the screen.
    const Vec2 lockedCenter{600, 880};
    UiProbe* probe = nullptr;
    Button* play = nullptr;
};

TEST_F(ButtonTest, PressingByNameRunsTheBoundOperationOnce) {
    // The closed panel's "Play" is bound to "down" on click, so choosing it by mistake would leave
    // clicks at 0 and a lone "down" in the calls.
    EXPECT_EQ(ui().pressButton("Play"), PressResult::Pressed);
    EXPECT_EQ(probe->clicks, 1);
    EXPECT_EQ((std::vector<std::string>{"down", "up", "count"}), probe->calls);
}

TEST_F(ButtonTest, NonInteractableButtonRunsNothing) {
    EXPECT_EQ(ui().pressButton("Locked"), PressResult::NotInteractable);
    EXPECT_TRUE(probe->calls.empty());
    // pressNamed reports the refusal as false, and the probe must stay empty on this route as
    // well.
    EXPECT_FALSE(pressNamed(*engine, "Locked"));
    EXPECT_TRUE(probe->calls.empty());
}

TEST_F(ButtonTest, PressByPathOrTailOfPath) {
    EXPECT_TRUE(ui().press("Canvas/Hud/Play"));
    EXPECT_TRUE(ui().press("Hud/Play"));
    // "ud/Play" is a plain text suffix of "Canvas/Hud/Play", so this fails if the tail is compared
    // by characters and not by whole object names.
    EXPECT_FALSE(ui().press("ud/Play"));
    EXPECT_EQ(ui().pressButton("Canvas/Closed/Play"), PressResult::NotFound);  // inactive
    // Only the first two presses succeeded, and both reached the visible button.
    EXPECT_EQ(probe->clicks, 2);
}

TEST_F(ButtonTest, PressNamedFallsBackToAKeyTapAndWarnsForUnknownNames) {
    // No button is called "space", so the name is taken as a key. The tap shows up in the input
    // service once a frame has been stepped.
    EXPECT_TRUE(pressNamed(*engine, "space"));
    stepFrames(1);
    EXPECT_TRUE(engine->service<InputService>().getKeyDown("space"));
    EXPECT_FALSE(pressNamed(*engine, "noSuchButton"));
    EXPECT_TRUE(log->contains("noSuchButton"));
}

TEST_F(ButtonTest, TapOnTheButtonGivesDownUpAndOneClick) {
    // A tap spans two frames, the finger going down in the first and up in the second, which lets
    // the held state be checked in between.
    script().tap(playCenter);
    stepFrames(1);
    EXPECT_EQ((std::vector<std::string>{"down"}), probe->calls);
    EXPECT_TRUE(play->isPressed());
    stepFrames(1);
    EXPECT_EQ((std::vector<std::string>{"down", "up", "count"}), probe->calls);
    EXPECT_FALSE(play->isPressed());
}

TEST_F(ButtonTest, ReleasingOutsideGivesUpWithoutClick) {
    script().touchDown(1, playCenter);
    stepFrames(1);
    // Play covers x 100 to 300 and y 780 to 980 on the screen, so (900, 500) is outside it, and
    // outside Locked as well.
    script().touchMove(1, Vec2(900, 500));
    script().touchUp(1);
    stepFrames(2);
    EXPECT_EQ((std::vector<std::string>{"down", "up"}), probe->calls);
}

TEST_F(ButtonTest, UpArrivesEvenWhenTheButtonIsSwitchedOffWhileHeld) {
    script().touchDown(1, playCenter);
    stepFrames(1);
    // The button is both refused and hidden while the finger is still on it. The up must arrive
    // all the same, or whatever began on the down would never be ended; the click must not.
    play->setInteractable(false);
    play->object().setActive(false);
    script().touchUp(1);
    stepFrames(1);
    EXPECT_EQ((std::vector<std::string>{"down", "up"}), probe->calls);
}

TEST_F(ButtonTest, MouseClicksAndIgnoresNonInteractable) {
    script().moveMouse(playCenter);
    script().mouseButton(0, true);
    stepFrames(1);
    script().mouseButton(0, false);
    stepFrames(1);
    EXPECT_EQ(probe->clicks, 1);
    EXPECT_EQ(probe->downs, 1);
    EXPECT_EQ(probe->ups, 1);
    script().moveMouse(lockedCenter);
    script().mouseButton(0, true);
    stepFrames(1);
    script().mouseButton(0, false);
    stepFrames(1);
    // The counts still stand at the values left by Play, so the press on Locked added neither a
    // click nor a down.
    EXPECT_EQ(probe->clicks, 1);
    EXPECT_EQ(probe->downs, 1);
}

TEST_F(ButtonTest, TwoFingersHoldTwoButtonsAtOnce) {
    SceneObject& hud = object("Canvas/Hud");
    // Canvas (1000, 200) is screen (1000, 880), where the second finger lands; the box starts at x
    // 900, well clear of Play and Locked.
    UiRect& brake = makeRect(hud, "Brake", {0, 0}, {0, 0}, {0.5f, 0.5f}, {1000, 200}, {200, 200});
    brake.object().addComponent<UiImage>();
    Button* brakeButton = brake.object().addComponent<Button>();
    int brakeDowns = 0, brakeUps = 0;
    brakeButton->pointerDownListeners.addListener([&] { ++brakeDowns; });
    brakeButton->pointerUpListeners.addListener([&] { ++brakeUps; });
    script().touchDown(1, playCenter);
    script().touchDown(2, Vec2(1000, 880));
    stepFrames(1);
    EXPECT_TRUE(play->isPressed());
    EXPECT_TRUE(brakeButton->isPressed());
    // Presses are kept apart by finger id: lifting finger 2 releases the brake and leaves Play
    // held by finger 1.
    script().touchUp(2);
    stepFrames(1);
    EXPECT_TRUE(play->isPressed());
    EXPECT_FALSE(brakeButton->isPressed());
    EXPECT_EQ(brakeDowns, 1);
    EXPECT_EQ(brakeUps, 1);
}

TEST_F(ButtonTest, ListenersCanBeRemovedAndAddedAgain) {
    int heard = 0;
    const ListenerId first = play->addListener([&] { ++heard; });
    ASSERT_TRUE(ui().press("Play"));
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(play->removeListener(first));
    // Removing the same id twice is harmless and reports false the second time.
    EXPECT_FALSE(play->removeListener(first));
    ASSERT_TRUE(ui().press("Play"));
    EXPECT_EQ(heard, 1);
    // Adding 10 instead of 1 shows which listener ran: 1 + 10 = 11, while the removed one would
    // have made it 12.
    const ListenerId second = play->addListener([&] { heard += 10; });
    EXPECT_NE(second, first);
    ASSERT_TRUE(ui().press("Play"));
    EXPECT_EQ(heard, 11);
    play->removeAllListeners();
    ASSERT_TRUE(ui().press("Play"));
    EXPECT_EQ(heard, 11);
    // Four presses were made in this test; removeAllListeners drops only listeners added in code.
    EXPECT_EQ(probe->clicks, 4);  // content bindings stay
}

TEST_F(ButtonTest, ListenerRemovingAnotherDuringTheClickStopsIt) {
    int later = 0;
    // Declared before the first listener because that lambda captures it by reference; it gets its
    // real id two lines further on, before the press.
    ListenerId second = 0;
    // The removal happens while the click is being delivered, so the delivery must notice changes
    // to the listener list and skip the removed entry.
    play->addListener([&] { play->removeListener(second); });
    second = play->addListener([&] { ++later; });
    ASSERT_TRUE(ui().press("Play"));
    EXPECT_EQ(later, 0);
}

TEST_F(ButtonTest, PressedLookTintsTheImage) {
    UiImage* image = play->object().getComponent<UiImage>();
    script().touchDown(1, playCenter);
    stepFrames(1);
    stepFrames(1);
    EXPECT_EQ(image->tint, play->pressedColor);
    script().touchUp(1);
    stepFrames(1);
    EXPECT_EQ(image->tint, play->normalColor);
    // Locked has had no input at all; its tint follows from not being interactable.
    EXPECT_EQ(object("Canvas/Hud/Locked").getComponent<UiImage>()->tint,
              object("Canvas/Hud/Locked").getComponent<Button>()->disabledColor);
}

// What the player sees of Play in each state: the face's colour and the brightest drawn colour.
struct SeenFace {
    // Sum of red, green and blue, so 0 to 765.
    int faceBrightness = 0;
    int brightest = 0;
};

TEST_F(ButtonTest, HoverAndPressAreClearlyVisible) {
    // Steps one frame, then reads Play's look from the vertices drawn on the overlay layer, so the
    // test judges the drawn result and not the button's fields.
    const auto seen = [&] {
        stepFrames(1);
        const DrawList& list = engine->service<OverlayQueue>().layer(UiService::kOverlayLayer);
        SeenFace face;
        bool first = true;
        for (const DrawVertex& v : list.vertices) {
            // Keeps vertices within Play's screen square, with a small slack for rounding.
            // Anything drawn outside that square, Locked included, does not count.
            if (v.x < 100 - 1e-3f || v.x > 300 + 1e-3f || v.y < 780 - 1e-3f || v.y > 980 + 1e-3f) continue;
            const int brightness = v.r + v.g + v.b;
            // The first vertex inside the square is taken as the face, so this relies on the face
            // being drawn before its frame.
            if (first) face.faceBrightness = brightness;
            first = false;
            face.brightest = std::max(face.brightest, brightness);
        }
        return face;
    };
    const SeenFace normal = seen();
    script().moveMouse(playCenter);
    stepFrames(1);
    const SeenFace hovered = seen();
    script().mouseButton(0, true);
    stepFrames(1);
    const SeenFace pressed = seen();
    script().mouseButton(0, false);
    // The mouse leaves as well as letting go; otherwise Play would still look hovered and not at
    // rest.
    script().moveMouse(Vec2(1500, 100));
    stepFrames(1);
    const SeenFace after = seen();

    // At least a tenth darker per step, and a frame brighter than the face itself.
    EXPECT_LT(hovered.faceBrightness, normal.faceBrightness * 0.9);
    // The steps build on each other: with a resting face of 400, hovered must be below 360, and if
    // it is 350, pressed must be below 315.
    EXPECT_LT(pressed.faceBrightness, hovered.faceBrightness * 0.9);
    EXPECT_EQ(normal.brightest, normal.faceBrightness) << "no frame at rest";
    // Compared with the resting face, since beating only the darkened hovered face would be too
    // weak a test of the frame.
    EXPECT_GT(hovered.brightest, normal.faceBrightness);
    EXPECT_GT(pressed.brightest, pressed.faceBrightness);
    EXPECT_EQ(after.faceBrightness, normal.faceBrightness);
    EXPECT_EQ(after.brightest, normal.brightest);
}

TEST_F(ButtonTest, TopmostImageTakesThePressButTextsLetItThrough) {
    SceneObject& hud = object("Canvas/Hud");
    UiRect& label = makeRect(hud, "Label", {0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 200}, {300, 300});
    label.object().addComponent<Text>()->text = "GO";
    // The label is a later child of Hud and covers Play completely, yet the raycast finds a single
    // hit, so the text is not a target.
    ASSERT_TRUE(ui().raycast(playCenter).size() == 1);
    script().tap(playCenter);
    stepFrames(2);
    EXPECT_EQ(probe->clicks, 1);

    // Added after the label, so it lies above Play and takes the tap; clicks stays at 1 from the
    // tap before.
    UiRect& cover = makeRect(hud, "Cover", {0, 0}, {0, 0}, {0.5f, 0.5f}, {200, 200}, {300, 300});
    cover.object().addComponent<UiImage>()->color = {0, 0, 0, 0};  // invisible, still blocks
    script().tap(playCenter);
    stepFrames(2);
    EXPECT_EQ(probe->clicks, 1);
}

}  // namespace
}  // namespace ks::test

namespace ks::test {
namespace {

TEST_F(ButtonTest, MouseOverAndFingersSendEnterAndExitInPairs) {
    int enters = 0, exits = 0;
    play->pointerEnterListeners.addListener([&] { ++enters; });
    play->pointerExitListeners.addListener([&] { ++exits; });
    UiImage* face = play->object().getComponent<UiImage>();
    script().moveMouse(playCenter);
    stepFrames(2);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(face->tint, play->highlightedColor);
    // Five pixels off the centre is still inside Play, so no second enter may be sent.
    script().moveMouse(playCenter + Vec2(5, 5));  // still over it
    stepFrames(1);
    EXPECT_EQ(enters, 1);
    script().moveMouse(Vec2(1500, 100));
    stepFrames(2);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(face->tint, play->normalColor);

    // A finger does not hover: its touch counts as the enter and its lift as the exit, which
    // brings both totals to 2.
    script().tap(playCenter);
    stepFrames(2);
    EXPECT_EQ(enters, 2);
    EXPECT_EQ(exits, 2);
    EXPECT_EQ(probe->clicks, 1);
}

}  // namespace
}  // namespace ks::test

namespace ks::test {
namespace {

TEST_F(ButtonTest, SdlMouseEventsFromTheWindowClickButtons) {
    // Events are published on the hub directly, taking the window's route instead of the script's.
    auto& hub = engine->service<SdlEventHub>();
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 200;
    event.button.y = 880;
    hub.publish(event);
    stepFrames(1);
    // The event is reused, so button and position carry over from the down.
    event.type = SDL_MOUSEBUTTONUP;
    hub.publish(event);
    stepFrames(1);
    EXPECT_EQ(probe->clicks, 1);
    // SDL's mouse copy of a finger is dropped: the finger itself presses.
    event.type = SDL_MOUSEBUTTONDOWN;
    // SDL marks mouse events it makes up from touches with this id. If they were let in, one
    // finger tap would press the button twice.
    event.button.which = SDL_TOUCH_MOUSEID;
    hub.publish(event);
    event.type = SDL_MOUSEBUTTONUP;
    hub.publish(event);
    stepFrames(2);
    // No finger event was published, so the count must not move.
    EXPECT_EQ(probe->clicks, 1);
}

}  // namespace
}  // namespace ks::test
