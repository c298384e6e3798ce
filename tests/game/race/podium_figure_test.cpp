/*
 * Wins a race with a chosen rider and compares the figure celebrating on the podium with the rider
 * that raced. Both tests go through winAs, which rebuilds the engine, loads the racing scene,
 * forces the win and leaves two pointers behind: the podium object and the racing rider's figure.
 * These point into the scene of the current engine, so they must not be used after the next winAs.
 * One test compares colours and build, the other checks how high the feet, hands and head stand.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_manager.h"
#include "engine/render/mesh_renderer.h"
#include "game/foundation/settings_keys.h"
#include "game/race/game_win_handler.h"
#include "game/race/players_spawn_manager.h"
#include "game/vehicles/on_character_handler.h"
#include "game/vehicles/rider_figure.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

class PodiumFigureTest : public EngineFixture {
protected:
    // The race of the chosen rider, won at once: the celebration shows its podium figure.
    void winAs(int rider) {
        // The choice of vehicle and rider is written between the rebuild and the load, so the
        // scene comes up with this rider already selected.
        recreate(testConfig());
        store().setString(keys::vehicleSelection, vehicle_kind::Bike);
        store().setInt(keys::currentSimpleCharacter, rider);
        ASSERT_TRUE(engine->scenes().loadSceneNow("Gameplay"));
        stepFrames(2);
        GameWinHandler* handler = engine->findComponent<GameWinHandler>(true);
        ASSERT_TRUE(handler);
        // The handler's random is the index of the podium figure in its player list. It is checked
        // before the cast below, where a negative value would turn into a huge index.
        ASSERT_TRUE(handler->random >= 0 && handler->random < int(handler->player.size()));
        podium = handler->player[size_t(handler->random)].get();
        ASSERT_TRUE(podium);
        // gameWin hands back a reference to the win flag of this engine. Setting it replaces
        // driving the race to its end, and the frames after it let the celebration react.
        GameWinHandler::gameWin(*engine) = true;
        stepFrames(3);
        const PlayersSpawnManager* spawn = PlayersSpawnManager::instance.get();
        ASSERT_TRUE(spawn && spawn->player.get());
        const OnCharacterHandler* riders = spawn->player->getComponent<OnCharacterHandler>();
        ASSERT_TRUE(riders && riders->bikeRider.get());
        // The reference figure is reached through the spawn manager and the raced bike, not
        // through the podium, so the tests compare two separate objects.
        chosen = riders->bikeRider->getComponent<RiderFigure>();
        ASSERT_TRUE(chosen);
    }
    // How many direct children of the figure carry the name.
    static int childrenNamed(const SceneObject& o, std::string_view name) {
        // Each comparison adds 0 or 1. Grandchildren are not searched.
        int n = 0;
        for (size_t i = 0; i < o.childCount(); ++i) n += o.child(i).name() == name;
        return n;
    }
    // The colour the mesh of a bone was made in (its first vertex).
    Color boneColour(const RiderFigure& figure, const char* bone) {
        const SceneObject* o = figure.bone(bone);
        const MeshRenderer* r = o ? o->getComponent<MeshRenderer>() : nullptr;
        // A missing bone, mesh or colour list gives -1 in each component. That is far outside the
        // 1e-4 tolerance for a colour between 0 and 1, so the comparison fails instead of reading
        // a null pointer.
        if (!r || !r->mesh() || r->mesh()->colors.empty()) return {-1, -1, -1, -1};
        return r->mesh()->colors.front();
    }
    SceneObject* podium = nullptr;
    const RiderFigure* chosen = nullptr;
};

// Alpha is left out of the comparison.
void expectSameColour(const Color& a, const Color& b, const char* what) {
    EXPECT_NEAR(a.r, b.r, 1e-4f) << what;
    EXPECT_NEAR(a.g, b.g, 1e-4f) << what;
    EXPECT_NEAR(a.b, b.b, 1e-4f) << what;
}

TEST_F(PodiumFigureTest, TheWinnerOnTheTopStepWearsTheChosenRidersSuitHelmetAndBuild) {
    // Riders of the roster that differ in suit, helmet and build.
    for (int rider : {0, 2, 5}) {
        SCOPED_TRACE(rider);
        // An ASSERT inside winAs returns only from winAs. Without this wrapper the loop would go
        // on with null pointers or those of the previous rider.
        ASSERT_NO_FATAL_FAILURE(winAs(rider));
        const RiderFigure* shown = podium->getComponent<RiderFigure>();
        ASSERT_TRUE(shown);
        expectSameColour(shown->suit, chosen->suit, "suit");
        expectSameColour(shown->helmet, chosen->helmet, "helmet");
        EXPECT_FLOAT_EQ(shown->height, chosen->height);
        EXPECT_FLOAT_EQ(shown->bulk, chosen->bulk);
        // The parts were made again in the new colours, not only the settings changed.
        expectSameColour(boneColour(*shown, "Chest"), chosen->suit, "the chest's mesh");
        expectSameColour(boneColour(*shown, "LeftThigh"), chosen->suit, "a thigh's mesh");
        // A count of 2 would mean that the rebuild left the earlier skeleton beside the new one,
        // and 0 that it made none.
        EXPECT_EQ(childrenNamed(*podium, "Hips"), 1) << "the old parts are gone";
    }
}

TEST_F(PodiumFigureTest, TheFigureStandsOnTheStepWithItsFistsAboveItsHelmet) {
    ASSERT_NO_FATAL_FAILURE(winAs(0));
    const RiderFigure* shown = podium->getComponent<RiderFigure>();
    ASSERT_TRUE(shown);
    const SceneObject* step = nullptr;
    for (const MeshRenderer* r : engine->findComponents<MeshRenderer>())
        if (r->object().name() == "First") step = &r->object();
    ASSERT_TRUE(step) << "the podium's top step is on show";
    // The step's top is taken as 0.75 above the object's own position; the feet may miss it by 0.1
    // either way.
    const float stepTop = step->transform().position().y + 0.75f;
    for (const char* foot : {"LeftFoot", "RightFoot"}) {
        const SceneObject* bone = shown->bone(foot);
        ASSERT_TRUE(bone) << foot;
        EXPECT_NEAR(bone->transform().position().y, stepTop, 0.1f) << foot << " on the step";
    }
    const float helmet = shown->bone("Head")->transform().position().y;
    for (const char* hand : {"LeftHand", "RightHand"}) {
        const SceneObject* bone = shown->bone(hand);
        ASSERT_TRUE(bone) << hand;
        EXPECT_GT(bone->transform().position().y, helmet) << hand << " raised";
    }
}

}  // namespace
}  // namespace ks::test
