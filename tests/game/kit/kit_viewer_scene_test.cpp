// The "VehicleKit" scene as it ships: one kit vehicle on show at a time, chosen in the drop-down
// or stepped through with V, the orbit camera aimed at the one on show.
#include "engine/core/scene_manager.h"
#include "engine/ui/dropdown.h"
#include "engine/input/scripted_input.h"
#include "game/vehicles/kit/camera_control.h"
#include "tests/game/kit/kit_fixture.h"

namespace ks::test {
namespace {

// Loads the shipped scene and checks that the active vehicle, the drop-down's selected text and
// the camera's target agree. Each test starts with the bike on show, then changes vehicle through
// the list or the V key, or drives the bike with a held key. Frames are stepped after each input
// before the result is read.
class KitViewerSceneTest : public KitFixture {
protected:
    // Does not load the test ground the other kit tests use. A failed load is fatal here, so the
    // test body is then skipped.
    void SetUp() override {
        ASSERT_TRUE(engine->scenes().loadSceneNow("VehicleKit"));
        stepFrames(3);
    }
    bool shown(const char* name) { return object(name).activeInHierarchy(); }
    SceneObject* aimedAt() { return object("VehicleKit/MainCamera").getComponent<kit::CameraControl>()->target.get(); }
    Dropdown& list() { return *object("VehicleKit/Canvas/VehiclesData").getComponent<Dropdown>(); }
};

TEST_F(KitViewerSceneTest, StartsWithTheBikeOnShowAndTheCameraOnIt) {
    EXPECT_TRUE(shown(kBike));
    EXPECT_FALSE(shown(kQuad));
    EXPECT_EQ(aimedAt(), object(kBike).findChild("CameraTarget"));
    ASSERT_EQ(list().options.size(), 2u);
    EXPECT_EQ(list().selectedText(), kBike);
    // The streamed front() is evaluated only when the expectation fails, that is, when there is at
    // least one warning to print.
    EXPECT_TRUE(log->warnings().empty()) << log->warnings().front();
}

TEST_F(KitViewerSceneTest, ChoosingInTheDropDownShowsThatVehicleOnly) {
    // The row is looked up by name, so the test does not depend on the list's order; -1 means the
    // quad is not listed.
    int quadRow = -1;
    for (size_t row = 0; row < list().options.size(); ++row)
        if (list().options[row] == kQuad) quadRow = static_cast<int>(row);
    ASSERT_GE(quadRow, 0);
    list().setValue(quadRow);
    stepFrames(1);
    EXPECT_TRUE(shown(kQuad));
    EXPECT_FALSE(shown(kBike));
    EXPECT_EQ(aimedAt(), object(kQuad).findChild("CameraTarget"));
}

TEST_F(KitViewerSceneTest, KeyVStepsToTheNextVehicleAndBack) {
    auto& script = engine->service<ScriptedInput>();
    script.tapKey("v");
    stepFrames(3);
    EXPECT_TRUE(shown(kQuad));
    EXPECT_EQ(list().selectedText(), kQuad);
    // With two vehicles, the second step wraps round to the bike.
    script.tapKey("v");
    stepFrames(3);
    EXPECT_TRUE(shown(kBike));
    EXPECT_EQ(aimedAt(), object(kBike).findChild("CameraTarget"));
}

TEST_F(KitViewerSceneTest, TheBikeOnShowDrivesOnTheKeys) {
    const Vec3 start = pose(kBike).position();
    engine->service<ScriptedInput>().holdKey("w", 3);
    stepSeconds(3);
    EXPECT_GT(glm::length(pose(kBike).position() - start), 8.f);
    EXPECT_GT(uprightness(kBike), 0.9f);
}

}  // namespace
}  // namespace ks::test
