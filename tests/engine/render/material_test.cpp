/*
 * Checks how JSON scene content turns into something drawable. loadScene builds the objects, and
 * the tests then read the outcome through MeshRenderer, which ends up holding the material and
 * mesh that its own settings, a MaterialPalette, a ProceduralMesh, a RoadStrip or a TerrainPatch
 * gave it. RenderService is the shared state behind them: it lists the renderers to draw and names
 * the settings and light in force. Bad content is expected to leave a log message and a defined
 * fallback, not to stop the load.
 */
#include <gtest/gtest.h>

#include "engine/render/directional_light.h"
#include "engine/render/material_palette.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/procedural_mesh.h"
#include "engine/render/render_service.h"
#include "engine/render/road_strip.h"
#include "engine/render/terrain_patch.h"
#include "tests/support/engine_fixture.h"

namespace ks::test {
namespace {

class MaterialTest : public EngineFixture {};

TEST_F(MaterialTest, RenderersNamingAMaterialShareItUntilOneAsksForItsOwn) {
    loadScene(R"({"objects": [
        {"name": "A", "components": [{"type": "MeshRenderer", "mesh": "box", "material": "Paint", "color": [1, 0, 0, 1]}]},
        {"name": "B", "components": [{"type": "MeshRenderer", "mesh": "box", "material": "Paint"}]}
    ]})");
    auto* a = object("A").getComponent<MeshRenderer>();
    auto* b = object("B").getComponent<MeshRenderer>();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());
    // B gives no colour of its own, so red can only have come from the material A defined. This
    // makes the order of the objects in the content matter.
    EXPECT_EQ(b->color(), (Color{1, 0, 0, 1})) << "the first renderer defines the shared material";

    a->sharedMaterial()->textureTiling = {4, 4};
    EXPECT_EQ(b->textureTiling(), Vec2(4, 4)) << "editing the shared material shows everywhere";

    // Setting a value through the renderer, unlike writing to sharedMaterial(), first gives b a
    // private copy. The tiling of 4 set above must come along in that copy.
    b->setColor({0, 0, 1, 1});
    EXPECT_TRUE(b->hasOwnMaterial());
    EXPECT_NE(a->sharedMaterial(), b->sharedMaterial());
    EXPECT_EQ(a->color(), (Color{1, 0, 0, 1})) << "a per-instance edit leaves the others alone";
    EXPECT_EQ(b->textureTiling(), Vec2(4, 4)) << "the copy starts from the shared material";

    // material() hands out a writable reference, so it also has to ensure a private copy. As b
    // already has one, it must return that same object; a second copy would leave earlier
    // references pointing at a material no longer drawn.
    Material& own = b->material();
    EXPECT_EQ(&own, b->sharedMaterial().get()) << "the copy is made once";
}

TEST_F(MaterialTest, UnnamedMaterialsBelongToTheirRenderer) {
    loadScene(R"({"objects": [
        {"name": "A", "components": [{"type": "MeshRenderer", "mesh": "sphere", "color": "#336699",
                                      "textureOffset": [0.5, 0], "texture": "builtin:road"}]}
    ]})");
    auto* a = object("A").getComponent<MeshRenderer>();
    EXPECT_TRUE(a->hasOwnMaterial());
    // The hex form is read as two digits per channel: the green pair 66 is 102 of 255, or 0.4. No
    // alpha digits are given here.
    EXPECT_NEAR(a->color().g, 0x66 / 255.f, 1e-3f);
    EXPECT_EQ(a->textureOffset(), Vec2(0.5f, 0));
    EXPECT_EQ(a->sharedMaterial()->textureAsset.name, "builtin:road");
    ASSERT_NE(a->mesh(), nullptr);
    EXPECT_NEAR(a->boundsRadius(), 0.5f, 1e-3f);
}

TEST_F(MaterialTest, UnknownMeshNameWarnsAndDrawsNothing) {
    loadScene(R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "mesh": "no_such_mesh"}]}]})");
    // The component itself survives an unknown mesh name; only its mesh stays null, so code that
    // uses mesh() has to check it.
    EXPECT_EQ(object("A").getComponent<MeshRenderer>()->mesh(), nullptr);
    EXPECT_TRUE(log->contains("no mesh named 'no_such_mesh'"));
}

