/*
 * Covers the minimap from its single scripts up to the complete widget. The scripts place a
 * top-down camera and icons over their targets, MapItem spawns an icon for its own object, and the
 * widget creates a second camera plus icons for the player and the opponents. Icons live on a
 * layer of their own, which the chase camera must skip and minimap cameras must draw. Creation and
 * following happen during frames, so the tests step before they look.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/foundation/settings_keys.h"
#include "game/vehicles/minimap/map_icon.h"
#include "game/vehicles/minimap/map_item.h"
#include "game/vehicles/minimap/mini_map_cam_script.h"
#include "game/vehicles/minimap/mini_map_follow_script.h"
#include "game/vehicles/minimap/mini_map_widget.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

using MiniMapScriptsTest = EngineFixture;

TEST_F(MiniMapScriptsTest, CameraFollowsFromAboveTurnedWithThePlayer) {
    loadScene(R"({"objects": [
      {"name": "Player", "position": [12, 3, -40], "rotation": [10, 135, 5]},
      {"name": "MapCamera", "position": [0, 250, 0], "components": [
         {"type": "Camera", "projection": "Orthographic"},
         {"type": "MiniMapCamScript", "target": "Player", "miniMapCam": "MapCamera", "miniMapCamSize": 42}]}]})");
    Camera* camera = object("MapCamera").getComponent<Camera>();
    // The configured size has reached the camera before any frame was stepped.
    EXPECT_FLOAT_EQ(camera->orthographicSize, 42);
    stepFrames(1);
    const Transform& t = object("MapCamera").transform();
    // x and z come from the player, while the height of 250 is the camera's own; the player's 3 is
    // ignored.
    EXPECT_EQ(t.position(), Vec3(12, 250, -40));
    EXPECT_NEAR(t.forward().y, -1, 1e-5);  // straight down
    // Map "up" on screen is the player's heading.
    const Vec3 playerForward = quatFromEuler(Vec3(0, 135, 0)) * kForward;
    // The player's pitch of 10 and roll of 5 must not tilt the map, so the expected direction is
    // built from the heading of 135 alone.
    EXPECT_GT(glm::dot(t.up(), playerForward), 0.9999f);
}

TEST_F(MiniMapScriptsTest, WithoutATargetNothingMoves) {
    SceneObject& icon = engine->createObject("Icon");
    icon.transform().setPosition(Vec3(1, 2, 3));
    // No target is assigned, so the icon has to keep its position rather than drop to the origin.
    icon.addComponent<MiniMapFollowScript>();
    stepFrames(3);
    EXPECT_EQ(icon.transform().position(), Vec3(1, 2, 3));
}

TEST_F(MiniMapScriptsTest, FollowScriptSwitchesItselfOffInFreeRide) {
    // Stored before the script is added, since the script switches its object off as soon as it is
    // attached.
    store().setInt(keys::FreeMode, 1);
    SceneObject& player = engine->createObject("Player");
    SceneObject& icon = engine->createObject("Icon");
    auto* follow = icon.addComponent<MiniMapFollowScript>();
    EXPECT_FALSE(icon.activeSelf());
    follow->target = &player;  // stays off even when pointed at someone
    EXPECT_TRUE(follow->target);
    EXPECT_FALSE(icon.activeInHierarchy());
}

TEST_F(MiniMapScriptsTest, MapItemSpawnsATintedIconThatFollowsHidesAndGoesWithIt) {
    SceneObject& player = engine->createObject("Player");
    player.transform().setPosition(Vec3(5, 0, 5));
    auto* item = player.addComponent<MapItem>();
    // The icon appears in the first frame, not when the component is added, so a colour set in
    // between still tints it.
    item->iconColor = Color{0, 0, 1, 1};
    stepFrames(1);
    SceneObject* icon = item->iconinstance.get();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->layer(), map_icon::kLayer);
    EXPECT_EQ(icon->getComponent<MeshRenderer>()->color(), (Color{0, 0, 1, 1}));
    player.transform().setPosition(Vec3(-20, 4, 60));
    stepFrames(1);
    // The icon takes x and z from the player but stays at a fixed height, whatever the player's
    // own height is.
    EXPECT_EQ(icon->transform().position(), Vec3(-20, map_icon::kIconHeight, 60));

    // Enabling and disabling act at once; no frame is needed for the icon to follow.
    item->setEnabled(false);
    EXPECT_FALSE(icon->activeSelf());
    item->setEnabled(true);
    EXPECT_TRUE(icon->activeSelf());
    // A Ref turns false once its object is destroyed, whereas the raw icon pointer must not be
    // used after that.
    const Ref<SceneObject> iconRef = icon;
    engine->destroy(player);
    stepFrames(2);
    EXPECT_FALSE(iconRef);
}

TEST_F(MiniMapScriptsTest, MapItemDisabledBeforeItsFirstFrameShowsNoIcon) {
    SceneObject& player = engine->createObject("Player");
    auto* item = player.addComponent<MapItem>();
    item->setEnabled(false);  // as race setup does in free ride
    stepFrames(2);
    // Stays empty because the icon would have been created in the first frame, and the item was
    // disabled before it.
    EXPECT_FALSE(item->iconinstance);
}

TEST_F(MiniMapScriptsTest, MapItemWithAMissingTemplateWarnsAndShowsNothing) {
    SceneObject& player = engine->createObject("Player");
    auto* item = player.addComponent<MapItem>();
    // An unknown template name must end in a warning and an empty icon reference, not a crash.
    item->icon = TemplateRef{"minimap/NoSuchIcon"};
    stepFrames(1);
    EXPECT_FALSE(item->iconinstance);
    EXPECT_TRUE(log->contains("MapItem: icon template 'minimap/NoSuchIcon'"));
}

class MiniMapWidgetTest : public EngineFixture {
protected:
    void SetUp() override {
        // Opponents is a tagged parent, and its children A and B are the racers that get icons.
        // The player is handed to the widget explicitly.
        loadScene(R"({"objects": [
          {"name": "MainCamera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
          {"name": "Player", "position": [0, 0, 0]},
          {"name": "Opponents", "tag": "Enemy", "children": [
             {"name": "A", "position": [10, 0, 0]}, {"name": "B", "position": [0, 0, 25]}]},
          {"name": "MiniMap", "components": [{"type": "MiniMapWidget", "size": 50}]}]})");
        widget = object("MiniMap").getComponent<MiniMapWidget>();
        widget->setTarget(&object("Player"));
    }
    MiniMapWidget* widget = nullptr;
};

TEST_F(MiniMapWidgetTest, ASecondTopDownOrthographicCameraInACornerOverTheChaseView) {
    stepFrames(1);
    Camera* map = widget->mapCamera();
    ASSERT_NE(map, nullptr);
    Camera* main = object("MainCamera").getComponent<Camera>();
    EXPECT_EQ(map->projection, Projection::Orthographic);
    EXPECT_FLOAT_EQ(map->orthographicSize, 50);
    // The greater depth makes the map draw after the chase view and therefore on top of it.
    EXPECT_GT(map->depth, main->depth);
    EXPECT_LT(map->viewport.z, 0.5f);
    // Adding a second camera must not change which one is looked up as the main camera.
    EXPECT_EQ(Camera::main(*engine), main);
    EXPECT_TRUE(map->drawsLayer(map_icon::kLayer));
    // Icons float above the racers in the world, so the chase camera has to leave out their layer
    // while still drawing layer 0.
    EXPECT_FALSE(main->drawsLayer(map_icon::kLayer));
    EXPECT_TRUE(main->drawsLayer(0));
    // A minimap camera set up in content keeps seeing the icons.
    SceneObject& second = engine->createObject("FreeRideMap");
    second.addComponent<MiniMapCamScript>()->miniMapCam = second.addComponent<Camera>();
    stepFrames(1);
    EXPECT_TRUE(second.getComponent<Camera>()->drawsLayer(map_icon::kLayer));
}

TEST_F(MiniMapWidgetTest, OneIconForThePlayerAndEachOpponentInTheirColours) {
    stepFrames(2);
    SceneObject* player = widget->iconOf(object("Player"));
    SceneObject* a = widget->iconOf(object("Opponents/A"));
    SceneObject* b = widget->iconOf(object("Opponents/B"));
    ASSERT_TRUE(player && a && b);
    EXPECT_EQ(player->getComponent<MeshRenderer>()->color(), widget->playerColor);
    EXPECT_EQ(a->getComponent<MeshRenderer>()->color(), widget->opponentColor);
    // One icon for the player and two for the opponents, gathered under a common parent.
    EXPECT_EQ(object("MiniMap/MiniMapIcons").childCount(), 3u);
    EXPECT_EQ(a->transform().position(), Vec3(10, map_icon::kIconHeight, 0));
    stepFrames(5);
    EXPECT_EQ(object("MiniMap/MiniMapIcons").childCount(), 3u);  // no duplicates over time
}

TEST_F(MiniMapWidgetTest, MapFollowsThePlayerAndDropsIconsOfRacersThatAreGone) {
    object("Player").transform().setPosition(Vec3(30, 2, 30));
    stepFrames(1);
    EXPECT_EQ(widget->mapCamera()->transform().position(), Vec3(30, map_icon::kCameraHeight, 30));
    // The icon is not a child of the racer, so the widget must notice the loss itself; the count
    // falls from 3 to 2.
    engine->destroy(object("Opponents/A"));
    stepFrames(3);
    EXPECT_EQ(object("MiniMap/MiniMapIcons").childCount(), 2u);
}

TEST_F(MiniMapWidgetTest, RacersWithTheirOwnMapItemKeepTheirOwnIcon) {
    auto* item = object("Opponents/B").addComponent<MapItem>();
    item->iconColor = Color{1, 1, 0, 1};
    stepFrames(2);
    // B's widget icon was made before its MapItem existed; it is the MapItem's from now on.
    SceneObject* own = item->iconinstance.get();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->getComponent<MeshRenderer>()->color(), (Color{1, 1, 0, 1}));
    // iconOf now answers with the item's own icon. The widget's parent keeps just two, for the
    // player and A, so B is not drawn twice.
    EXPECT_EQ(widget->iconOf(object("Opponents/B")), own);
    EXPECT_EQ(object("MiniMap/MiniMapIcons").childCount(), 2u);
}

TEST_F(MiniMapWidgetTest, HidingTheWidgetHidesItsIcons) {
    stepFrames(1);
    object("MiniMap").setActive(false);
    // The icon still exists and can be looked up; it is inactive only through its hidden parent.
    EXPECT_FALSE(widget->iconOf(object("Player"))->activeInHierarchy());
    EXPECT_FALSE(widget->mapCamera()->isActiveAndEnabled());
}

}  // namespace
}  // namespace ks::test
