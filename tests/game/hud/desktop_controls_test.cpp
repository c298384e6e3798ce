/*
 * Checks what the racing HUD shows to a player with mouse and keyboard. Each test enters the race
 * through the fixture, sets the countdown or the pause panel by hand, steps a frame or more so the
 * HUD can react, and then reads which objects are visible. The touch controls stay hidden until a
 * real touch arrives, and the key card stands in for them during the countdown.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_service.h"
#include "game/foundation/settings_keys.h"
#include "game/hud/canvas_on_off.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

// Ends in a slash so that an object's name can be added directly.
constexpr const char* kHud = "Gameplay/ObjectReferences/Canvas/";

// The racing scene on a machine with a mouse and keys but no touch screen (and no sensors).
class DesktopControlsTest : public EngineFixture {
protected:
    // The stored choices are written before the load, so the scene starts with them. A failed
    // ASSERT in here leaves only this helper: the test that called it still goes on.
    void race(const char* kind) {
        store().setString(keys::vehicleSelection, kind);
        // A returning player: the first race's lesson panel would cover the road.
        store().setInt(keys::TutorialDone, 1);
        ASSERT_TRUE(engine->scenes().loadSceneNow("Gameplay"));
        stepFrames(2);
        // Past the intro flight, which hides the HUD.
        // (A scene loaded again straight after a race skips its intro by itself.)
        if (CanvasOn_OFF* intro = CanvasOn_OFF::instance.get()) intro->On_Convas();
        stepFrames(2);
        ASSERT_TRUE(object("Gameplay/ObjectReferences/Canvas").activeInHierarchy());
    }
    // Visible means active along with all its parents and not faded out by a CanvasGroup on the
    // object itself. A group on a parent is not looked at.
    bool seen(const std::string& path) {
        SceneObject& o = object(path);
        const CanvasGroup* group = o.getComponent<CanvasGroup>();
        return o.activeInHierarchy() && (!group || group->alpha > 0);
    }
    // Turns on the one sign named and the other three off. An empty text matches none of them,
    // which leaves the countdown as it is once the race runs.
    void countdown(const char* shown) {
        for (const char* n : {"3", "2", "1", "GO"})
            object(std::string(kHud) + "ReadyStart/" + n).setActive(std::string(n) == shown);
        stepFrames(1);
    }
    ScriptedInput& script() { return engine->service<ScriptedInput>(); }
    const std::string controls = std::string(kHud) + "BikeControls";
    const std::string card = std::string(kHud) + "KeyCard";
};

// Follows one race through its states in order: before the countdown, during it, after it, a mouse
// press, a touch, and a second countdown. Each step builds on the last, so the order matters.
TEST_F(DesktopControlsTest, TheDrivingButtonsWaitForTheFirstRealTouchAndTheKeyCardFillsTheCountdown) {
    race(vehicle_kind::Bike);
    EXPECT_FALSE(seen(controls));
    // Hidden buttons must not catch clicks either; at this point of the screen the ray has to hit
    // no UI at all.
    EXPECT_EQ(engine->service<UiService>().raycast({1180, 620}).size(), 0u) << "a click passes through to the road";
    EXPECT_FALSE(seen(card)) << "no card before the countdown";
    countdown("3");
    EXPECT_TRUE(seen(card));
    const std::string keys = object(card + "/Keys").getComponent<Text>()->text;
    for (const char* key : {"W", "S, Down", "Left Right", "Shift", "C", "Esc"})
        EXPECT_NE(keys.find(key), std::string::npos) << key;
    EXPECT_NE(object(card + "/Actions").getComponent<Text>()->text.find("CAMERA"), std::string::npos);
    EXPECT_FALSE(object(card + "/Pad").activeSelf()) << "no pad, no pad column";
    countdown("");
    EXPECT_FALSE(seen(card)) << "gone once the race runs";

    // The mouse standing in for a finger is not a touch screen.
    script().mouseButton(0, true);
    stepFrames(1);
    script().mouseButton(0, false);
    stepFrames(2);
    EXPECT_FALSE(seen(controls));

    // From here on the controls count as wanted, which is why the countdown started below must not
    // bring the card back.
    script().tap({640, 300});
    stepFrames(2);
    EXPECT_TRUE(seen(controls));
    EXPECT_TRUE(object(controls + "/Accelerator").getComponent<Button>()->isInteractable());
    countdown("2");
    EXPECT_FALSE(seen(card)) << "the buttons are back, the card is not needed";
}

TEST_F(DesktopControlsTest, TheQuadBikesCardHasNoCameraRow) {
    race(vehicle_kind::Atv);
    countdown("1");
    // Fatal, because the missing row proves something only on a card that is really shown.
    ASSERT_TRUE(seen(card));
    EXPECT_FALSE(seen(std::string(kHud) + "AtvControls"));
    EXPECT_EQ(object(card + "/Actions").getComponent<Text>()->text.find("CAMERA"), std::string::npos);
}

TEST_F(DesktopControlsTest, TiltIsNotOfferedWithoutAnAccelerometer) {
    race(vehicle_kind::Bike);
    const std::string pause = "Gameplay/ObjectReferences/Panels/Pause/";
    // Opened directly rather than through the pause button; the frame after it lets the panel
    // adjust itself.
    object("Gameplay/ObjectReferences/Panels/Pause").setActive(true);
    stepFrames(1);
    EXPECT_FALSE(seen(pause + "Tilt"));
    EXPECT_FALSE(seen(pause + "TiltMarker"));
    // Hiding is not enough: the button must refuse a press as well.
    EXPECT_FALSE(object(pause + "Tilt").getComponent<Button>()->isInteractable());
    EXPECT_TRUE(seen(pause + "Buttons")) << "the button scheme stays";
}

}  // namespace
}  // namespace ks::test
