/*
 * Checks the geometry, colours and textures that UI images put in the overlay draw list, and which
 * widgets a point on the screen hits. The image tests change fields on a UiImage, step a frame
 * through drawn() and measure the resulting vertices. SpriteTest adds a temporary content folder,
 * and so has to rebuild the engine before the canvas is made. The raycast tests ask the UI
 * service, or a raycaster on one canvas, for hits instead of reading vertices. Widgets are placed
 * with y going up from the bottom, while draw lists, touches and raycasts use y going down from
 * the top.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/ui/button.h"
#include "engine/ui/image_cache.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_raycaster.h"
#include "tests/engine/ui/ui_fixture.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace ks::test {
namespace {

class ImageTest : public UiFixture {
protected:
    void SetUp() override {
        setScreen(1920, 1080);
        canvas = &makeCanvas();
    }
    // At 1920x1080 one canvas unit is one pixel, so a centre of {100, 980} lands at screen (100,
    // 1080 - 980) = (100, 100).
    UiImage& image(Vec2 center, Vec2 size) {
        return *makeBox(canvas->object(), "Image", center, size).object().addComponent<UiImage>();
    }
    // Each call steps one more frame before it reads the layer. The list comes back by reference,
    // so take the numbers you need as values before changing the image and calling this again.
    const DrawList& drawn() {
        stepFrames(1);
        return engine->service<OverlayQueue>().layer(UiService::kOverlayLayer);
    }
    // Starts from an inverted box so that the first vertex sets both corners. An empty list leaves
    // it inverted, with a width of -2e9, so check for vertices first where they might be absent.
    static ScreenRect bounds(const DrawList& list) {
        Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (const DrawVertex& v : list.vertices) {
            lo = glm::min(lo, Vec2(v.x, v.y));
            hi = glm::max(hi, Vec2(v.x, v.y));
        }
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    Canvas* canvas = nullptr;
};

TEST_F(ImageTest, LinearFillsCutFromTheirOrigin) {
    UiImage& bar = image({960, 540}, {400, 100});  // screen x 760..1160, y 490..590
    bar.imageType = ImageType::Filled;
    bar.setFillAmount(0.25f);
    struct Case {
        FillMethod method;
        int origin;
        ScreenRect expected;
    };
    // A quarter of 400 is 100 wide and a quarter of 100 is 25 high. Origin 0 is the left or the
    // bottom, origin 1 the right or the top: filling from the right starts at 1160 - 100 = 1060,
    // and from the bottom at 590 - 25 = 565.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, {760, 490, 100, 100}},
        {FillMethod::Horizontal, 1, {1060, 490, 100, 100}},
        {FillMethod::Vertical, 0, {760, 565, 400, 25}},
        {FillMethod::Vertical, 1, {760, 490, 400, 25}},
    };
    for (const Case& c : cases) {
        bar.fillMethod = c.method;
        bar.fillOrigin = c.origin;
        const DrawList& list = drawn();
        ASSERT_EQ(list.vertices.size(), 4u);
        const ScreenRect r = bounds(list);
        EXPECT_NEAR(r.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
        EXPECT_NEAR(r.width, c.expected.width, 1e-3f);
        EXPECT_NEAR(r.height, c.expected.height, 1e-3f);
    }
    // The texture is cut, not squeezed: the kept quarter shows the first quarter of the picture.
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillOrigin = 0;
    const DrawList& list = drawn();
    // Vertex 1 lies on the cut right edge. A squeezed picture would have u = 1 there.
    EXPECT_NEAR(list.vertices[1].u, 0.25f, 1e-5f);
    bar.setFillAmount(0);
    EXPECT_TRUE(drawn().vertices.empty());
    // The setter holds the amount to at most 1.
    bar.setFillAmount(7);
    EXPECT_FLOAT_EQ(bar.fillAmount, 1);
}

TEST_F(ImageTest, RadialFillSweepsClockwiseFromTheBottom) {
    UiImage& gauge = image({960, 540}, {200, 200});  // screen 860..1060, 440..640
    gauge.imageType = ImageType::Filled;
    gauge.fillMethod = FillMethod::Radial360;
    gauge.setFillAmount(0.25f);  // bottom, round to the left (clockwise on screen)
    // Kept as a value, since the gauge is redrawn below. The quarter covers the lower left, x
    // 860..960 and y 540..640.
    const ScreenRect quarter = bounds(drawn());
    EXPECT_NEAR(quarter.x, 860, 1e-3f);
    EXPECT_NEAR(quarter.y, 540, 1e-3f);
    EXPECT_NEAR(quarter.width, 100, 1e-3f);
    EXPECT_NEAR(quarter.height, 100, 1e-3f);
    gauge.setFillAmount(0.75f);
    const DrawList& list = drawn();
    const ScreenRect most = bounds(list);
    // Three quarters leave out only the lower right, yet the shape still touches all four sides,
    // so its bounds are the full box.
    EXPECT_NEAR(most.width, 200, 1e-3f);
    EXPECT_NEAR(most.height, 200, 1e-3f);
    // The indices must form whole triangles, whatever number of corners the sweep passes.
    EXPECT_EQ(list.indices.size() % 3, 0u);
    gauge.fillClockwise = false;
    gauge.setFillAmount(0.25f);
    // Turned the other way, the quarter covers the lower right and so starts at the centre line, x
    // = 960.
    EXPECT_NEAR(bounds(drawn()).x, 960, 1e-3f);
}

TEST_F(ImageTest, TintFromAButtonMultipliesTheColour) {
    UiImage& face = image({100, 100}, {50, 50});
    face.color = {1, 0.5f, 1, 1};
    face.tint = {0.5f, 1, 1, 0.5f};
    const DrawList& list = drawn();
    ASSERT_FALSE(list.vertices.empty());
    // Red is 1 * 0.5, green 0.5 * 1 and alpha 1 * 0.5. Each gives 0.5 * 255 = 127.5, which is
    // rounded to 128; cutting off the fraction would give 127.
    EXPECT_EQ(list.vertices[0].r, 128);
    EXPECT_EQ(list.vertices[0].g, 128);
    EXPECT_EQ(list.vertices[0].a, 128);
}

TEST_F(ImageTest, AnEdgeFramesTheInsideOfTheBoxOverTheFace) {
    UiImage& face = image({960, 540}, {400, 100});  // screen 760..1160, 490..590
    face.color = {0.2f, 0.2f, 0.2f, 0.5f};
    EXPECT_EQ(drawn().vertices.size(), 4u);
    face.edgeColor = {1, 1, 1, 1};
    face.edgeWidth = 0;
    // A visible edge colour with no width adds no geometry.
    EXPECT_EQ(drawn().vertices.size(), 4u);
    face.edgeWidth = 6;
    const DrawList& list = drawn();
    // One quad for the face, then one for each of the four sides.
    ASSERT_EQ(list.vertices.size(), 4u * 5);
    const ScreenRect outer = bounds(list);
    EXPECT_NEAR(outer.x, 760, 1e-3f);
    EXPECT_NEAR(outer.width, 400, 1e-3f);
    // Skips the face's own four vertices, which come first.
    for (size_t v = 4; v < list.vertices.size(); ++v) {
        const DrawVertex& corner = list.vertices[v];
        // Every strip touches the box's border and reaches at most 6 px inside it.
        const float inset = std::min({corner.x - 760, 1160 - corner.x, corner.y - 490, 590 - corner.y});
        // The inset is the distance to the nearest side: a corner at (766, 496) gives min(6, 394,
        // 6, 94) = 6.
        EXPECT_LE(inset, 6 + 1e-3f);
        EXPECT_GE(inset, -1e-3f);
        EXPECT_EQ(corner.r, 255);
        EXPECT_EQ(corner.a, 128) << "the frame fades with the face";
    }
    // A frame wider than half the box is held to it rather than drawn inside out.
    face.edgeWidth = 500;
    // Without the limit, a strip 500 wide from the left side would end at 760 + 500 = 1260, beyond
    // the right side at 1160.
    for (const DrawVertex& corner : drawn().vertices) EXPECT_TRUE(corner.x >= 760 - 1e-3f && corner.x <= 1160 + 1e-3f);
}

// A 12x12 face cut 4 pixels in from every side, shown at two pixels per unit (2-unit corners).
ImagePtr roundFace() {
    auto picture = std::make_shared<Image>();
    picture->width = picture->height = 12;
    // Opaque white throughout, four bytes a pixel. The tests that use it measure vertex positions,
    // vertex colours and u, so the picture needs a size but no real drawing.
    picture->rgba.assign(12 * 12 * 4, 255);
    return picture;
}

TEST_F(ImageTest, SlicedFacesKeepTheirCornersInScreenPixelsAtAnySize) {
    UiImage& face = image({960, 540}, {400, 100});
    face.setSprite(roundFace());
    face.imageType = ImageType::Sliced;
    face.sliceBorder = {4, 4, 4, 4};
    face.slicePixelsPerUnit = 2;
    for (Vec2 size : {Vec2(400, 100), Vec2(1200, 60), Vec2(30, 500)}) {
        face.getComponent<UiRect>()->sizeDelta = size;
        const DrawList& list = drawn();
        // Nine cells of four vertices, with none shared between neighbours.
        ASSERT_EQ(list.vertices.size(), 9u * 4) << size.x;
        const ScreenRect whole = bounds(list);
        EXPECT_NEAR(whole.width, size.x, 1e-3f);
        EXPECT_NEAR(whole.height, size.y, 1e-3f);
        // The top-left cell is a 2x2 corner showing the picture's first 4x4 pixels.
        const DrawVertex* corner = &list.vertices[6 * 4];
        // Cells run left to right in rows from the bottom up, so cell 6 is row 2, column 0. Its
        // four vertices are copied into a list of their own so that bounds() measures that cell
        // alone.
        const ScreenRect cell = bounds(DrawList{{corner, corner + 4}, {}, {}});
        EXPECT_NEAR(cell.x, whole.x, 1e-3f);
        EXPECT_NEAR(cell.y, whole.y, 1e-3f);
        EXPECT_NEAR(cell.width, 2, 1e-3f);
        EXPECT_NEAR(cell.height, 2, 1e-3f);
        // Vertex 1 is on the cell's right edge, where the 4-pixel cut falls in a picture 12 wide.
        EXPECT_NEAR(corner[1].u, 4.0f / 12, 1e-5f);
    }
    // No insets: one quad, like a simple image.
    face.sliceBorder = {0, 0, 0, 0};
    EXPECT_EQ(drawn().vertices.size(), 4u);
}

TEST_F(ImageTest, TheFrameOfASlicedFaceFollowsItsRoundedOutline) {
    UiImage& face = image({960, 540}, {400, 100});  // screen 760..1160, 490..590
    face.setSprite(roundFace());
    face.imageType = ImageType::Sliced;
    face.sliceBorder = {4, 4, 4, 4};
    // 4 pixels at 0.2 pixels per unit make 4 / 0.2 = 20 units.
    face.slicePixelsPerUnit = 0.2f;  // 20-unit corners
    face.color = {0.2f, 0.4f, 0.2f, 1};
    face.edgeColor = {1, 0.8f, 0.2f, 1};
    face.edgeWidth = 6;
    const DrawList& list = drawn();
    ASSERT_EQ(list.vertices.size(), 2u * 9 * 4) << "the outline in the frame colour, then the face inside it";
    // The first 36 vertices are the outline grid: 0.8 * 255 = 204, against 0.4 * 255 = 102 for the
    // face drawn after it.
    for (size_t v = 0; v < 36; ++v) EXPECT_EQ(list.vertices[v].g, 204);
    DrawList inner;
    inner.vertices.assign(list.vertices.begin() + 36, list.vertices.end());
    const ScreenRect r = bounds(inner);
    // The face is drawn 6 units in from each side: 760 + 6 = 766 across, 490 + 6 = 496 down, and
    // 400 - 12 = 388 wide.
    EXPECT_NEAR(r.x, 766, 1e-3f);
    EXPECT_NEAR(r.width, 388, 1e-3f);
    EXPECT_NEAR(r.y, 496, 1e-3f);
    EXPECT_EQ(inner.vertices[0].g, 102);
    // The inner corners shrink by the frame's width, so the ring is as wide round the bend as
    // along the sides: 20 - 6 = 14 units.
    const DrawVertex* corner = &inner.vertices[6 * 4];
    EXPECT_NEAR(corner[1].x - corner[0].x, 14, 1e-3f);
}

TEST_F(ImageTest, APressedSlicedFaceSinksTowardItsBaseAndRisesOnRelease) {
    UiImage& face = image({100, 980}, {100, 100});  // screen 50..150 both ways
    face.setSprite(roundFace());
    face.imageType = ImageType::Sliced;
    face.sliceBorder = {4, 4, 4, 4};
    Button* button = face.object().addComponent<Button>();
    button->pressedDepth = 6;
    // Steps a frame on each call, so one measurement is kept in a value when two of its numbers
    // are compared.
    const auto box = [&] { return bounds(drawn()); };
    EXPECT_NEAR(box().y, 50, 1e-3f);
    script().touchDown(1, {100, 100});
    // The touch has to be processed by a frame before the button counts as held.
    stepFrames(1);
    const ScreenRect held = box();
    // Only the top edge moves, 50 + 6 = 56, so the face gets 6 shorter instead of sliding down.
    EXPECT_NEAR(held.y, 56, 1e-3f) << "the top comes down";
    EXPECT_NEAR(held.y + held.height, 150, 1e-3f) << "the base stays";
    script().touchUp(1);
    stepFrames(1);
    EXPECT_NEAR(box().y, 50, 1e-3f);
    // Without a transition the face shows no state, and so does not sink either.
    button->transition = Transition::None;
    script().touchDown(1, {100, 100});
    stepFrames(1);
    EXPECT_NEAR(box().y, 50, 1e-3f);
    script().touchUp(1);
}

class SpriteTest : public ImageTest {
protected:
    void SetUp() override {
        // The process id keeps test programs that run at the same time out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("ks_ui_sprites_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "sprites");
        const uint8_t pixels[2 * 1 * 4] = {255, 0, 0, 255, 0, 0, 255, 255};  // 2x1: red, blue
        // The last argument is the row stride: 2 pixels of 4 bytes make 8.
        stbi_write_png((folder / "sprites/flag.png").string().c_str(), 2, 1, 4, pixels, 8);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the engine looks for it.
        std::ofstream(folder / "sprites/broken.png") << "not a picture";
        EngineConfig config = testConfig();
        config.contentDir = folder;
        // Must come before ImageTest::SetUp, which makes the canvas: the canvas has to belong to
        // the engine that reads this folder.
        recreate(config);
        ImageTest::SetUp();
    }
    void TearDown() override {
        // The engine goes first, so that it is no longer there when its content folder is deleted.
        engine.reset();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

TEST_F(SpriteTest, SpritesComeFromContentAndPreserveAspectKeepsTheirShape) {
    UiImage& flag = image({960, 540}, {400, 400});
    flag.setSprite(AssetRef{"sprites/flag.png"});
    flag.preserveAspect = true;
    const DrawList& list = drawn();
    ASSERT_EQ(list.commands.size(), 1u);
    ASSERT_TRUE(list.commands[0].texture);
    EXPECT_EQ(list.commands[0].texture->width, 2);
    EXPECT_EQ(list.commands[0].texture->rgba[4 + 2], 255);  // the second pixel is blue
    const ScreenRect r = bounds(list);
    EXPECT_NEAR(r.width, 400, 1e-3f);
    // A 2:1 picture in a 400x400 box keeps the full width and takes half the height. Centred, its
    // top is at 340 + (400 - 200) / 2 = 440.
    EXPECT_NEAR(r.height, 200, 1e-3f);
    EXPECT_NEAR(r.y, 440, 1e-3f);
}

TEST_F(SpriteTest, MissingOrBrokenSpriteWarnsOnceAndDrawsThePlainColour) {
    for (const char* name : {"sprites/none.png", "sprites/broken.png"}) {
        // The order matters: Simple comes first and uses up the one warning for the name, so
        // Sliced must add none.
        for (ImageType type : {ImageType::Simple, ImageType::Sliced}) {
            log->clear();
            UiImage& face = image({100, 100}, {50, 50});
            face.setSprite(AssetRef{name});
            face.imageType = type;
            // Non-zero insets would normally cut the face into nine cells. Without a picture it
            // must still fall back to a single quad.
            face.sliceBorder = {8, 8, 8, 8};
            const DrawList& list = drawn();
            // More frames with the same failed sprite, to show that the warning does not come back
            // on each draw.
            stepFrames(2);
            ASSERT_EQ(list.commands.size(), 1u);
            EXPECT_EQ(list.commands[0].texture, nullptr);
            EXPECT_EQ(list.vertices.size(), 4u) << "one plain rectangle";
            // The cache remembers the failure: the second image of the same name adds no warning.
            EXPECT_EQ(log->warnings().size(), type == ImageType::Simple ? 1u : 0u) << name;
            // Hides this image so that the next round finds only its own quad and command in the
            // list.
            face.object().setActive(false);
        }
    }
}

TEST_F(SpriteTest, ButtonSwapsToItsPressedSprite) {
    UiImage& face = image({100, 980}, {100, 100});  // screen centre (100, 100)
    Button* button = face.object().addComponent<Button>();
    button->transition = Transition::SpriteSwap;
    button->pressedSprite = AssetRef{"sprites/flag.png"};
    script().touchDown(1, {100, 100});
    stepFrames(1);
    const DrawList& held = drawn();
    ASSERT_TRUE(held.commands[0].texture);
    EXPECT_EQ(held.commands[0].texture->width, 2);
    script().touchUp(1);
    stepFrames(1);
    // The face has no sprite of its own, so on release it goes back to a plain colour with no
    // texture.
    EXPECT_EQ(drawn().commands[0].texture, nullptr);
}

TEST(ImageCacheTest, RefusesPicturesWithHugeDimensions) {
    const auto file = std::filesystem::temp_directory_path() / ("ks_ui_huge_" + std::to_string(::getpid()) + ".bmp");
    {
        // A BMP header claiming 20000x20000 pixels with no pixel data behind it.
        std::ofstream out(file, std::ios::binary);
        // Decoded to four bytes a pixel, this size would need 20000 * 20000 * 4 = 1.6 GB.
        const int32_t width = 20000, height = 20000;
        const uint8_t header[54] = {'B', 'M'};
        out.write(reinterpret_cast<const char*>(header), 54);
        // Goes back to byte 10, the field for where the pixels start. The writes that follow fill
        // the neighbouring fields in order, up to the bits per pixel at byte 28, so their sequence
        // and sizes must not change.
        out.seekp(10);
        const int32_t offset = 54, infoSize = 40;
        out.write(reinterpret_cast<const char*>(&offset), 4);
        out.write(reinterpret_cast<const char*>(&infoSize), 4);
        out.write(reinterpret_cast<const char*>(&width), 4);
        out.write(reinterpret_cast<const char*>(&height), 4);
        const uint16_t planes = 1, bits = 24;
        out.write(reinterpret_cast<const char*>(&planes), 2);
        out.write(reinterpret_cast<const char*>(&bits), 2);
    }
    std::string error;
    EXPECT_EQ(ImageCache::decodeFile(file.string(), error), nullptr);
    // The message must name the dimensions, which shows that the size was the reason and not the
    // absent pixel data.
    EXPECT_NE(error.find("20000x20000"), std::string::npos) << error;
    std::filesystem::remove(file);
}

class RaycastTest : public UiFixture {
protected:
    void SetUp() override { setScreen(1920, 1080); }
};

TEST_F(RaycastTest, TopmostFirstAcrossCanvasesAndWithinOne) {
    Canvas& low = makeCanvas("Low", 0.5f, 0);
    Canvas& high = makeCanvas("High", 0.5f, 3);
    UiRect& back = makeBox(low.object(), "Back", {960, 540}, {400, 400});
    back.object().addComponent<UiImage>();
    // The position is measured from Back's lower left corner, so (200, 200) in a 400x400 box is
    // again screen (960, 540).
    UiRect& front = makeBox(back.object(), "Front", {200, 200}, {100, 100});  // centred in Back
    front.object().addComponent<UiImage>();
    UiRect& overlay = makeBox(high.object(), "Overlay", {960, 540}, {50, 50});
    overlay.object().addComponent<UiImage>();
    UiRect& passThrough = makeBox(high.object(), "PassThrough", {960, 540}, {50, 50});
    // Lies exactly over Overlay on the same canvas, yet must not appear among the hits.
    passThrough.object().addComponent<UiImage>()->raycastTarget = false;

    const auto hits = ui().raycast({960, 540});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0], &overlay.object());
    EXPECT_EQ(hits[1], &front.object());
    EXPECT_EQ(hits[2], &back.object());
    EXPECT_TRUE(ui().raycast({100, 100}).empty());

    UiRaycaster* lowCaster = low.object().addComponent<UiRaycaster>();
    const auto lowHits = lowCaster->raycast({960, 540});
    // The caster sees only the widgets of its own canvas, so Overlay drops out although it lies on
    // top.
    ASSERT_EQ(lowHits.size(), 2u);
    EXPECT_EQ(lowHits[0], &front.object());
    // x = 1100 is inside Back (760..1160) but outside Front (910..1010).
    EXPECT_TRUE(lowCaster->hits({1100, 540}, back.object()));
    EXPECT_FALSE(lowCaster->hits({1100, 540}, front.object()));
}

TEST_F(RaycastTest, ALabelThatIsAButtonsOnlyFaceTakesPresses) {
    Canvas& canvas = makeCanvas();
    UiRect& label = makeBox(canvas.object(), "Quit", {960, 540}, {300, 80});
    label.object().addComponent<Text>()->text = "QUIT";
    // Text alone takes no touches; the Button added next is what makes the label a target.
    EXPECT_TRUE(ui().raycast({960, 540}).empty());
    Button* button = label.object().addComponent<Button>();
    int clicks = 0;
    button->addListener([&] { ++clicks; });
    script().tap({960, 540});
    stepFrames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(RaycastTest, TurnedWidgetsAreHitWhereTheyAreDrawn) {
    Canvas& canvas = makeCanvas();
    UiRect& needle = makeBox(canvas.object(), "Needle", {960, 540}, {400, 20});
    needle.object().addComponent<UiImage>();
    needle.transform().setLocalEulerAngles({0, 0, 90});
    // Turned upright, the needle covers x 950..970 and y 340..740. (960, 400) is hit only when
    // turned, and (1100, 540) would be hit only if it still lay flat.
    EXPECT_EQ(ui().raycast({960, 400}).size(), 1u);
    EXPECT_TRUE(ui().raycast({1100, 540}).empty());
}

}  // namespace
}  // namespace ks::test