TEST_F(MaterialTest, ProceduralMeshFillsItsRendererAndRebuilds) {
    loadScene(R"({"objects": [{"name": "Ramp", "components": [
        {"type": "ProceduralMesh", "shape": "Ramp", "size": [4, 2, 8]}]}]})");
    // The content lists only a ProceduralMesh, so this renderer was added by that component.
    auto* renderer = object("Ramp").getComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr) << "the renderer is added when missing";
    ASSERT_NE(renderer->mesh(), nullptr);
    EXPECT_EQ(renderer->mesh()->positions.size(), 18u);
    auto* shape = object("Ramp").getComponent<ProceduralMesh>();
    shape->shape = ProceduralShape::Cylinder;
    shape->segments = 6;
    // Writing the public fields alone is not relied on to change the mesh; rebuild() is called to
    // apply them. The renderer pointer taken earlier must stay valid across it.
    shape->rebuild();
    // Six segments need seven vertices per ring, since the seam is doubled for its uv: two side
    // rings make 14, and each cap is a centre plus 7, so 8. The total is 30.
    EXPECT_EQ(renderer->mesh()->positions.size(), 14u + 8u + 8u);
    const auto& list = engine->service<RenderService>().renderers();
    // Rebuilding must not enter the renderer in the draw list a second time, or it would be drawn
    // twice.
    EXPECT_EQ(std::count(list.begin(), list.end(), renderer), 1);
}

TEST_F(MaterialTest, RenderersLeaveTheDrawListWhenHiddenOrDestroyed) {
    loadScene(R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "mesh": "box"}]},
                              {"name": "B", "components": [{"type": "MeshRenderer", "mesh": "box"}]}]})");
    auto& service = engine->service<RenderService>();
    EXPECT_EQ(service.renderers().size(), 2u);
    object("A").setActive(false);
    EXPECT_EQ(service.renderers().size(), 1u);
    engine->destroy(*object("B").getComponent<MeshRenderer>());
    // The list is checked only after a frame has run, so the test does not demand that destroy()
    // takes effect at once.
    stepFrames(1);
    EXPECT_TRUE(service.renderers().empty());
    // A is shown again first, so that destroying the whole object is tried on a renderer that is
    // back in the list.
    object("A").setActive(true);
    engine->destroy(object("A"));
    stepFrames(1);
    EXPECT_TRUE(service.renderers().empty());
}

}  // namespace
}  // namespace ks::test

namespace ks::test {
namespace {

class GeneratedGroundTest : public EngineFixture {};

TEST_F(GeneratedGroundTest, RoadAndTerrainFromContentFillTheirRenderers) {
    loadScene(R"({"objects": [
        {"name": "Road", "components": [{"type": "RoadStrip", "controlPoints": [[0, 0, 0], [0, 0, 40]],
            "width": 6, "spacing": 4, "banking": [5]}]},
        {"name": "Ground", "position": [-50, 0, -50], "components": [{"type": "TerrainPatch", "columns": 4, "rows": 2,
            "cellSize": 25, "heights": [0, 1, 2, 3, 4, 0, 1, 2, 3, 4, 0, 1, 2, 3, 4]}]}
    ]})");
    auto* road = object("Road").getComponent<MeshRenderer>();
    ASSERT_TRUE(road && road->mesh());
    // 40 m at a spacing of 4 gives 10 steps and so 11 cross-sections, each with a left and a right
    // vertex.
    EXPECT_EQ(road->mesh()->positions.size(), 22u) << "11 cross-sections of two edges";
    auto* ground = object("Ground").getComponent<MeshRenderer>();
    ASSERT_TRUE(ground && ground->mesh());
    // 4 x 2 cells with two triangles each make 16. The heights are given per grid corner, which is
    // why the content lists 5 x 3 = 15 of them.
    EXPECT_EQ(ground->mesh()->indices.size() / 3, 16u);
    // The coordinates are relative to the patch, not the world: 37.5 / 25 is 1.5 cells, halfway
    // between the heights 1 and 2. Measured from the object's x of -50 it would be 3.5 cells and
    // the answer 3.5. The rows are alike, so z does not matter.
    EXPECT_NEAR(object("Ground").getComponent<TerrainPatch>()->heightAt(37.5f, 10), 1.5f, 1e-4f);
}

