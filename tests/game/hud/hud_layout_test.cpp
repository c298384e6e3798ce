/*
 * Loads the Gameplay scene at several resolutions and checks where its HUD widgets land in pixels,
 * which gauges a vehicle shows and whether the minimap camera matches its frame. race() brings the
 * HUD up with its notices showing, and widgets() then reads rectangles from the loaded canvas, so
 * it must not be called earlier. Resolution, vehicle kind and touch are set on the shared engine
 * before the frames run, and a further race() call loads the scene again in the same engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"
#include "engine/input/scripted_input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/foundation/settings_keys.h"
#include "game/hud/canvas_on_off.h"
#include "game/vehicles/minimap/mini_map_widget.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

constexpr const char* kLayoutHud = "Gameplay/ObjectReferences/Canvas";

// One measured item: path is relative to the canvas and serves the failure messages, rect is in
// screen pixels.
struct Widget {
    std::string path;
    ScreenRect rect;
};

// The racing scene's driving HUD as the content generator lays it out, on the screen shapes
// players have: every visible widget keeps clear of every other one.
class HudLayoutTest : public EngineFixture {
protected:
    // `touched`: a finger has touched the screen (the driving buttons show instead of the key card).
    void race(const char* kind, int width, int height, bool touched = false) {
        // Set before the load, so the scene is laid out for this size from its first frame.
        engine->service<Screen>().setResolution(width, height, false);
        store().setString(keys::vehicleSelection, kind);
        // In a helper, a failed ASSERT leaves only race(); the calling test goes on, so its own
        // checks still matter.
        ASSERT_TRUE(engine->scenes().loadSceneNow("Gameplay"));
        // A tap at the middle, (512, 384) on a 1024 by 768 screen, made before the frames so that
        // they can read it.
        if (touched) engine->service<ScriptedInput>().tap({width * 0.5f, height * 0.5f});
        stepFrames(3);
        // Past the intro flight (it hides the HUD), with the notices that come and go on it.
        // (A scene loaded again straight after a race skips its intro by itself.)
        if (CanvasOn_OFF* intro = CanvasOn_OFF::instance.get()) intro->On_Convas();
        stepFrames(2);
        // With the canvas hidden, widgets() would return nothing and there would be no overlaps to
        // find.
        ASSERT_TRUE(object(kLayoutHud).activeInHierarchy());
        // Both notices are forced on, because widgets() skips inactive objects and a clash with
        // them would go unseen.
        object(std::string(kLayoutHud) + "/WrongDirection").setActive(true);
        object(std::string(kLayoutHud) + "/ReadyStart/GO").setActive(true);
        stepFrames(2);
    }
    // Each visible widget: a canvas child with a picture or text, or each visible member of a
    // plain group on the canvas, and the minimap's area. Faded-out groups are not seen.
    std::vector<Widget> widgets() {
        std::vector<Widget> out;
        SceneObject& canvas = object(kLayoutHud);
        // Looks at the object's own group only; a faded parent is caught in the loop below before
        // its members are visited.
        const auto faded = [](const SceneObject& o) {
            const CanvasGroup* group = o.getComponent<CanvasGroup>();
            return group && group->alpha <= 0;
        };
        // Returns true when the object was recorded. False means hidden, faded, without a
        // rectangle or with nothing to draw, and the loop then decides whether to look at its
        // children.
        const auto add = [&](SceneObject& o, const std::string& path) {
            if (!o.activeInHierarchy() || faded(o)) return false;
            const UiRect* rect = o.getComponent<UiRect>();
            if (!rect) return false;
            // MiniMapArea is let in by name: the minimap camera draws there, so the area counts
            // even without a picture or text of its own.
            if (!o.getComponent<UiImage>() && !o.getComponent<Text>() && o.name() != "MiniMapArea") return false;
            out.push_back({path, rect->screenRect()});
            return true;
        };
        for (size_t i = 0; i < canvas.childCount(); ++i) {
            SceneObject& child = canvas.child(i);
            const std::string path = child.name();
            // A recorded child isn't opened, since a label lying on its own button picture would
            // count as an overlap. A plain group fails add() just as a hidden child does, so the
            // visibility tests are repeated to tell them apart.
            if (add(child, path) || !child.activeInHierarchy() || faded(child)) continue;
            // One level deep: under BikeGauges the Tachometer can be recorded, but the Speed and
            // Gear below it are not visited.
            for (size_t k = 0; k < child.childCount(); ++k) add(child.child(k), path + "/" + child.child(k).name());
        }
        return out;
    }
};

TEST_F(HudLayoutTest, NoTwoWidgetsOverlapFromFourByThreeToTwentyOneByNine) {
    struct Size {
        const char* label;
        int width, height;
    };
    // Width to height runs from about 1.07 (960 by 900) to 2.37 (2560 by 1080). With two vehicles
    // and touch on or off this makes 24 layouts.
    const Size sizes[] = {{"4:3", 1024, 768}, {"16:9", 1280, 720}, {"21:9", 1680, 720}, {"21:9 wide", 2560, 1080},
                          {"short window", 1280, 540}, {"tall window", 960, 900}};
    for (const char* kind : {vehicle_kind::Bike, vehicle_kind::Atv})
        for (const Size& size : sizes)
            for (bool touched : {false, true}) {
                SCOPED_TRACE(std::string(kind) + " at " + size.label + (touched ? " after a touch" : " with keys"));
                race(kind, size.width, size.height, touched);
                const std::vector<Widget> shown = widgets();
                // Guards against an empty pass, in which no pair is compared. As a fatal check in
                // the test body it also ends the remaining layouts.
                ASSERT_GE(shown.size(), touched ? 10u : 6u) << "the HUD is up";
                for (size_t a = 0; a < shown.size(); ++a) {
                    const ScreenRect& r = shown[a].rect;
                    // Half a pixel of slack absorbs rounding: on a 1280 wide screen a right edge
                    // of 1280.4 passes and 1280.6 fails.
                    EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.width <= size.width + 0.5f &&
                                r.y + r.height <= size.height + 0.5f)
                        << shown[a].path << " leaves the screen";
                    // Starting at a + 1 compares each pair once, 45 pairs for ten widgets, and no
                    // widget with itself.
                    for (size_t b = a + 1; b < shown.size(); ++b) {
                        const ScreenRect overlap = r.intersect(shown[b].rect);
                        // Both sides must exceed half a pixel, so widgets that merely touch pass:
                        // a shared strip of 0.3 by 80 is accepted, one of 2 by 80 is not.
                        EXPECT_FALSE(overlap.width > 0.5f && overlap.height > 0.5f)
                            << shown[a].path << " overlaps " << shown[b].path;
                    }
                }
            }
}

TEST_F(HudLayoutTest, EachVehicleShowsItsOwnGaugesAndNoneOfTheRaceLogicCounters) {
    struct Case {
        const char* kind;
        const char* shownGauges;
        const char* hiddenGauges;
    };
    const Case cases[] = {{vehicle_kind::Bike, "BikeGauges", "AtvGauges"}, {vehicle_kind::Atv, "AtvGauges", "BikeGauges"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        race(c.kind, 1280, 720);
        const std::string hud = kLayoutHud;
        // activeInHierarchy also needs the parents up, so a dial inside a hidden gauge group fails
        // here.
        EXPECT_TRUE(object(hud + "/" + c.shownGauges + "/Tachometer/Speed").activeInHierarchy());
        EXPECT_TRUE(object(hud + "/" + c.shownGauges + "/Tachometer/Gear").activeInHierarchy());
        EXPECT_TRUE(object(hud + "/" + c.shownGauges + "/NitroGauge/NitroBar").activeInHierarchy());
        EXPECT_FALSE(object(hud + "/" + c.hiddenGauges).activeInHierarchy());
        // Written by the race every step, never meant for the player.
        EXPECT_FALSE(object(hud + "/Checkpoints").activeInHierarchy());
        EXPECT_FALSE(object(hud + "/LevelText").activeInHierarchy());
        const auto* nitro = object(hud + "/" + c.shownGauges + "/NitroGauge/NitroBar").getComponent<UiImage>();
        EXPECT_FLOAT_EQ(nitro->fillAmount, 1) << "a full reserve at the start";
    }
}

TEST_F(HudLayoutTest, TheMinimapDrawsInItsHudArea) {
    // Two aspect ratios, because the viewport is a fraction of the screen and a value that fits
    // one shape could miss on the other.
    for (const auto& [width, height] : {std::pair{1024, 768}, std::pair{1680, 720}}) {
        race(vehicle_kind::Bike, width, height);
        const ScreenRect area = object(std::string(kLayoutHud) + "/MiniMapArea").getComponent<UiRect>()->screenRect();
        const Camera* lens = object("Gameplay/MiniMap").getComponent<MiniMapWidget>()->mapCamera();
        // Ends the test before a null pointer would be used below.
        ASSERT_NE(lens, nullptr);
        EXPECT_NEAR(lens->viewport.x * width, area.x, 1);
        // Viewport y counts from the bottom and the rectangle's y from the top, so the top edge is
        // what remains above the viewport: with y 0.75, height (w) 0.2 and 720 pixels, (1 - 0.75 -
        // 0.2) * 720 = 36.
        EXPECT_NEAR((1 - lens->viewport.y - lens->viewport.w) * height, area.y, 1);
        EXPECT_NEAR(lens->viewport.z * width, area.width, 1);
        EXPECT_NEAR(lens->viewport.w * height, area.height, 1);
    }
}

}  // namespace
}  // namespace ks::test
