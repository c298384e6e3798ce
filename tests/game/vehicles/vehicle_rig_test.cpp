/*
 * Checks which parts of a vehicle are shown or aimed at once a choice is made: the rider model
 * picked from stored settings, the cargo on a quad bike, and the quad bike that the chase camera
 * follows. The rider and cargo tests load the same small template, while the camera test builds
 * its objects in code. No test steps a frame, so the effects have to be there as soon as the scene
 * has loaded or the call has returned.
 */
#include <gtest/gtest.h>

#include "engine/vehicles/car_chase_camera.h"
#include "game/foundation/settings_keys.h"
#include "game/vehicles/on_character_handler.h"
#include "game/vehicles/quad_bike_rig.h"
#include "game/vehicles/vehicle_switch.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

// A vehicle template with three rider models, and a quad bike rig when asked.
const char* kRiders = R"({"objects": [{"name": "Quad", "components": [
    {"type": "OnCharacterHandler", "characters": ["Quad/Riders/R0", "Quad/Riders/R1", "Quad/Riders/R2"]},
    {"type": "QuadBikeRig", "riderPlayer": "Quad/Riders/R0", "barrels": "Quad/Barrels", "box": "Quad/Box",
     "wood": "Quad/Wood"}],
  "children": [{"name": "Riders", "children": [{"name": "R0"}, {"name": "R1"}, {"name": "R2"}]},
               {"name": "Barrels"}, {"name": "Box"}, {"name": "Wood"}]}]})";

TEST_F(EngineFixture, TheStoredRiderIsTheOnlyOneShownAndABadIndexFallsBackToTheFirst) {
    // One stored state and what it must lead to. The first four values go into the store before
    // the scene loads.
    struct Row {
        int simple, super, simpleIndex, superIndex;
        int shown;          // index of the one model shown
        bool rigRewritten;  // the quad bike's rider became the shown one
        bool warns;
    };
    // In the second row the super roster is on with index 1, so R1 is shown, the simple index 2 is
    // ignored and the rig's rider becomes R1. In the fifth row index 99 falls back to R0, which is
    // also the template's own rider, so there the rewritten rider and the original are the same
    // object.
    const Row rows[] = {
        {1, 0, 2, 0, 2, false, false},
        {0, 1, 2, 1, 1, true, false},
        {1, 0, 3, 0, 0, false, true},   // one past the last model
        {1, 0, -1, 0, 0, false, true},
        {0, 1, 0, 99, 0, true, true},
        {0, 0, 1, 0, 1, false, false},  // no roster stored (started without the rider screens)
    };
    for (const Row& row : rows) {
        recreate(testConfig());
        // The log capture outlives the engine, so without this a warning from an earlier row would
        // satisfy the check of a later one.
        log->clear();
        // The settings go in after recreate(), which brings a new engine and store, and before
        // loadScene(), because the rider is chosen while the scene loads.
        store().setInt(keys::SimpleCharacter, row.simple);
        store().setInt(keys::SuperCharacter, row.super);
        store().setInt(keys::currentSimpleCharacter, row.simpleIndex);
        store().setInt(keys::currentSuperCharacter, row.superIndex);
        loadScene(kRiders);
        const std::string label = "simple " + std::to_string(row.simpleIndex) + " super " + std::to_string(row.superIndex);
        // All three models are checked, so a second one left visible fails as surely as the wrong
        // one shown.
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(object("Quad/Riders/R" + std::to_string(k)).activeSelf(), k == row.shown) << label << " model " << k;
        auto* handler = object("Quad").getComponent<OnCharacterHandler>();
        EXPECT_EQ(handler->bikeRider.get(), &object("Quad/Riders/R" + std::to_string(row.shown))) << label;
        auto* rig = object("Quad").getComponent<QuadBikeRig>();
        // Only the super roster rewrites the quad bike's rider; otherwise the template's own stays.
        EXPECT_EQ(rig->riderPlayer.get(), row.rigRewritten ? handler->bikeRider.get() : &object("Quad/Riders/R0"))
            << label;
        EXPECT_EQ(log->contains("is outside the 3 riders"), row.warns) << label;
    }
}

TEST_F(EngineFixture, QuadBikeRigShowsOneCargoAtATime) {
    loadScene(kRiders);
    auto* rig = object("Quad").getComponent<QuadBikeRig>();
    // Spells the visible cargo as letters, so one comparison shows both what is visible and that
    // nothing else is.
    auto shown = [&] {
        return std::string(object("Quad/Barrels").activeSelf() ? "B" : "") + (object("Quad/Box").activeSelf() ? "X" : "") +
               (object("Quad/Wood").activeSelf() ? "W" : "");
    };
    EXPECT_EQ(shown(), "") << "all hidden when created";
    rig->onBoxes(true);
    EXPECT_EQ(shown(), "X");
    // The box was never switched off, so showing the wood has to hide it.
    rig->onWoods(true);
    EXPECT_EQ(shown(), "W");
    // Passing false for the barrels also clears the wood: a call hides all the cargo first,
    // whichever kind it names.
    rig->onBarrels(false);
    EXPECT_EQ(shown(), "");
}

TEST_F(EngineFixture, AtvSwitchAimsTheChaseCameraAtTheChosenQuadBike) {
    SceneObject& first = engine->createObject("Atv0");
    SceneObject& second = engine->createObject("Atv1");
    SceneObject& camera = engine->createObject("Camera");
    auto* chase = camera.addComponent<CarChaseCamera>();
    auto* change = engine->createObject("Switch").addComponent<ATVSwitch>();
    change->AtvS = {&first, &second};
    change->MyCamera = &camera;
    change->CurrentBikeActive(1);
    EXPECT_EQ(chase->target.get(), &second);
    // With two entries the valid indices are 0 and 1, so 2 is the first one outside.
    change->CurrentBikeActive(2);
    EXPECT_EQ(chase->target.get(), &second) << "an index past the list changes nothing";
    EXPECT_TRUE(log->contains("outside the list of 2"));
}

}  // namespace
}  // namespace ks::test