TEST_F(GeneratedGroundTest, BadSettingsWarnAndStillDrawSomethingSafe) {
    loadScene(R"({"objects": [
        {"name": "Road", "components": [{"type": "RoadStrip", "controlPoints": [[1, 1, 1]]}]},
        {"name": "Ground", "components": [{"type": "TerrainPatch", "columns": 100000, "rows": 0, "heights": [1, 2]}]}
    ]})");
    EXPECT_TRUE(log->contains("needs at least two distinct control points"));
    EXPECT_TRUE(log->contains("grid size out of range"));
    // One control point still yields a mesh object, only without triangles, so the renderer's mesh
    // is not null here.
    EXPECT_TRUE(object("Road").getComponent<MeshRenderer>()->mesh()->indices.empty());
    // The expected 2048 triangles fit a grid held to 1024 columns and raised to 1 row, with two
    // triangles per cell.
    EXPECT_EQ(object("Ground").getComponent<MeshRenderer>()->mesh()->indices.size() / 3, 1024u * 2u);
}

}  // namespace
}  // namespace ks::test

namespace ks::test {
namespace {

class MaterialPaletteTest : public EngineFixture {};

TEST_F(MaterialPaletteTest, NamedMaterialsFromContentAreSharedAndSwappable) {
    loadScene(R"({"objects": [
        {"name": "Palette", "components": [{"type": "MaterialPalette", "materials": [
            {"name": "Waiting", "color": [1, 1, 0, 1]},
            {"name": "Taken", "color": [0, 1, 0, 1], "unlit": true}]}]},
        {"name": "Flag", "components": [{"type": "MeshRenderer", "mesh": "box", "material": "Waiting"}]},
        {"name": "Flag2", "components": [{"type": "MeshRenderer", "mesh": "box", "material": "Waiting"}]}
    ]})");
    auto* flag = object("Flag").getComponent<MeshRenderer>();
    EXPECT_EQ(flag->color(), (Color{1, 1, 0, 1}));
    EXPECT_EQ(flag->sharedMaterial(), object("Flag2").getComponent<MeshRenderer>()->sharedMaterial());
    // Goes through invoke() with the method's name and an argument, the route by which a call can
    // be made from data, rather than calling setMaterial() directly.
    ASSERT_TRUE(flag->invoke("setMaterial", OpArg("Taken")));
    EXPECT_EQ(flag->color(), (Color{0, 1, 0, 1}));
    EXPECT_TRUE(flag->unlit());
    EXPECT_FALSE(flag->setMaterial("Nope"));
    EXPECT_TRUE(log->contains("no material named 'Nope'"));
    EXPECT_EQ(flag->color(), (Color{0, 1, 0, 1})) << "an unknown name keeps the material";
}

TEST_F(MaterialPaletteTest, TheMostRecentlyEnabledSettingsAndLightWin) {
    loadScene(R"({"objects": [
        {"name": "Day", "components": [{"type": "RenderSettings"}, {"type": "DirectionalLight"}]},
        {"name": "Night", "active": false, "components": [{"type": "RenderSettings"}, {"type": "DirectionalLight"}]}
    ]})");
    auto& service = engine->service<RenderService>();
    // Night is inactive in the content, so it has not been enabled yet and cannot take over
    // although it is listed last.
    EXPECT_EQ(service.settings(), object("Day").getComponent<RenderSettings>());
    object("Night").setActive(true);
    EXPECT_EQ(service.settings(), object("Night").getComponent<RenderSettings>());
    EXPECT_EQ(service.light(), object("Night").getComponent<DirectionalLight>());
    // Applying again puts Day's settings back in front while Night is still active. Only the
    // settings move; the light is handled separately below.
    object("Day").getComponent<RenderSettings>()->invoke("Apply");
    EXPECT_EQ(service.settings(), object("Day").getComponent<RenderSettings>()) << "applied again";
    // Disabling the light in force must fall back to the one still enabled, not leave the service
    // without a light.
    object("Night").setActive(false);
    EXPECT_EQ(service.light(), object("Day").getComponent<DirectionalLight>());
}

}  // namespace
}  // namespace ks::test
