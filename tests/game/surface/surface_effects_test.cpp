/*
 * Checks the ground texture chosen for a level, the mud splash on the screen and the spray thrown
 * up by a dirt volume. The texture rule is tested first as a bare function, then through a small
 * scene whose ground is read back after the component is switched on. The mud and spray tests call
 * the trigger handlers directly instead of driving a vehicle into the volumes, then step game time
 * to see when the effect ends. Those timings depend on the order of touches and steps, because
 * what a second touch does is what tells the two effects apart.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_image.h"
#include "engine/vehicles/vehicle_builder.h"
#include "game/foundation/settings_keys.h"
#include "game/hud/ui_controller.h"
#include "game/vehicles/surface/dir_manager.h"
#include "game/vehicles/surface/dirt_trigger.h"
#include "game/vehicles/surface/texrture_changer.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

TEST(TexrtureChangerTest, EachLevelTakesItsEntryAndShortListsFallBackToTheFirst) {
    struct Case {
        int level, count, randomDraw, expected;
    };
    // Levels 0 to 4 walk the three entries in turn, so level 3 is back at entry 0 and level 4
    // takes entry 1 although its draw is 2. Level 5 expects 2 by either rule, its draw being 2 as
    // well. With two textures level 2 would need entry 2, which is past the end, so it gets entry
    // 0 and not its draw of 1.
    const Case cases[] = {
        {0, 3, 2, 0}, {3, 3, 1, 0}, {1, 3, 0, 1}, {4, 3, 2, 1}, {2, 3, 0, 2},
        {5, 3, 2, 2}, {29, 3, 1, 1},           // later levels take the random draw
        {2, 2, 1, 0}, {1, 1, 0, 0}, {4, 1, 0, 0},  // too short for the level's entry
        {0, 0, 0, -1}, {7, 0, 0, -1},          // nothing to choose from
        {-3, 3, 1, 1},                         // a stored level below 0 is a later level's draw
    };
    for (const Case& c : cases)
        EXPECT_EQ(TexrtureChanger::textureIndexFor(c.level, c.count, c.randomDraw), c.expected)
            << "level " << c.level << " with " << c.count << " textures";
}

constexpr const char* kGround = R"({"objects": [
  {"name": "Ground", "components": [{"type": "ProceduralMesh", "shape": "Box"},
                                    {"type": "MeshRenderer", "texture": "generated/textures/grass.png"}]},
  {"name": "Dresser", "active": false, "components": [{"type": "TexrtureChanger", "groundMaterial": "Ground"}]}]})";

class GroundTextureTest : public EngineFixture {
protected:
    // Builds a new engine for each call, so one test can compare several levels, lists and seeds.
    // The result is the asset name on the ground's shared material, read without stepping a frame:
    // the choice has to be applied during the activation itself.
    std::string groundAfter(int level, std::vector<AssetRef> textures, uint64_t seed = 1) {
        EngineConfig config = testConfig();
        config.seed = seed;  // each run of the game draws its own
        recreate(config);
        store().setInt(keys::SelectedLevel, level);
        loadScene(kGround);
        // The dresser starts inactive in the scene so that its list can be filled in here;
        // activated before this line, it would choose from an empty list.
        object("Dresser").getComponent<TexrtureChanger>()->groundTexture = std::move(textures);
        object("Dresser").setActive(true);
        return object("Ground").getComponent<MeshRenderer>()->sharedMaterial()->textureAsset.name;
    }
};

TEST_F(GroundTextureTest, TheGroundIsDressedAndABadListLeavesItWholeWithAWarning) {
    const std::vector<AssetRef> three{{"a.png"}, {"b.png"}, {"c.png"}};
    EXPECT_EQ(groundAfter(2, three), "c.png");
    EXPECT_TRUE(log->warnings().empty());
    // Level 2 wants the third entry and the list has one, so the first is used and a warning is
    // logged.
    EXPECT_EQ(groundAfter(2, {{"a.png"}}), "a.png");
    EXPECT_FALSE(log->warnings().empty()) << "too few textures for the level is said";
    EXPECT_EQ(groundAfter(1, {}), "generated/textures/grass.png") << "no textures: the ground keeps its own";
    EXPECT_FALSE(log->warnings().empty());
    // Later levels draw again on every load: over a few loads more than one entry turns up.
    std::set<std::string> seen;
    for (uint64_t load = 1; load <= 12; ++load) seen.insert(groundAfter(9, three, load));
    EXPECT_GT(seen.size(), 1u);
}

// The HUD's mud overlay, a player vehicle with the splash, and two mud volumes.
constexpr const char* kMud = R"({"objects": [
  {"name": "Hud", "components": [{"type": "UIController", "Dirt_Effect": "Overlay"}]},
  {"name": "Overlay", "children": [{"name": "Splash", "active": false, "components": [{"type": "UiImage"}]}]},
  {"name": "Player", "tag": "Player", "components": [{"type": "DirManager", "dirtTime": 2}]},
  {"name": "Mud A", "tag": "Dirt", "components": [{"type": "BoxCollider", "isTrigger": true}]},
  {"name": "Mud B", "tag": "Dirt", "components": [{"type": "BoxCollider", "isTrigger": true}]},
  {"name": "Puddle", "tag": "Water", "components": [{"type": "BoxCollider", "isTrigger": true}]}]})";

class ScreenMudTest : public EngineFixture {
protected:
    void SetUp() override {
        loadScene(kMud);
        dirt = object("Player").getComponent<DirManager>();
        // The HUD registers itself at creation; the player's vehicle is created later in a race.
        object("Player").setActive(false);
        object("Player").setActive(true);
    }
    // Hands the vehicle a volume's collider as a trigger contact would; where the objects stand
    // plays no part.
    void touch(const char* name) { dirt->onTriggerEnter(*object(name).getComponent<Collider>()); }
    bool splashShown() { return object("Overlay/Splash").activeSelf(); }
    DirManager* dirt = nullptr;
};

// The splash lasts the scene's dirtTime of 2 s. Mud B comes 1.5 s in, and 0.6 s later about 2.1 s
// have passed since Mud A, so the splash must be gone; had Mud B restarted the time, it would stay
// until about 3.5 s.
TEST_F(ScreenMudTest, MudSplashesTheScreenForItsTimeAndASecondPatchDoesNotExtendIt) {
    ASSERT_EQ(dirt->dirtImage.get(), &object("Overlay/Splash")) << "the overlay's first child is the splash";
    touch("Puddle");
    EXPECT_FALSE(splashShown()) << "only volumes tagged \"Dirt\" splash";
    touch("Mud A");
    stepFrames(1);
    EXPECT_TRUE(splashShown());
    stepSeconds(1.5);
    touch("Mud B");
    stepSeconds(0.6);
    EXPECT_FALSE(splashShown()) << "the first splash ends on time, the second patch added nothing";
    // The flag is true again once the splash is over, which goes with the next patch being
    // accepted below.
    EXPECT_TRUE(dirt->once);
    EXPECT_FLOAT_EQ(object("Overlay/Splash").getComponent<UiImage>()->color.a, 1.0f) << "faded out, shown whole next time";
    touch("Mud B");
    stepFrames(1);
    EXPECT_TRUE(splashShown()) << "after it the next patch splashes again";
}

constexpr const char* kSpray = R"({"objects": [
  {"name": "Volume", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "DirtTrigger", "Effect": "Volume/Spray"}],
   "children": [{"name": "Spray", "active": false}]},
  {"name": "Walker", "components": [{"type": "BoxCollider"}]}]})";

TEST_F(EngineFixture, ADirtVolumeSpraysOnlyForMotorcyclesAndStopsTwoSecondsAfterTheLast) {
    loadScene(kSpray);
    auto* volume = object("Volume").getComponent<DirtTrigger>();
    volume->onTriggerEnter(*object("Walker").getComponent<Collider>());
    EXPECT_FALSE(object("Volume/Spray").activeSelf()) << "something that is no motorcycle throws up nothing";

    SceneObject& bike = buildMotorcycle(*engine, Vec3(100, 50, 0));  // well clear of the volume as it falls
    Collider* bikePart = bike.getComponentInChildren<Collider>();
    ASSERT_TRUE(bikePart);
    // A collider from inside the bike is enough: the volume has to recognise the motorcycle from
    // one of its parts.
    volume->onTriggerEnter(*bikePart);
    EXPECT_TRUE(object("Volume/Spray").activeSelf());
    // Unlike the screen splash, the spray is prolonged by a second touch. It comes at 1.5 s, so at
    // 2.5 s the spray is only 1 s past the last touch and still on; at 3.7 s it is 2.2 s past it
    // and off.
    stepSeconds(1.5);
    volume->onTriggerEnter(*bikePart);  // a second rider through the mud
    stepSeconds(1.0);
    EXPECT_TRUE(object("Volume/Spray").activeSelf()) << "the spray lasts two seconds after the last rider";
    stepSeconds(1.2);
    EXPECT_FALSE(object("Volume/Spray").activeSelf());
}

}  // namespace
}  // namespace ks::test
